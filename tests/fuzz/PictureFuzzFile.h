// Support for the picture readers' fuzz targets: the readers open files by path, so each input is
// written to one scratch file of the process first. The process runs on the headless back end so
// that a reader's message box is recorded instead of shown.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/base/WideString.h"

inline const std::u16string& PictureFuzzPath() {
  static const std::u16string path = [] {
    setenv("ZURERER_BACKEND", "headless", 1);
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp ? tmp : "/tmp") + "/zurerer-fuzz-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    return zurerer::FromUtf8(name);
  }();
  return path;
}

// Writes the input to the scratch file; returns its path.
inline const char16_t* PictureFuzzWrite(const std::uint8_t* data, std::size_t size) {
  const std::u16string& path = PictureFuzzPath();
  std::FILE* f = std::fopen(zurerer::ToUtf8(path).c_str(), "wb");
  if (f) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path.c_str();
}

// Pictures larger than this many pixels are skipped: decoding them is correct but too slow for
// a fuzzing run, and the readers' own size limit is tested elsewhere.
constexpr std::uint64_t kPictureFuzzMaxPixels = std::uint64_t{1} << 20;

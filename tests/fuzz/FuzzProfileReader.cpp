// INI files through the profile functions: every read stays in bounds, and a key written into any
// file reads back as written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/base/Profile.h"
#include "platform/base/WideString.h"

namespace {

// The scratch file is made once per process by mkstemp, and every input reuses that path,
// truncating it on each write.
const std::u16string& ProfileFuzzPath() {
  static const std::u16string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp ? tmp : "/tmp") + "/zurerer-profile-fuzz-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    return zurerer::FromUtf8(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string& path = ProfileFuzzPath();
  std::FILE* f = std::fopen(zurerer::ToUtf8(path).c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  // The names come back one after another, each ending in a zero; the loop steps by each name's
  // length plus one and stops at the first empty name.
  WCHAR sections[512];
  GetPrivateProfileSectionNamesW(sections, 512, path.c_str());
  WCHAR value[64];
  for (LPCWSTR section = sections; *section; section += _tcslen(section) + 1) {
    WCHAR keys[256];
    // A null key asks for the section's key names in the same list form.
    GetPrivateProfileStringW(section, nullptr, u"", keys, 256, path.c_str());
    for (LPCWSTR key = keys; *key; key += _tcslen(key) + 1) {
      GetPrivateProfileStringW(section, key, u"", value, 64, path.c_str());
      GetPrivateProfileIntW(section, key, 0, path.c_str());
    }
  }

  if (!WritePrivateProfileStringW(u"Main", u"Language", u"2052", path.c_str())) return 0;
  // The read back uses other letter case, so it matches only if lookups ignore case; any other
  // value stops the run at the trap.
  GetPrivateProfileStringW(u"main", u"LANGUAGE", u"", value, 64, path.c_str());
  if (std::u16string(value) != u"2052") __builtin_trap();
  return 0;
}

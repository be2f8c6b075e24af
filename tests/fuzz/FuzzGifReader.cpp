// GIF files through GifFile::Load.
#include <cstdint>

#include "pictures/GifFile.h"
#include "tests/fuzz/PictureFuzzFile.h"

namespace {

// The size of the first image as the reader will find it, or 0.
std::uint64_t GifFuzzPixels(const std::uint8_t* data, std::size_t size) {
  if (size < 13) return 0;
  std::size_t i = 13 + ((data[10] & 0x80) ? 3u * (2u << (data[10] & 7)) : 0u);
  while (i < size) {
    if (data[i] == ',') {
      if (i + 9 >= size) return 0;
      return std::uint64_t((data[i + 6] << 8) | data[i + 5]) * ((data[i + 8] << 8) | data[i + 7]);
    }
    if (data[i] == '!') {
      i += 2;
      while (i < size && data[i] != 0) i += data[i] + 1u;
    }
    ++i;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (GifFuzzPixels(data, size) > kPictureFuzzMaxPixels) return 0;
  GifFile gif;
  gif.Load(PictureFuzzWrite(data, size));
  return 0;
}

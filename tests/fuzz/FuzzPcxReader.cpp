// PCX files through PcxFile::Load.
#include <cstdint>

#include "pictures/PcxFile.h"
#include "tests/fuzz/PictureFuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 12) {
    // Bytes 8-9 and 10-11 are read little-endian plus one: bytes FF 03 give 1024, so 1024 by 1024
    // still passes.
    const std::uint64_t w = ((data[9] << 8) | data[8]) + 1u, h = ((data[11] << 8) | data[10]) + 1u;
    if (w * h > kPictureFuzzMaxPixels) return 0;
  }
  PcxFile pcx;
  pcx.Load(PictureFuzzWrite(data, size));
  return 0;
}

// TGA files through TgaFile::Load.
#include <cstdint>

#include "pictures/TgaFile.h"
#include "tests/fuzz/PictureFuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TgaFile tga;
  // No pixel limit is checked here; every input is written and loaded.
  tga.Load(PictureFuzzWrite(data, size));
  return 0;
}

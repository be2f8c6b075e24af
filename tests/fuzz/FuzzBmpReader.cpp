// BMP files through CDib::ReadBmp from a memory file, then every query and the BMP writer.
#include <cstdint>

#include "framework/core/CMemFile.h"
#include "pictures/CDib.h"
#include "tests/fuzz/PictureFuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PictureFuzzPath();
  CMemFile in(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CDib dib;
  if (!dib.ReadBmp(&in)) return 0;
  const int width = dib.GetWidth(), height = dib.GetHeight();
  for (int y = 0; y < height && y < 64; ++y)
    for (int x = 0; x < width && x < 64; ++x) dib.GetPixel(x, y);
  dib.GetPixel(width - 1, height - 1);
  CMemFile out;
  dib.WriteBmp(&out);
  return 0;
}

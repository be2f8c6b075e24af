// JPEG files through JpegFile::Load.
#include <cstdint>

#include "pictures/JpegFile.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/fuzz/PictureFuzzFile.h"

namespace {

// The size in the first start-of-frame marker, or 0 when none is found.
std::uint64_t JpegFuzzPixels(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 8 < size; ++i) {
    if (data[i] != 0xFF) continue;
    const std::uint8_t m = data[i + 1];
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      const std::uint64_t h = (data[i + 5] << 8) | data[i + 6], w = (data[i + 7] << 8) | data[i + 8];
      return w * h;
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (JpegFuzzPixels(data, size) > kPictureFuzzMaxPixels) return 0;
  JpegFile jpeg;
  // A broken file shows the library's message: answered at once, or the box would wait for a user.
  zurerer::window::testing::SetMessageBoxAnswer(IDOK);
  jpeg.Load(PictureFuzzWrite(data, size));
  zurerer::window::testing::ClearMessageBoxes();  // the library's message for a broken file
  return 0;
}

// Pictures with alpha prepared once and drawn by the blend kernel.
#include "platform/gdi/AlphaImage.h"
#include "tests/platform/gdi/GdiFixture.h"

namespace zurerer::gdi::test {
namespace {

class AlphaImageTest : public GdiTest {};

TEST_F(AlphaImageTest, DrawsStraightAlphaPremultipliedThroughTheBlend) {
  // White at alpha 128, opaque red, transparent blue, green at alpha 64 (straight alpha).
  const std::vector<std::uint32_t> pixels = {0x80FFFFFFu, 0xFFFF0000u, 0x000000FFu, 0x4000FF00u};
  AlphaImage image(pixels, 2, 2);
  Canvas canvas(4, 3, RGB(192, 192, 192));
  ASSERT_TRUE(image.Draw(canvas.dc(), 1, 1));
  // Premultiplied: white 128 -> 128; over grey 192: 128 + (192 * 127 + 127) / 255 = 128 + 96.
  EXPECT_EQ(canvas.At(1, 1), 0xE0E0E0u);
  EXPECT_EQ(canvas.At(2, 1), 0xFF0000u);
  EXPECT_EQ(canvas.At(1, 2), 0xC0C0C0u);  // transparent: the grey stays
  // Green 255 at alpha 64 -> 64; grey 192 * 191 / 255 -> 144 (143.8 rounded).
  EXPECT_EQ(canvas.At(2, 2), 0x90D090u);
  EXPECT_EQ(canvas.At(0, 0), 0xC0C0C0u);
  EXPECT_EQ(canvas.At(3, 2), 0xC0C0C0u);

  // A constant alpha scales the picture's own: red at 128 over grey.
  Canvas faded(2, 1, RGB(192, 192, 192));
  ASSERT_TRUE(image.Draw(faded.dc(), 0, 0, 128));
  EXPECT_EQ(faded.At(1, 0), 0xE06060u);  // 128 + 192*127/255 = 224 red; 192*127/255 = 96 green, blue
}

TEST_F(AlphaImageTest, APictureOfTheWrongSizeDrawsNothing) {
  AlphaImage image(std::vector<std::uint32_t>(3, 0xFFFFFFFFu), 2, 2);
  Canvas canvas(2, 2, kBlack);
  EXPECT_FALSE(image.Draw(canvas.dc(), 0, 0));
  EXPECT_EQ(canvas.Count(kBlack), 4);
}

}  // namespace
}  // namespace zurerer::gdi::test

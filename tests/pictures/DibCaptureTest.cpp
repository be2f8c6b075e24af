#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pictures/DibCapture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/window/WinUser.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// A screen of 4 x 3 pixels numbered 0x000001 to 0x00000C, top row first.
class DibCaptureScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = zurerer::gdi::ScreenSize();
    for (std::uint32_t i = 0; i < 12; ++i) pixels_[i] = i + 1;
    zurerer::gdi::SetScreenSize(4, 3);
    zurerer::gdi::SetDisplayDCProvider([this] {
      return zurerer::gdi::CreateSurfaceDC(zurerer::gdi::Surface{pixels_, 4, 3, 16}, POINT{0, 0}, nullptr);
    });
  }
  void TearDown() override {
    zurerer::gdi::SetDisplayDCProvider(nullptr);
    zurerer::gdi::SetScreenSize(saved_.cx, saved_.cy);
  }

 private:
  std::uint32_t pixels_[12];
  SIZE saved_{};
};

}  // namespace

TEST_F(DibCaptureScreen, RectanglesAreClampedToTheScreen) {
  const TestHandleCounts counts;
  const struct {
    RECT rect;
    Pixels expected;  // 0xRRGGBB: the screen's numbers are blue values
  } cases[] = {
      {{1, 1, 3, 3}, {6, 7, 10, 11}},
      {{-5, -5, 1, 2}, {1, 5}},
      {{3, 2, 100, 100}, {12}},
  };
  for (const auto& c : cases) {
    HGLOBAL dib = ScreenRectToDib(&c.rect);
    EXPECT_EQ(TestPixels(dib), c.expected);
    TestFree(dib);
  }
  const RECT empty{2, 2, 2, 3}, off{10, 10, 20, 20};
  EXPECT_EQ(ScreenRectToBitmap(&empty), nullptr);
  EXPECT_EQ(ScreenRectToBitmap(&off), nullptr);
  EXPECT_EQ(ScreenRectToDib(nullptr), nullptr);
  EXPECT_TRUE(counts.Same());
}

TEST(DibCapture, ColourCountAndSystemPaletteOfATrueColourScreen) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(DeviceColorCount(screen), std::uint64_t{1} << 32);
  ReleaseDC(nullptr, screen);
  // A true-colour display has no system palette.
  EXPECT_EQ(PaletteFromSystem(), nullptr);
  EXPECT_EQ(WindowToBitmap(nullptr, 1), nullptr);
  EXPECT_EQ(WindowToDib(nullptr, 2), nullptr);
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(ClientRectToDib(nullptr, &rect), nullptr);
}

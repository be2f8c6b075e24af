#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using DisabledTextTest = ControlTest;

// A disabled control's text is embossed: grey text over a copy in the highlight colour one pixel
// right and down. Within `area` (client coordinates, away from edges and wells), a pixel is
// highlight exactly where the text's pixel up and left of it is grey and it is not grey itself.
TEST_F(DisabledTextTest, DisabledButtonsAndLabelsShowEmbossedText) {
  ASSERT_NE(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE));
  ASSERT_NE(GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_BTNFACE));
  struct Case {
    LPCWSTR cls;
    DWORD style;
    RECT area;
  } cases[] = {
      {u"Button", BS_PUSHBUTTON, RECT{3, 3, 117, 25}},
      {u"Button", BS_AUTOCHECKBOX, RECT{17, 0, 120, 28}},
      {u"Button", BS_AUTORADIOBUTTON, RECT{17, 0, 120, 28}},
      {u"Static", SS_LEFT, RECT{0, 0, 120, 28}},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.cls, u"Wide label", c.style | WS_DISABLED, RECT{10, 10, 130, 38}, 1);
    wt::PumpMessages();
    auto at = [&](int x, int y) {
      POINT p = At(h, x, y);
      return wt::ScreenPixel(p.x, p.y);
    };
    const std::uint32_t grey = Pixel(GetSysColor(COLOR_GRAYTEXT)), light = Pixel(GetSysColor(COLOR_3DHILIGHT));
    int greys = 0, lights = 0, wrong = 0;
    for (int y = c.area.top + 1; y < c.area.bottom; ++y)
      for (int x = c.area.left + 1; x < c.area.right; ++x) {
        bool isGrey = at(x, y) == grey;
        bool shouldBeLight = at(x - 1, y - 1) == grey && !isGrey;
        greys += isGrey;
        lights += at(x, y) == light;
        wrong += (at(x, y) == light) != shouldBeLight;
      }
    EXPECT_GT(greys, 20) << c.style;
    EXPECT_GT(lights, 20) << c.style;
    EXPECT_EQ(wrong, 0) << c.style;
    DestroyWindow(h);
  }
}

TEST_F(DisabledTextTest, EnabledLabelsKeepPlainText) {
  HWND h = Make(u"Static", u"Wide label", SS_LEFT, RECT{10, 10, 130, 38}, 1);
  int ink = 0, light = 0;
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 120; ++x) {
      POINT p = At(h, x, y);
      ink += wt::ScreenPixel(p.x, p.y) == Pixel(GetSysColor(COLOR_WINDOWTEXT));
      light += wt::ScreenPixel(p.x, p.y) == Pixel(GetSysColor(COLOR_3DHILIGHT));
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(light, 0);
}

}  // namespace
}  // namespace ctltest

#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using GroupBoxTest = ControlTest;

// Dialog templates list a group box before the controls inside it, which puts it in front of them:
// it must paint its frame and caption only, or it hides them.
TEST_F(GroupBoxTest, PaintsOnlyItsFrameAndCaptionOverTheControlsCreatedAfterIt) {
  HWND group = Make(u"Button", u"Pointer", BS_GROUPBOX, RECT{10, 10, 210, 110}, 1);
  HWND inside = Make(u"Static", u"", SS_BLACKRECT, RECT{30, 40, 90, 80}, 2);
  wt::PumpMessages();
  struct Probe {
    const char* what;
    int x, y;  // in the parent's client area
    std::uint32_t want;
  };
  const Probe probes[] = {
      {"the control inside", 60, 60, Pixel(GetSysColor(COLOR_3DDKSHADOW))},
      {"the parent between frame and control", 150, 60, 0xFFFFFF},
      {"the frame's outer left line", 10, 60, Pixel(GetSysColor(COLOR_BTNSHADOW))},
      {"the caption's background breaking the frame", 18, 16, Pixel(GetSysColor(COLOR_BTNFACE))},
      {"outside the group", 220, 60, 0xFFFFFF},
  };
  auto look = [&](const char* when) {
    for (const Probe& p : probes) {
      POINT s = At(parent_, p.x, p.y);
      EXPECT_EQ(wt::ScreenPixel(s.x, s.y), p.want) << p.what << ", " << when;
    }
  };
  look("first paint");
  // The group box repaints alone (its text changes, it is enabled): the control stays visible.
  InvalidateRect(group, nullptr, TRUE);
  wt::PumpMessages();
  look("group box repainted");
  EnableWindow(group, FALSE);
  wt::PumpMessages();
  look("group box disabled");
  // A shorter caption leaves nothing of the longer one.
  SetWindowTextW(group, u"P");
  wt::PumpMessages();
  look("shorter caption");
  // The old caption's background (its top row, above the glyphs) shows the parent again.
  POINT s = At(parent_, 18 + Extent(u"Pointer") - 2, 11);
  EXPECT_EQ(wt::ScreenPixel(s.x, s.y), 0xFFFFFFu);
  (void)inside;
}

}  // namespace
}  // namespace ctltest

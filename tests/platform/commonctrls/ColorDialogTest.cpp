/*
 * Drives the colour dialog by queuing wt::StepRunner steps. The first step calls ChooseColorW, and
 * the later ones act on the shown dialog with synthesized clicks and keys. The values they capture
 * are asserted after Run returns. The fixture finds the dialog by window class and reads or sets
 * its fields by control id. custom_ is the 16-entry custom colour array that every request passes
 * in.
 */
#include "platform/window/dialogs/CommonDialogs.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

class ColorDialogTest : public CommonControlTest {
 protected:
  static HWND Dialog() {
    HWND dlg = FindWindowW(u"ZurererCommonDialog", nullptr);
    // A window that exists but is not visible counts as no dialog, so the "shown" wait keeps
    // polling until it appears.
    return dlg && IsWindowVisible(dlg) ? dlg : nullptr;
  }
  static void ClickClient(HWND dlg, int x, int y) {
    // Coordinates are in the dialog's client area. For the swatch click below, 8 + 26 + 13 = 47
    // and 22 + 22 + 11 = 55: one 26-by-22 cell past the first, then half a cell in to reach the
    // centre of the named swatch.
    POINT p{x, y};
    ClientToScreen(dlg, &p);
    wt::Click(p.x, p.y);
  }
  static void ClickControl(HWND dlg, int id) {
    HWND c = GetDlgItem(dlg, id);
    RECT r;
    GetWindowRect(c, &r);
    wt::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A key for the dialog's own loop (no pumping here: the dialog's loop must see it).
  static void Press(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  }
  static std::u16string Field(int id) { return Text(GetDlgItem(Dialog(), id)); }
  static void SetField(int id, const char16_t* text) { SetWindowTextW(GetDlgItem(Dialog(), id), text); }

  CHOOSECOLORW Request(COLORREF start) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = parent_;
    cc.rgbResult = start;
    cc.lpCustColors = custom_;
    // CC_RGBINIT makes rgbResult the starting colour. CC_FULLOPEN shows the RGB and HSL fields
    // that the tests read.
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    return cc;
  }
  COLORREF custom_[16] = {};
};

TEST_F(ColorDialogTest, PickedSwatchAndTypedFieldGiveTheResult) {
  CHOOSECOLORW cc = Request(RGB(1, 2, 3));
  BOOL result = FALSE;
  bool ownerDisabled = false;
  std::vector<std::u16string> shown;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = ChooseColorW(&cc); })
      .WaitUntil("shown", [] { return Dialog() != nullptr; }, 1000)
      .Do("start values", [&] {
        ownerDisabled = !IsWindowEnabled(parent_);
        shown.push_back(Field(COLOR_RED) + u"," + Field(COLOR_GREEN) + u"," + Field(COLOR_BLUE));
      })
      // The second basic colour of the second row: yellow.
      .Do("swatch", [] { ClickClient(Dialog(), 8 + 26 + 13, 22 + 22 + 11); })
      .Do("read", [&] {
        shown.push_back(Field(COLOR_HUE) + u"," + Field(COLOR_SAT) + u"," + Field(COLOR_LUM) + u"," +
                        Field(COLOR_RED) + u"," + Field(COLOR_GREEN) + u"," + Field(COLOR_BLUE));
      })
      .Do("type green", [] { SetField(COLOR_GREEN, u"128"); })
      .Do("read again", [&] { shown.push_back(Field(COLOR_HUE) + u"," + Field(COLOR_SAT) + u"," + Field(COLOR_LUM)); })
      .Check("preview", [] {
        POINT p{258, 202};
        ClientToScreen(Dialog(), &p);
        // Pumping lets the preview repaint with the typed value before the pixel is read.
        wt::PumpMessages();
        return wt::ScreenPixel(p.x, p.y) == 0xFF8000;
      })
      .Do("ok", [] { ClickControl(Dialog(), IDOK); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // The owner is disabled while the dialog runs and enabled again once ChooseColorW returns.
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(parent_));
  // The HSL fields use a 0 to 240 scale. Yellow's hue is 40, a sixth of 240; typing green 128
  // makes orange at hue 20, half of that.
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"1,2,3", u"40,240,120,255,255,0", u"20,240,120"}));
  EXPECT_EQ(result, TRUE);
  EXPECT_EQ(cc.rgbResult, RGB(255, 128, 0));
  EXPECT_EQ(FindWindowW(u"ZurererCommonDialog", nullptr), nullptr);
}

TEST_F(ColorDialogTest, FieldsConvertBetweenRgbAndHsl) {
  struct Case {
    const char16_t* field;
    int id;
    std::u16string rgb;
    std::u16string hsl;
  } cases[] = {
      {u"0", COLOR_GREEN, u"255,0,0", u"0,240,120"},
      {u"255", COLOR_BLUE, u"255,0,255", u"200,240,120"},
      {u"999", COLOR_GREEN, u"255,255,255", u"200,0,240"},  // out of range: written back at 255
      {u"60", COLOR_LUM, u"63,63,63", u"200,0,60"},          // a grey keeps the hue shown
      {u"240", COLOR_SAT, u"128,0,128", u"200,240,60"},
  };
  CHOOSECOLORW cc = Request(RGB(255, 255, 0));
  std::vector<std::u16string> got;
  wt::StepRunner steps;
  steps.Do("open", [&] { ChooseColorW(&cc); }).WaitUntil("shown", [] { return Dialog() != nullptr; }, 1000);
  // Each step captures its case by reference, which stays valid because cases outlives steps.Run.
  // The cases run in order on one dialog, each starting from the last one's colour. Worked: green
  // 0 turns 255,255,0 into red at hue 0, then blue 255 gives magenta at hue 200, and 999 is
  // clamped to 255, giving white.
  for (const Case& c : cases)
    steps.Do("type", [&c, &got] {
      SetField(c.id, c.field);
      got.push_back(Field(COLOR_RED) + u"," + Field(COLOR_GREEN) + u"," + Field(COLOR_BLUE) + u" " + Field(COLOR_HUE) +
                    u"," + Field(COLOR_SAT) + u"," + Field(COLOR_LUM));
    });
  // Escape cancels; only the field values matter here.
  steps.Do("cancel", [] { Press(VK_ESCAPE); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  ASSERT_EQ(got.size(), std::size(cases));
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].rgb + u" " + cases[i].hsl) << i;
}

TEST_F(ColorDialogTest, CancelKeepsTheColourAndCustomColoursComeBackOnlyOnOk) {
  // Runs once cancelled and once confirmed. custom_[0] is reset to 9,9,9 each time so the second
  // run does not see the first one's result.
  for (bool ok : {false, true}) {
    custom_[0] = RGB(9, 9, 9);
    CHOOSECOLORW cc = Request(RGB(10, 20, 30));
    BOOL result = -1;
    wt::StepRunner steps;
    steps.Do("open", [&] { result = ChooseColorW(&cc); })
        .WaitUntil("shown", [] { return Dialog() != nullptr; }, 1000)
        .Do("add", [] { ClickControl(Dialog(), COLOR_ADD); })
        .Do("close", [ok] {
          if (ok) ClickControl(Dialog(), IDOK);
          else Press(VK_ESCAPE);
        });
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    EXPECT_EQ(result, ok ? TRUE : FALSE);
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
    // COLOR_ADD puts the current colour into the first custom slot, but custom_ gets it back only
    // on OK. rgbResult stays 10,20,30 both times because no other colour was picked.
    EXPECT_EQ(custom_[0], ok ? RGB(10, 20, 30) : RGB(9, 9, 9));
  }
}

}  // namespace
}  // namespace cctest

// The picture file dialog: where a preview is drawn, the size line, and the dialog itself on the
// virtual desktop as a user moves through a folder and switches the preview off and on.
#include <gtest/gtest.h>

#include <string>

#include "app/CBmpDialog.h"
#include "pictures/CDib.h"
#include "platform/base/WideString.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"

namespace wt = zurerer::window::testing;

// The picture is scaled by its limiting side and centred on the other. In the 135 x 125 area, 3000
// x 1000 becomes 135 x 45, starting at (125 - 45) / 2 = 40. 1000 x 3000 becomes 41 x 125, starting
// at (135 - 41) / 2 = 47. 500 x 500 becomes 125 x 125, from 5 to 130. 1 x 1000 shrinks to no width
// at all, at 67.
TEST(PictureDialog, APreviewFitsItsAreaAndIsCentred) {
  struct Case {
    int width, height;
    CRect fit;
  };
  const CRect area(0, 0, 135, 125);
  const Case cases[] = {
      {3000, 1000, CRect(0, 40, 135, 85)},
      {1000, 3000, CRect(47, 0, 88, 125)},
      {500, 500, CRect(5, 0, 130, 125)},
      {1, 1000, CRect(67, 0, 67, 125)},
  };
  for (const Case& c : cases) EXPECT_EQ(CBmpDialog::PreviewFit(area, c.width, c.height), c.fit) << c.width;
  // An area not at the origin gives the same fit, moved by its top-left corner: (0,40,135,85)
  // becomes (10,60,145,105).
  EXPECT_EQ(CBmpDialog::PreviewFit(CRect(10, 20, 145, 145), 3000, 1000), CRect(10, 60, 145, 105));
}

// The kilobytes are rounded down: 1023 gives 0 and 1536 gives 1. 5368709120 bytes, past 32 bits,
// still gives 5242880.
TEST(PictureDialog, TheSizeLineCountsWholeKilobytes) {
  struct Case {
    unsigned long long bytes;
    const char16_t* text;
  };
  const Case cases[] = {
      {0, u"Size: 0 Kb"}, {1023, u"Size: 0 Kb"}, {1536, u"Size: 1 Kb"}, {3072, u"Size: 3 Kb"},
      {5368709120ull, u"Size: 5242880 Kb"},
  };
  for (const Case& c : cases) EXPECT_EQ(CBmpDialog::SizeText(c.bytes), CString(c.text));
}

namespace {

// Reads a control of the preview template, at most 63 characters.
std::u16string ItemText(HWND tmpl, int id) {
  WCHAR text[64] = {};
  GetWindowTextW(GetDlgItem(tmpl, id), text, 64);
  return text;
}

}  // namespace

TEST(PictureDialog, PreviewsTheSelectionKeepsItForOtherFilesAndFollowsTheSwitch) {
  const std::string folder = apptest::FreshFolder("picture-dialog");
  // 30 by 16 red: 1526 bytes; 10 by 30 green.
  apptest::WriteFileBytes(folder + "/a-wide.bmp", apptest::Bmp24(30, 16, std::vector<COLORREF>(30 * 16, RGB(255, 0, 0))));
  // 3072 bytes give "Size: 3 Kb" but no width or height, since a text file is no picture.
  apptest::WriteFileBytes(folder + "/b-notes.txt", apptest::Bytes(3072, 'x'));
  apptest::WriteFileBytes(folder + "/c-tall.bmp", apptest::Bmp24(10, 30, std::vector<COLORREF>(10 * 30, RGB(0, 255, 0))));
  // The a-, b- and c- prefixes set the order in which the Down key steps through the three files.
  const std::u16string initialDir = zurerer::FromUtf8(folder);

  CBmpDialog dialog(TRUE);
  dialog.m_ofn.lpstrInitialDir = initialDir.c_str();
  dialog.m_ofn.nFilterIndex = 2;  // all files
  HWND tmpl = nullptr;
  HWND list = nullptr;
  POINT fitCentre{};
  auto press = [](int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  };
  // The predicate captures tmpl by reference, so it reads the handle set in the "first file" step,
  // not the null it held when the steps were built.
  auto text = [&](int id, const char16_t* expected) { return [&tmpl, id, expected] { return ItemText(tmpl, id) == expected; }; };
  wt::StepRunner steps;
  steps.Do("open", [&] { dialog.DoModal(); })
      .WaitUntil("shown", [&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 2000)
      .Do("first file",
          [&] {
            // dialog.m_hWnd is the template child; the file list lst1 belongs to its parent.
            tmpl = dialog.m_hWnd;
            list = GetDlgItem(GetParent(tmpl), lst1);
            SetFocus(list);
            press(VK_DOWN);
          })
      .WaitUntil("its width", text(IDC_PREVIEW_WIDTH, u"Width: 30 pixels"), 1000)
      .Check("its height", text(IDC_PREVIEW_HEIGHT, u"Height: 16 pixels"))
      .Check("its size", text(IDC_PREVIEW_SIZE, u"Size: 1 Kb"))
      .Do("where it is drawn",
          [&] {
            HWND area = GetDlgItem(tmpl, IDC_PREVIEW_AREA);
            RECT client{};
            GetClientRect(area, &client);
            // The same PreviewFit the dialog uses finds the drawn rectangle; its centre is turned
            // into screen coordinates for ScreenPixel.
            const CRect fit = CBmpDialog::PreviewFit(CRect(client), 30, 16);
            fitCentre = {fit.CenterPoint().x, fit.CenterPoint().y};
            ClientToScreen(area, &fitCentre);
          })
      .WaitUntil("drawn red", [&] { return wt::ScreenPixel(fitCentre.x, fitCentre.y) == 0xFF0000u; }, 1000)
      .Do("a file that is no picture", [&] { press(VK_DOWN); })
      .WaitUntil("its size", text(IDC_PREVIEW_SIZE, u"Size: 3 Kb"), 1000)
      .Check("the picture's width stays", text(IDC_PREVIEW_WIDTH, u"Width: 30 pixels"))
      .Check("and its height", text(IDC_PREVIEW_HEIGHT, u"Height: 16 pixels"))
      .Do("preview off", [&] {
        SetFocus(GetDlgItem(tmpl, IDC_PREVIEW_SHOW));
        // Space on the switch turns the preview off, which must empty all three texts and the kept
        // picture.
        press(VK_SPACE);
      })
      .WaitUntil("texts emptied", text(IDC_PREVIEW_WIDTH, u""), 1000)
      .Check("size emptied", text(IDC_PREVIEW_SIZE, u""))
      .Check("switch off", [] { return CBmpDialog::PreviewSwitch() == FALSE && CBmpDialog::PreviewPicture().IsEmpty(); })
      .Do("the tall picture", [&] {
        SetFocus(list);
        // With the preview off, selecting the tall picture must leave the texts empty; the empty
        // step only gives the dialog time to react.
        press(VK_DOWN);
      })
      .Do("wait a moment", [] {})
      .Check("nothing previewed", text(IDC_PREVIEW_WIDTH, u""))
      .Do("preview on", [&] {
        SetFocus(GetDlgItem(tmpl, IDC_PREVIEW_SHOW));
        // Turning the switch back on previews the current selection without another move in the
        // list.
        press(VK_SPACE);
      })
      .WaitUntil("the tall picture at once", text(IDC_PREVIEW_WIDTH, u"Width: 10 pixels"), 1000)
      .Check("its height", text(IDC_PREVIEW_HEIGHT, u"Height: 30 pixels"))
      .Do("cancel", [&] { press(VK_ESCAPE); })
      .WaitUntil("closed", [&] { return dialog.m_hWnd == nullptr; }, 1000);
  const bool passed = steps.Run();
  ASSERT_TRUE(passed) << steps.Failures()[0];
  // PreviewSwitch is static, so it outlives the closed dialog; it reads TRUE after the switch was
  // turned back on.
  EXPECT_TRUE(CBmpDialog::PreviewSwitch());
}

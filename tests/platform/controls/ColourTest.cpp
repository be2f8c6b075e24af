/*
 * Checks how controls take their colours and pictures: an edit control's background comes from the
 * brush the parent returns for WM_CTLCOLOREDIT, and a 4x4 bitmap is shown centred by both a
 * BS_BITMAP button and an SS_BITMAP | SS_CENTERIMAGE static. The parent's window procedure is
 * swapped for ColourParentProc partway through a test; it answers the colour message and passes
 * everything else to the recorder.
 */
#include <vector>

#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using ColourTest = ControlTest;

constexpr COLORREF kEditBack = RGB(10, 200, 30);

// One brush is kept in a static across calls, made on the first WM_CTLCOLOREDIT and deleted when
// the parent is destroyed, so repaints reuse it; every other message, WM_CTLCOLORSTATIC included,
// falls through to RecorderProc.
LRESULT ColourParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static HBRUSH brush = nullptr;
  if (message == WM_CTLCOLOREDIT) {
    if (!brush) brush = CreateSolidBrush(kEditBack);
    return reinterpret_cast<LRESULT>(brush);
  }
  if (message == WM_DESTROY && brush) {
    DeleteObject(brush);
    brush = nullptr;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

TEST_F(ColourTest, EditBackgroundComesFromTheParentsColourAnswer) {
  HWND edit = Make(u"Edit", u"", ES_MULTILINE, RECT{10, 10, 110, 60}, 1);
  POINT p = At(edit, 50, 25);
  // Before the swap, the parent gives no brush of its own and the edit shows COLOR_WINDOW.
  EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Pixel(GetSysColor(COLOR_WINDOW)));
  SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ColourParentProc));
  // Invalidating with erase makes the edit repaint and ask the new procedure for its colour.
  InvalidateRect(edit, nullptr, TRUE);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Pixel(kEditBack));
  // Read-only text asks with WM_CTLCOLORSTATIC, which this parent leaves to the system colour.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Pixel(GetSysColor(COLOR_3DFACE)));
}

TEST_F(ColourTest, BitmapButtonAndBitmapStaticShowTheirPictureCentred) {
  // A 4x4 picture of one colour: 32-bit pixels 0x00RRGGBB, top-down rows of a bottom-up bitmap alike.
  std::vector<std::uint32_t> bits(16, 0x00FF8000);
  HBITMAP picture = CreateBitmap(4, 4, 1, 32, bits.data());
  HWND button = Make(u"Button", u"", BS_BITMAP, RECT{10, 10, 30, 30}, 1);
  SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  HWND still = Make(u"Static", u"", SS_BITMAP | SS_CENTERIMAGE, RECT{40, 10, 60, 30}, 2);
  SendMessageW(still, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  wt::PumpMessages();
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), picture);
  for (HWND h : {button, still}) {
    // In a 20x20 control the centred 4x4 picture covers 8 to 11 on each axis, so (9, 9) lies on it
    // and (7, 7) just outside.
    POINT centre = At(h, 9, 9);
    POINT outside = At(h, 7, 7);
    EXPECT_EQ(wt::ScreenPixel(centre.x, centre.y), 0xFF8000u);
    EXPECT_NE(wt::ScreenPixel(outside.x, outside.y), 0xFF8000u);
  }
  DestroyWindow(button);
  DestroyWindow(still);
  // The bitmap is deleted only after both controls that were given it are destroyed.
  DeleteObject(picture);
}

}  // namespace
}  // namespace ctltest

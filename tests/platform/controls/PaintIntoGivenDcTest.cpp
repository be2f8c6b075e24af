// WM_PAINT with a DC in wParam: buttons and static controls draw into that DC, as a window that
// paints off screen first asks them to.
#include "platform/base/WideString.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using PaintIntoGivenDcTest = ControlTest;

constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A memory DC of the control's size, filled with kUntouched, that the control paints into.
class OffScreen {
 public:
  explicit OffScreen(HWND control) : control_(control) {
    GetClientRect(control, &client_);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(client_.right, client_.bottom, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH fill = CreateSolidBrush(kUntouched);
    FillRect(dc_, &client_, fill);
    DeleteObject(fill);
  }
  ~OffScreen() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffScreen(const OffScreen&) = delete;
  OffScreen& operator=(const OffScreen&) = delete;

  HDC dc() const { return dc_; }
  // The memory DC's pixels as 0x00RRGGBB, row by row.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < client_.bottom; ++y)
      for (int x = 0; x < client_.right; ++x) out.push_back(Pixel(GetPixel(dc_, x, y)));
    return out;
  }
  // What the screen shows of the control.
  std::vector<std::uint32_t> Screen() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < client_.bottom; ++y)
      for (int x = 0; x < client_.right; ++x) {
        POINT p = At(control_, x, y);
        out.push_back(wt::ScreenPixel(p.x, p.y));
      }
    return out;
  }

 private:
  HWND control_;
  RECT client_{};
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST_F(PaintIntoGivenDcTest, ButtonsAndStaticsDrawTheirWholeLookIntoTheGivenDc) {
  struct Case {
    LPCWSTR cls;
    DWORD style;
  } cases[] = {
      {u"Button", BS_PUSHBUTTON},
      {u"Button", BS_DEFPUSHBUTTON},
      {u"Button", BS_AUTOCHECKBOX},
      {u"Button", BS_AUTORADIOBUTTON | BS_PUSHLIKE},
      {u"Button", BS_GROUPBOX},
      {u"Static", SS_LEFT},
      {u"Static", SS_GRAYRECT},
  };
  // The parent shows the untouched colour, so what a group box leaves to its parent compares too.
  SetWindowLongPtrW(parent_, GWLP_USERDATA, static_cast<LONG_PTR>(kUntouched));
  InvalidateRect(parent_, nullptr, TRUE);
  for (const Case& c : cases) {
    HWND control = Make(c.cls, u"Fast", c.style, RECT{10, 10, 90, 35}, 1);
    OffScreen off(control);
    EXPECT_EQ(SendMessageW(control, WM_PAINT, reinterpret_cast<WPARAM>(off.dc()), 0), 0);
    EXPECT_EQ(off.Pixels(), off.Screen()) << zurerer::ToUtf8(c.cls) << " " << c.style;
    DestroyWindow(control);
  }
}

HDC g_drawItemDc = nullptr;
LRESULT DrawItemDcProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) g_drawItemDc = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC;
  return NotifyRecorderProc(hwnd, message, wParam, lParam);
}

TEST_F(PaintIntoGivenDcTest, OwnerDrawnButtonGetsTheGivenDcInItsDrawItem) {
  HWND button = Make(u"Button", u"", BS_OWNERDRAW, RECT{10, 10, 50, 40}, 9);
  SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DrawItemDcProc));
  OffScreen off(button);
  g_drawItemDc = nullptr;
  SendMessageW(button, WM_PAINT, reinterpret_cast<WPARAM>(off.dc()), 0);
  EXPECT_EQ(g_drawItemDc, off.dc());
}

}  // namespace
}  // namespace ctltest

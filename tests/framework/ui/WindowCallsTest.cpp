// Message-map entries of the move and size loop and of the frame, and the window calls a tool
// window makes through its CWnd.
#include <gtest/gtest.h>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/controls/CButton.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// 0x00RRGGBB of a COLORREF, as the screen reads.
constexpr std::uint32_t Pixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A bar that snaps to x multiples of 50 while dragged, as a docking bar rewrites the moving
// rectangle, and keeps what the loop told it.
class SnappingBar : public CWnd {
 public:
  std::vector<std::string> seen;
  CPoint ncMovePoint{-1, -1};
  UINT ncMoveHit = 0;

  void OnEnterSizeMove() { seen.push_back("enter"); }
  void OnExitSizeMove() { seen.push_back("exit"); }
  void OnMoving(UINT fwSide, LPRECT pRect) {
    seen.push_back("moving " + std::to_string(fwSide));
    LONG width = pRect->right - pRect->left;
    pRect->left = (pRect->left + 25) / 50 * 50;
    pRect->right = pRect->left + width;
  }
  void OnSizing(UINT fwSide, LPRECT pRect) {
    seen.push_back("sizing " + std::to_string(fwSide));
    pRect->right = pRect->left + 120;  // a fixed width
  }
  void OnNcMouseMove(UINT nHitTest, CPoint point) {
    ncMoveHit = nHitTest;
    ncMovePoint = point;
    CWnd::OnNcMouseMove(nHitTest, point);
  }
  void OnNcLButtonDown(UINT nHitTest, CPoint point) {
    seen.push_back("press " + std::to_string(nHitTest));
    CWnd::OnNcLButtonDown(nHitTest, point);  // the default starts the move loop
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SnappingBar, CWnd)
  ON_WM_ENTERSIZEMOVE()
  ON_WM_EXITSIZEMOVE()
  ON_WM_MOVING()
  ON_WM_SIZING()
  ON_WM_NCMOUSEMOVE()
  ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

TEST(WindowCalls, MoveLoopReachesTheMapEntriesAndTheMovingRectangleIsTheHandlers) {
  SnappingBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, u"bar", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                           nullptr));
  uitest::DrainQueue();
  wt::MouseMove(150, 110);  // on the caption
  wt::PumpMessages();
  EXPECT_EQ(bar.ncMoveHit, static_cast<UINT>(HTCAPTION));
  EXPECT_EQ(bar.ncMovePoint, CPoint(150, 110));  // screen coordinates
  wt::MouseDown(1);
  wt::MouseMove(187, 140);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(bar.seen, (std::vector<std::string>{"press 2", "enter", "moving 0", "exit"}));
  CRect r;
  bar.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(150, 130, 350, 230));
  // A sizing handler's rectangle is what the caller gets back, and the message counts as handled.
  RECT sizing{150, 130, 400, 230};
  EXPECT_EQ(bar.SendMessage(WM_SIZING, 2, reinterpret_cast<LPARAM>(&sizing)), TRUE);
  EXPECT_EQ(CRect(sizing), CRect(150, 130, 270, 230));
  EXPECT_EQ(bar.seen.back(), "sizing 2");
  bar.DestroyWindow();
  uitest::DrainQueue();
}

TEST(WindowCalls, IconPlacementAndClipboardThroughTheWindow) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"panel", WS_POPUP | WS_CAPTION, 10, 20, 200, 100, nullptr, nullptr));
  HICON big = ::LoadIconW(nullptr, IDI_INFORMATION);
  HICON small = ::LoadIconW(nullptr, IDI_WARNING);
  EXPECT_EQ(wnd.SetIcon(big, TRUE), nullptr);
  EXPECT_EQ(wnd.SetIcon(small, FALSE), nullptr);
  EXPECT_EQ(wnd.GetIcon(TRUE), big);
  EXPECT_EQ(wnd.GetIcon(FALSE), small);
  EXPECT_EQ(wnd.SetIcon(nullptr, TRUE), big);

  WINDOWPLACEMENT place{};
  place.length = sizeof(place);
  ASSERT_TRUE(wnd.GetWindowPlacement(&place));
  EXPECT_EQ(CRect(place.rcNormalPosition), CRect(10, 20, 210, 120));
  place.rcNormalPosition = RECT{30, 40, 330, 240};
  place.showCmd = SW_SHOWNORMAL;
  ASSERT_TRUE(wnd.SetWindowPlacement(&place));
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(30, 40, 330, 240));
  EXPECT_TRUE(wnd.IsWindowVisible());

  ASSERT_TRUE(wnd.OpenClipboard());
  EXPECT_EQ(::GetOpenClipboardWindow(), wnd.m_hWnd);
  ::CloseClipboard();
  wnd.DestroyWindow();
  uitest::DrainQueue();
}

TEST(WindowCalls, DcDrawsAnIconAtTheSystemIconSize) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(40, 40, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 40, 40, RGB(0, 128, 0));
  EXPECT_TRUE(dc.DrawIcon(CPoint(4, 4), ::LoadIconW(nullptr, IDI_ERROR)));
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 128, 0));          // the disc's see-through corner
  EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));    // the middle of the cross
  EXPECT_EQ(dc.GetPixel(20, 14), RGB(0xD0, 0x20, 0x20));  // the disc
  EXPECT_EQ(dc.GetPixel(36, 20), RGB(0, 128, 0));        // past the 32 pixels
  EXPECT_FALSE(dc.DrawIcon(4, 4, nullptr));
  dc.SelectObject(old);
}

// An owner-drawn button that paints off screen: the standard button painting runs into its memory
// DC and brings the owner-draw call with that DC, as a picker's button does.
class OffScreenButton : public CButton {
 public:
  HDC memoryDc = nullptr;
  HDC drawnInto = nullptr;
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    drawnInto = item->hDC;
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect face(item->rcItem);
    face.DeflateRect(2, 2);
    dc->FillSolidRect(&face, RGB(0, 0, 200));
  }
  void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOWFRAME));
    memoryDc = memory.GetSafeHdc();
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OffScreenButton, CButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowCalls, ButtonPaintingRunsIntoTheDcGivenWithWmPaint) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  OffScreenButton button;
  ASSERT_TRUE(button.Create(u"", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 9));
  wt::PumpMessages();
  ASSERT_NE(button.memoryDc, nullptr);
  EXPECT_EQ(button.drawnInto, button.memoryDc);
  // On screen: the frame colour the memory DC was filled with, and the owner's face inside.
  EXPECT_EQ(wt::ScreenPixel(10, 10), Pixel(::GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(wt::ScreenPixel(30, 25), 0x0000C8u);
  button.DestroyWindow();
  parent.DestroyWindow();
  uitest::DrainQueue();
}

}  // namespace

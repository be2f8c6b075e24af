#include <vector>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Takes 20 pixels for itself at the right end of the client area the default answer gives.
LRESULT InsetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCALCSIZE) {
    LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
    reinterpret_cast<RECT*>(lParam)->right -= 20;
    return r;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

std::vector<LONG> ClientOf(HWND w) {
  RECT client;
  GetClientRect(w, &client);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  return {origin.x, origin.y, client.right, client.bottom};
}

}  // namespace

TEST_F(WindowTest, NonClientRoomTakenInNcCalcSizeComesOffTheClientArea) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300}, RGB(255, 255, 255));
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 110, 40}, RGB(0, 255, 0), parent);
  EXPECT_EQ(ClientOf(child), (std::vector<LONG>{111, 111, 98, 28}));
  // The procedure's answer counts from the next frame change on, and again at every new size.
  SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InsetProc));
  Log().clear();
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(ClientOf(child), (std::vector<LONG>{111, 111, 78, 28}));
  MoveWindow(child, 10, 10, 150, 30, TRUE);
  EXPECT_EQ(ClientOf(child), (std::vector<LONG>{111, 111, 128, 28}));
  auto sizes = LogOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().lParam, MAKELPARAM(128, 28));
  // The taken room is non-client: a point there is on the border, not in the client area.
  EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(100 + 10 + 140, 100 + 20)), HTBORDER);
  EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(100 + 10 + 120, 100 + 20)), HTCLIENT);
  // Back to the default answer, the client area has its full width again.
  SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecorderProc));
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(ClientOf(child), (std::vector<LONG>{111, 111, 148, 28}));
}

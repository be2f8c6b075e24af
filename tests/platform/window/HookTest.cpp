/*
 * Tests the message hook and the move cursor on top-level windows. After SetMessageHook, key-downs
 * and pointer moves sent through the wt::Global helpers reach the hooked window as registered
 * messages, and while one of them is being handled GetKeyState reports the global keys; outside
 * the handler the program's own key state is unchanged, and ClearMessageHook ends the delivery.
 * SetMoveCursor draws a cursor picture at the global pointer position while WindowFromPoint still
 * finds the window beneath it.
 */
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// One hooked message: its id, its wParam and the Control key state read while it was being
// handled.
struct HookSeen {
  UINT message;
  WPARAM wParam;
  SHORT control;
};
std::vector<HookSeen> g_hookSeen;

LRESULT HookPanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only ids from 0xC000 up are recorded, the range RegisterWindowMessageW hands out, so the
  // window's ordinary traffic stays out of g_hookSeen.
  if (message >= 0xC000) g_hookSeen.push_back(HookSeen{message, wParam, GetKeyState(VK_CONTROL)});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowTest, ControlHeldGloballyReadsDownInsideTheHookMessageHandler) {
  HWND panel = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  SetWindowLongPtrW(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookPanelProc));
  g_hookSeen.clear();
  ASSERT_TRUE(SetMessageHook(panel, 0));
  const UINT keyDown = RegisterWindowMessageW(u"ZurererMessageHook-WM_KEYDOWN");
  const UINT mouseMove = RegisterWindowMessageW(u"ZurererMessageHook-MOUSEMOVE");
  // Key-ups are expected to arrive unhooked, so the four records are Control down, C down, the
  // move, and the final C press made after Control was released.
  wt::GlobalKeyDown(VK_CONTROL);
  wt::GlobalKeyDown('C');
  wt::GlobalMouseMove(300, 300);
  wt::GlobalKeyUp('C');
  wt::GlobalKeyUp(VK_CONTROL);
  wt::GlobalKeyDown('C');
  wt::PumpMessages();
  ASSERT_EQ(g_hookSeen.size(), 4u);
  EXPECT_EQ(g_hookSeen[0].message, keyDown);
  EXPECT_EQ(g_hookSeen[0].wParam, static_cast<WPARAM>(VK_CONTROL));
  // With the toggle bit masked off, the state reads 0xFF80, a negative SHORT, which means Control
  // is down while C is handled.
  EXPECT_EQ(static_cast<unsigned short>(g_hookSeen[1].control) & 0xFFFE, 0xFF80u);
  EXPECT_TRUE(g_hookSeen[1].control & 0x4000);
  EXPECT_EQ(g_hookSeen[1].wParam, static_cast<WPARAM>('C'));
  EXPECT_EQ(g_hookSeen[2].message, mouseMove);
  EXPECT_EQ(g_hookSeen[2].wParam, MK_CONTROL);
  EXPECT_EQ(g_hookSeen[3].control & 0x8000, 0);
  // Outside the handler our own keyboard state never saw the other program's keys.
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  // Once the hook is cleared, nothing more may arrive; the trailing C release also lets go of the
  // C pressed before the pump.
  ClearMessageHook(panel);
  g_hookSeen.clear();
  wt::GlobalKeyDown('D');
  wt::GlobalKeyUp('D');
  wt::GlobalKeyUp('C');
  wt::PumpMessages();
  EXPECT_TRUE(g_hookSeen.empty());
}

TEST_F(WindowTest, MoveCursorFollowsThePointerWithoutTakingClicks) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400}, RGB(0, 0, 255));
  // A 2x2 cursor: top-left pixel red and shown, the rest see-through.
  HBITMAP mask = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}.data());
  HBITMAP color = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0xFF0000, 0, 0, 0}.data());
  ICONINFO info{FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  ASSERT_NE(cursor, nullptr);
  // The bitmaps are deleted straight away, and the pixel checks below still expect the cursor to
  // draw.
  DeleteObject(mask);
  DeleteObject(color);
  wt::PumpMessages();
  ASSERT_TRUE(SetMoveCursor(cursor));
  wt::GlobalMouseMove(100, 120);
  wt::PumpMessages();
  // Only the shown top-left pixel is red; its neighbour shows the blue window beneath, and the hit
  // test below finds that window, so the picture takes no clicks.
  EXPECT_EQ(wt::ScreenPixel(100, 120), 0xFF0000u);
  EXPECT_EQ(wt::ScreenPixel(101, 120), 0x0000FFu);
  EXPECT_EQ(WindowFromPoint(POINT{100, 120}), below);
  // Clearing the cursor removes the picture at once, with no pump in between.
  SetMoveCursor(nullptr);
  EXPECT_EQ(wt::ScreenPixel(100, 120), 0x0000FFu);
  DestroyCursor(cursor);
}

/*
 * Tests that a frame window's accelerator table turns Ctrl+N into the frame's command even while a
 * child edit has focus. The fixture builds an AccelFrame with a one-entry table and a focused test
 * edit. FrameAccelPress synthesises raw key input and pumps it through the framework's message
 * loop, so translation happens on the framework's own path. Command routing consults
 * OnUpdateNextSlide first, and OnNextSlide runs only while enabled is true.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinThread.h"
#include "platform/window/Accelerators.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// The same id ties the accelerator entry to both message-map handlers.
constexpr UINT kNextSlideCmd = 32801;

class AccelFrame : public CFrameWnd {
 public:
  int runs = 0;
  bool enabled = true;
  void OnNextSlide() { ++runs; }
  void OnUpdateNextSlide(CCmdUI* pCmdUI) { pCmdUI->Enable(enabled); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(AccelFrame, CFrameWnd)
  ON_COMMAND(kNextSlideCmd, OnNextSlide)
  ON_UPDATE_COMMAND_UI(kNextSlideCmd, OnUpdateNextSlide)
END_MESSAGE_MAP()

// Feeds a key (with Ctrl held or not) through raw input and runs the framework's pump over it.
void FrameAccelPress(int vk, bool control) {
  if (control) wt::KeyDown(VK_CONTROL);
  wt::KeyDown(vk);
  wt::KeyUp(vk);
  if (control) wt::KeyUp(VK_CONTROL);
  // PM_NOREMOVE only checks whether a message is waiting. AfxPumpMessage removes and dispatches
  // it, and the loop stops early if it answers FALSE.
  MSG peek;
  while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
    if (!AfxPumpMessage()) break;
}

std::u16string FrameAccelText(HWND hwnd) {
  char16_t buffer[64] = {};
  ::GetWindowTextW(hwnd, buffer, 64);
  return buffer;
}

class FrameAcceleratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::RegisterTestControls();
    frame = new AccelFrame;  // deletes itself when its window goes
    ASSERT_TRUE(frame->Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    // Ctrl plus the virtual key N sends kNextSlideCmd.
    const ACCEL entry = {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(kNextSlideCmd)};
    table = ::CreateAcceleratorTableW(&entry, 1);
    frame->m_hAccelTable = table;
    edit = ::CreateWindowExW(0, u"TestEdit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, frame->m_hWnd, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ::SetFocus(edit);
  }
  // The frame is destroyed before the table it points at, then the queue is drained so nothing
  // reaches the next test.
  void TearDown() override {
    frame->DestroyWindow();
    ::DestroyAcceleratorTable(table);
    uitest::DrainQueue();
  }
  AccelFrame* frame = nullptr;
  HACCEL table = nullptr;
  HWND edit = nullptr;
};

TEST_F(FrameAcceleratorTest, CtrlKeyInAFocusedChildEditRunsTheFramesCommand) {
  FrameAccelPress('N', true);
  EXPECT_EQ(frame->runs, 1);
  // A disabled command still takes its key, as the next test shows, so the edit gets no text
  // either way.
  EXPECT_EQ(FrameAccelText(edit), u"");  // the key was the command's, not the edit's
}

TEST_F(FrameAcceleratorTest, DisabledCommandDoesNotRunAndItsKeyIsStillTaken) {
  frame->enabled = false;
  FrameAccelPress('N', true);
  EXPECT_EQ(frame->runs, 0);
  EXPECT_EQ(FrameAccelText(edit), u"");
}

TEST_F(FrameAcceleratorTest, KeysWithoutAMatchReachTheEdit) {
  FrameAccelPress('N', false);
  FrameAccelPress('M', false);
  EXPECT_EQ(frame->runs, 0);
  // No Shift is held, so the edit receives lowercase letters.
  EXPECT_EQ(FrameAccelText(edit), u"nm");
}

TEST_F(FrameAcceleratorTest, DisabledFrameTranslatesNothing) {
  frame->EnableWindow(FALSE);
  // This hand-built message goes straight to PreTranslateMessage. The raw Ctrl press is swallowed
  // from the queue, so only the key state shows Ctrl as down.
  MSG msg{edit, WM_KEYDOWN, 'N', 0, 0, {0, 0}};
  wt::KeyDown(VK_CONTROL);
  MSG peek;
  while (::PeekMessageW(&peek, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  EXPECT_FALSE(frame->PreTranslateMessage(&msg));
  frame->EnableWindow(TRUE);
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  wt::KeyUp(VK_CONTROL);
  uitest::DrainQueue();
  // runs is checked only after the queue has been drained.
  EXPECT_EQ(frame->runs, 1);
}

TEST(FrameAccelerator, LoadAccelTableWithoutTheResourceKeepsNoTable) {
  CFrameWnd frame;
  // No resource 7777 exists, so loading fails and no table handle is kept.
  EXPECT_FALSE(frame.LoadAccelTable(MAKEINTRESOURCEW(7777)));
  EXPECT_EQ(frame.m_hAccelTable, nullptr);
}

}  // namespace

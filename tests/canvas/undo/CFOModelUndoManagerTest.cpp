/*
 * Checks where the board's undo manager sends word of each step. When a main window exists, the
 * action's description reaches it as WM_SETMESSAGESTRING before observers get FO_NOTIFY_ACTION;
 * without one, only observers hear. StatusSpyFrame and OrderRecorder write to the same
 * g_statusLog, so it must point at a live vector before the first Do and be cleared once the test
 * is done.
 */
#include <gtest/gtest.h>

#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::UndoBoard;

namespace {

// Records the status-line texts and, in the same log, the board's code-0 reports, so the order of the
// two is visible.
std::vector<std::string>* g_statusLog = nullptr;

class StatusSpyFrame : public CFrameWnd {
 public:
  // wParam is logged as it comes; lParam is read as a wide string and narrowed one character at a
  // time.
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    g_statusLog->push_back("status " + std::to_string(wParam) + " " +
                           undo_test::ActionRecorder::ToNarrow(CString(reinterpret_cast<LPCWSTR>(lParam))));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StatusSpyFrame, CFrameWnd)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

class OrderRecorder : public CFOModelObserver {
 public:
  BOOL OnModelNotify(CObject* /*sender*/, UINT code, LPARAM value) override {
    if (code == FO_NOTIFY_ACTION) {
      // For this code the LPARAM carries the action as a CObject pointer, which is cast back to
      // the action.
      auto* const action = reinterpret_cast<CFOBaseAction*>(reinterpret_cast<CObject*>(value));
      g_statusLog->push_back("code 0 " + std::to_string(action->GetActionType()));
    }
    return TRUE;
  }
};

class StatusApp : public CWinApp {
 public:
  StatusApp() : CWinApp(u"UndoStatusTest") {}
};

}  // namespace

TEST(CFOModelUndoManager, DescriptionGoesToTheStatusLineBeforeTheObserversHearOfTheAction) {
  std::vector<std::string> log;
  g_statusLog = &log;
  StatusApp app;
  auto* const frame = new StatusSpyFrame;
  ASSERT_TRUE(frame->Create(nullptr, u"Board"));
  // This makes the frame the main window that receives the status text.
  app.m_pMainWnd = frame;
  {
    UndoBoard board;
    OrderRecorder order;
    board.model.AddObserver(&order);
    CFODrawShape* const shape = board.NewRect(CRect(0, 0, 10, 10));
    ASSERT_TRUE(board.model.Do(new CFOAddCompAction(&board.model, shape)));
    board.model.Undo();
    board.model.Redo();
    // order is detached before it goes out of scope, so the model is not left holding it.
    board.model.RemoveObserver(&order);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"status 0 Add Shape", "code 0 1", "status 0 Remove Shape", "code 0 3",
                                           "status 0 Add Shape", "code 0 1"}));
  // Cleared so that later tests find no main window, as the next test asserts.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  g_statusLog = nullptr;
}

TEST(CFOModelUndoManager, WithoutAMainWindowOnlyTheObserversHear) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 10, 10));
  // Guards the premise: with no main window, any status text would have nowhere to go.
  ASSERT_EQ(AfxGetMainWnd(), nullptr);
  ASSERT_TRUE(board.model.Do(new CFOMoveCompAction(&board.model, shape, 3, 4)));
  EXPECT_TRUE(board.model.CanUndo());
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"5 Move Shape"}));
  // An empty stack: nothing runs, nothing is reported.
  board.model.Undo();
  // The first Undo undid the move and reported it; this second one finds the stack empty, returns
  // null and adds no report.
  EXPECT_EQ(board.model.Undo(), nullptr);
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"5 Move Shape", "5 Move Shape"}));
}

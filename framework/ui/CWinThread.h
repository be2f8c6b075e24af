// The UI thread: its message loop with pre-translation and idle processing.
#pragma once

#include "framework/ui/CCmdTarget.h"
#include "platform/window/WinUser.h"

class CWnd;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur{};

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Pumps messages until WM_QUIT, calling OnIdle while the queue is empty; returns ExitInstance().
  virtual int Run();
  // Gets, pre-translates, translates and dispatches one message; FALSE at WM_QUIT.
  virtual BOOL PumpMessage();
  // The framework windows from the message's window up to its top level see it first, then the
  // main window; messages without a window go to the thread's message map.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Count 0: the idle command update of the main window and its descendants; count 1: temporary
  // objects are freed. Returns whether more idle time is wanted.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  // Calls the thread's message-map handler of a message posted without a window.
  BOOL DispatchThreadMessageEx(MSG* pMsg);
};

// One message through the current thread's loop; FALSE at WM_QUIT (which is posted again).
BOOL AfxPumpMessage();
// The message the last AfxPumpMessage took.
const MSG* AfxGetLastPumpedMessage();

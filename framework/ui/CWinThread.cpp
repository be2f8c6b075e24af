/*
 * Runs the UI thread's message loop. Run alternates idle processing, while the queue is empty,
 * with PumpMessage. PumpMessage fetches one message into a shared static MSG, lets
 * PreTranslateMessage take it, and otherwise translates and dispatches it. AfxPumpMessage lets
 * modal loops pump through the application, and AfxGetLastPumpedMessage exposes the message they
 * pumped.
 */
#include "framework/ui/CWinThread.h"

#include "framework/ui/CWinApp.h"
#include "framework/ui/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

MSG& ThreadLastPumped() {
  static MSG msg{};
  return msg;
}

BOOL ThreadPump(CWinThread* thread) {
  MSG& msg = ThreadLastPumped();
  // GetMessage returns FALSE at WM_QUIT.
  if (!::GetMessageW(&msg, nullptr, 0, 0)) return FALSE;
  if (thread) thread->m_msgCur = msg;
  // Without a thread object, only the window-tree pre-translation runs.
  BOOL taken = thread ? thread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
  if (!taken) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

}  // namespace

const MSG* AfxGetLastPumpedMessage() { return &ThreadLastPumped(); }

BOOL AfxPumpMessage() {
  CWinApp* app = AfxGetApp();
  return app ? app->PumpMessage() : ThreadPump(nullptr);
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinThread::PumpMessage() {
  if (!ThreadPump(this)) {
    // At WM_QUIT, m_msgCur holds the quit message, so ExitInstance returns its wParam as the exit
    // code.
    m_msgCur = ThreadLastPumped();
    return FALSE;
  }
  return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER && pMsg->message != WM_NULL;
}

int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  MSG peek;
  for (;;) {
    // Calls OnIdle with rising counts until a message arrives or OnIdle asks for no more.
    while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      // Only messages other than paint, timer and null re-arm idle processing with a count of 0.
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(pMsg->message);
  if (!entry) return FALSE;
  AFX_CALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr, nullptr};
  entry->pfn(this, call);
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // Messages posted without a window go to the thread's own message map.
  if (!pMsg->hwnd) return DispatchThreadMessageEx(pMsg);
  if (CWnd::WalkPreTranslateTree(nullptr, pMsg)) return TRUE;
  CWnd* main = GetMainWnd();
  if (main && main->m_hWnd && ::IsWindow(pMsg->hwnd)) {
    HWND top = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    // Messages for other top-level windows also get the main window's pre-translation.
    if (top != main->m_hWnd) return main->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* main = GetMainWnd();
    if (main && main->m_hWnd && ::IsWindowVisible(main->m_hWnd)) {
      AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  // Counts above 0 free the temporary wrapper maps and end idle processing.
  AfxDeleteTempMaps();
  return FALSE;
}

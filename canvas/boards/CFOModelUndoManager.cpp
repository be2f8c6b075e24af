#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOUndoManager.h"
#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"

CFOModelUndoManager::~CFOModelUndoManager() = default;

// The manager is only ever the second base of a board model.
void CFOModelUndoManager::OnStackChanged() { static_cast<CFODataModel*>(this)->OnUndoStackChanged(); }

void CFOModelUndoManager::OnActionDone(CFOBaseAction* pAction) {
  CString text;
  text.Format(u"%s", pAction->GetDescription());
  // Without a main window (tools, tests) the status line is simply not there.
  if (CWnd* const pMainWnd = AfxGetMainWnd(); pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr) {
    if (auto* const pFrame = dynamic_cast<CFrameWnd*>(pMainWnd)) {
      pFrame->SetMessageText(text.GetString());
    } else {
      pMainWnd->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
  }
  static_cast<CFODataModel*>(this)->OnActionExecuted(pAction);
}

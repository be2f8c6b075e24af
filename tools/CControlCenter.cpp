#include "tools/CControlCenter.h"

#include "app/CExtDataManager.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "canvas/shapes/CFOGlobalData.h"

namespace {
CZurererView* DrawingView() { return dynamic_cast<CZurererView*>(FOGetActiveView()); }
}  // namespace

CControlCenter& ControlCenter() {
  static CControlCenter centre;
  return centre;
}

BOOL CControlCenter::bDraw(int nTool) {
  CZurererView* view = DrawingView();
  if (nTool != 12 || view == nullptr) return FALSE;
  return view->ClearAll();
}

void CControlCenter::vChangePane(int nPaneId) {
  CZurererView* view = DrawingView();
  if (view == nullptr) return;
  auto* doc = static_cast<CZurererDoc*>(view->GetDocument());
  if (doc == nullptr || !doc->m_pDataManager->SetCurrentPageById(nPaneId)) return;
  m_nPane = nPaneId;
  view->vShowCurrentBoard();
  view->bSwitchState(nPaneId == CZurererView::kDesktopLayerId ? 2 : 3);
}

BOOL CControlCenter::bEndTool() {
  CZurererView* view = DrawingView();
  if (view == nullptr) return FALSE;
  view->bSwitchState(2);
  return TRUE;
}

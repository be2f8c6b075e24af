#include "canvas/view/CFOMultiPageView.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"

IMPLEMENT_DYNCREATE(CFOMultiPageView, CFODrawView)

CFOMultiPageView::~CFOMultiPageView() {
  if (m_pPageManager != nullptr) m_pPageManager->RemoveObserver(this);
}

void CFOMultiPageView::SetPageManager(CFOMultiPageModelManager* manager) {
  if (manager == nullptr) return;
  if (m_pPageManager != nullptr) m_pPageManager->RemoveObserver(this);
  m_pPageManager = manager;
  m_pPageManager->AddObserver(this);
  SetCurrentModel(m_pPageManager->GetCurrentPage());
  OnPageManagerChanged(manager);
}

void CFOMultiPageView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  const BOOL wasActive = IsActive();
  CFODrawView::OnActivateView(activate, activateView, deactiveView);
  if (activate != wasActive) OnPageListChanged();
}

void CFOMultiPageView::OnUpdate(CView* sender, LPARAM hint, CObject* object) {
  if (hint == FO_NOTIFY_MANAGER_DYING) {
    if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
    m_pModel = nullptr;  // the manager deletes its boards next
    OnPageListChanged();
    return;
  }
  if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CFODataModel)) && m_pPageManager != nullptr) {
    // The edit in progress belongs to the board shown until now: it ends there, and its step goes
    // on that board's undo stack, before the view moves to the new current board.
    EndTextEdit(0, 0, 0);
    SetCurrentModel(m_pPageManager->GetCurrentPage());
    DeselectAll();
    InvalidateAll();
  }
  CFODrawView::OnUpdate(sender, hint, object);
  OnPageListChanged();
}

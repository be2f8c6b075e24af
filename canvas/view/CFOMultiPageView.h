// The canvas view bound to a board manager: it shows the manager's current board and follows every
// change of it, and tells OnPageListChanged whenever the boards or their state may have changed, so
// that a board list elsewhere can refresh itself.
#pragma once

#include "canvas/view/CFODrawView.h"

class CFOMultiPageModelManager;

class CFOMultiPageView : public CFODrawView {
  DECLARE_DYNCREATE(CFOMultiPageView)

 public:
  CFOMultiPageView() = default;
  // Unregisters from the manager, which must outlive the view.
  ~CFOMultiPageView() override;

  // Moves the registration to the manager and shows its current board; NULL changes nothing.
  void SetPageManager(CFOMultiPageModelManager* manager);
  CFOMultiPageModelManager* GetPageManager() const { return m_pPageManager; }
  BOOL HasPageManager() const { return m_pPageManager != nullptr; }

  // Creation, first update and painting are the canvas view's own.
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;

  virtual void OnPageManagerChanged(CFOMultiPageModelManager* /*manager*/) {}
  // After every notification that reaches the view and every change of its activation.
  virtual void OnPageListChanged() {}

 private:
  CFOMultiPageModelManager* m_pPageManager = nullptr;
};

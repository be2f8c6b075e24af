/*
 * Takes a window's client DC when constructed and releases it to the same window when destroyed,
 * so the DC lives as long as the object.
 */
#include "canvas/boards/CFOViewDC.h"

#include "framework/core/CException.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWnd.h"
#include "platform/window/WinUser.h"

CFOViewDC::CFOViewDC(CWnd* view, int prepare) {
  m_hWnd = view != nullptr ? view->GetSafeHwnd() : nullptr;
  HDC dc = GetDC(m_hWnd);
  if (dc == nullptr) AfxThrowResourceException();
  Attach(dc);
  // Only a CView can prepare the DC; any other window keeps the raw client mapping.
  if (prepare == 1 && view != nullptr && view->IsKindOf(RUNTIME_CLASS(CView))) static_cast<CView*>(view)->OnPrepareDC(this, nullptr);
}

CFOViewDC::~CFOViewDC() {
  HDC dc = Detach();
  if (dc != nullptr) ReleaseDC(m_hWnd, dc);
}

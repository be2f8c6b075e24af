#include "app/CZurererView.h"

#include "app/CExtDataManager.h"
#include "app/CZurererDoc.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "framework/ui/CDC.h"

IMPLEMENT_DYNCREATE(CZurererView, CView)

void CZurererView::OnDraw(CDC* pDC) {
  auto* doc = static_cast<CZurererDoc*>(GetDocument());
  CFOMultiPageModel* board = doc ? doc->m_pDataManager->GetCurrentPage() : nullptr;
  if (board == nullptr) return;
  const CRect canvas = board->GetCanvasRect();
  board->DrawBack(pDC, canvas);
  board->DrawShapes(pDC, canvas);
}

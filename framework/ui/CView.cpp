/*
 * Holds the base behaviour of a view window tied to one document. OnCreate joins the document
 * named in the create context, and the destructor leaves it; PostNcDestroy frees the object when
 * its window goes. Painting runs OnPrepareDC and then OnDraw, so derived views set up the DC's
 * mapping before anything is drawn. Commands the view does not handle go on to its document.
 */
#include "framework/ui/CView.h"

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
  // Leaves the document's view list so the document holds no pointer to a deleted view.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass) {
    CWnd::PreCreateWindow(cs);
    cs.lpszClass = AFX_WNDVIEW_CLASS;
  }
  return TRUE;
}

BOOL CView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CView::OnCreate(LPCREATESTRUCTW lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  // The document comes from the CCreateContext passed at creation; a view created without one
  // joins no document.
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  if (CFrameWnd* frame = GetParentFrameWnd()) {
    // The frame's active view is cleared so that it does not keep pointing to a destroyed window.
    if (frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  }
  CWnd::OnDestroy();
}

// Views live on the heap and are freed here, once their window is gone.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  // The mapping from OnPrepareDC is applied first, so OnDraw works in the view's logical
  // coordinates.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (CFrameWnd* frame = GetParentFrameWnd()) {
    // A click makes this view the frame's active view and gives it focus.
    frame->SetActiveView(this);
    ::SetFocus(m_hWnd);
  }
  return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// By default the first update is a plain update that repaints the whole view.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this) {
    HWND focus = ::GetFocus();
    // Focus that is already on a child of the view stays there.
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) ::SetFocus(m_hWnd);
  }
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

DWORD CView::OnDragScroll(DWORD, CPoint) { return DROPEFFECT_SCROLL; }
BOOL CView::OnScroll(UINT, UINT, BOOL) { return FALSE; }
BOOL CView::OnScrollBy(CSize, BOOL) { return FALSE; }
DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CView::OnDragLeave() {}
BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }
DWORD CView::OnDropEx(COleDataObject*, DWORD, DWORD, CPoint) { return static_cast<DWORD>(-1); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The view's own message map comes first, and the document is asked only when the view did not
  // handle the command.
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

/*
 * A frame window that creates itself and its view from a CCreateContext, keeps track of the active
 * view, and lays out its children, giving each bar its strip and the leftover area to the view.
 * Commands go to the active view first, then the frame, then the application, and keys pass
 * through the accelerator table before dispatch. The title joins the active document's title, the
 * frame number set by CDocument::UpdateFrameCounts and the frame's own title. Closing the main
 * frame asks the application to save and close every document, and the object deletes itself once
 * its window is gone.
 */
#include "framework/ui/CFrameWnd.h"

#include "framework/ui/AfxStrings.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CCreateContext.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "platform/window/Accelerators.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = {static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_INITMENUPOPUP()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass) {
    CWnd::PreCreateWindow(cs);
    cs.lpszClass = AFX_WNDFRAME_CLASS;
  }
  // FWS_ADDTOTITLE is cleared from the style handed to window creation.
  if (cs.style & FWS_ADDTOTITLE) cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCWSTR, DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName ? CString(lpszWindowName) : CString();
  // The context is also passed as the creation parameter and read back in OnCreate; the member
  // holds it only while CreateEx runs.
  m_pCreateContext = pContext;
  // Only rect.left is tested: CW_USEDEFAULT there lets the system choose both position and size;
  // otherwise width and height come from the rect, so {0, 0, 640, 480} gives 640 by 480.
  const bool placeByDefault = rect.left == CW_USEDEFAULT;
  BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                     placeByDefault ? CW_USEDEFAULT : rect.right - rect.left,
                     placeByDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                     pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, pContext);
  m_pCreateContext = nullptr;
  return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  // The first field of the resource string, before the first line feed, becomes the frame's title;
  // an empty one falls back to the application name.
  CString title = AfxLoadFrameworkString(nIDResource);
  int lf = title.Find(u'\n');
  if (lf >= 0) title = title.Left(lf);
  if (title.IsEmpty()) title = AfxGetAppName();
  RECT rect = {0, 0, 640, 480};
  if (!Create(nullptr, title, dwDefaultStyle, rect, pParentWnd, nullptr, 0, pContext)) return FALSE;
  // A frame without a table of its own simply has no accelerators.
  if (!m_hAccelTable) LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCWSTR lpszResourceName) {
  HACCEL table = ::LoadAcceleratorsW(AfxGetResourceHandle(), lpszResourceName);
  if (!table) return FALSE;
  m_hAccelTable = table;
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTW lpcs) {
  // Returning -1 makes window creation fail.
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext) {
  // Without a view class the frame is made without a view, and creation still succeeds.
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  // CreateObject yields a CObject, so a class that is not a CWnd gives nullptr here.
  auto* view = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
  if (!view) return nullptr;
  RECT rect = {0, 0, 0, 0};
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, nID, pContext)) {
    return nullptr;  // a view that fails to be made has deleted itself
  }
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (pViewNew == old) return;
  // The active view is null while the old view hears of its deactivation, and the new view is set
  // before it hears of its activation; with bNotify FALSE only the pointer changes.
  m_pViewActive = nullptr;
  if (old && bNotify) old->OnActivateView(FALSE, pViewNew, old);
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver) {
  // layout.rect starts as the whole client area; each bar that answers WM_SIZEPARENT takes its
  // strip from it, in the order the children are found.
  AFX_SIZEPARENTPARAMS layout{nullptr, {0, 0, 0, 0}, {0, 0}, TRUE};
  ::GetClientRect(m_hWnd, &layout.rect);
  HWND leftOver = nullptr;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    // The leftover child is matched first, so it gets no WM_SIZEPARENT even when its id lies
    // inside the range.
    if (id == nIDLeftOver)
      leftOver = child;
    else if (id >= nIDFirst && id <= nIDLast)
      ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }
  // Example: a 640 by 480 client area where one bar takes a 20-pixel strip at the bottom leaves
  // the view a 640 by 460 rectangle at 0, 0.
  if (leftOver) {
    const RECT& r = layout.rect;
    ::MoveWindow(leftOver, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

// The range 0 to 0xFFFF covers every child id; the view pane gets whatever the bars leave.
void CFrameWnd::RecalcLayout(BOOL) { RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST); }

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 leaves a shown frame as it is and shows a hidden one in its normal placement.
  if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
  ShowWindow(nCmdShow);
  BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  // A frame with no active view adopts its first pane, without activation notifications.
  if (!GetActiveView()) {
    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
      SetActiveView(view, FALSE);
  }
  // Every view hears WM_INITIALUPDATE, so OnInitialUpdate runs at every New and Open.
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  if (bMakeVisible) {
    ActivateFrame(-1);
    // The active view hears of its activation once the frame is visible.
    if (CView* view = GetActiveView()) view->OnActivateView(TRUE, view, view);
  }
  if (pDoc) {
    // UpdateFrameCounts retitles only frames that have a visible view; this frame's title is then
    // set in any case.
    pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
  }
  // Paints at once rather than waiting for the next paint message.
  if (bMakeVisible) UpdateWindow();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(bAddToTitle)) return;
  CDocument* doc = GetActiveDocument();
  CString title = m_strTitle;
  if (doc && !doc->GetTitle().IsEmpty()) {
    CString number;
    // Example: document "plan.txt", second of two frames, frame title "App" gives "plan.txt:2 -
    // App"; without a document or its title, the frame title stands alone.
    if (m_nWindow > 0) number.Format(u":%d", m_nWindow);
    title = doc->GetTitle() + number + u" - " + m_strTitle;
  }
  SetWindowText(title);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  rMessage = AfxLoadFrameworkString(nID);
  int lf = rMessage.Find(u'\n');
  if (lf >= 0) rMessage = rMessage.Left(lf);
}

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(AFX_IDW_STATUS_BAR); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  UINT lastId = m_nIDLastMessage;
  CString text;
  if (lParam) {
    // Text passed in lParam wins over an id passed in wParam.
    text = reinterpret_cast<LPCWSTR>(lParam);
  } else if (wParam) {
    GetMessageString(static_cast<UINT>(wParam), text);
  }
  // When both are zero there is no message, so the idle prompt is shown.
  if (!lParam && wParam == 0) text = AfxLoadFrameworkString(AFX_IDS_IDLEMESSAGE);
  if (CWnd* bar = GetMessageBar()) bar->SetWindowText(text);
  m_nIDLastMessage = static_cast<UINT>(wParam);
  m_nIDTracking = static_cast<UINT>(wParam);
  // The previous id is returned so that a caller can put that message back later.
  return lastId;
}

void CFrameWnd::SetMessageText(LPCWSTR lpszText) {
  SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  OnUpdateFrameTitle(FALSE);
  return 0;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active view (and through it its document) first, then the frame, then the application.
  if (CView* view = GetActiveView())
    if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWinApp* app = AfxGetApp())
    if (app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hAccelTable) return FALSE;
  // While a modal window has the frame disabled, its commands stay asleep.
  if (!::IsWindowEnabled(m_hWnd)) return FALSE;
  return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
}

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  // Only the main frame takes this path.
  if (app && app->m_pMainWnd == this) {
    // Closing the main frame closes the program: every modified document is offered for saving.
    if (!app->SaveAllModified()) return;
    // The handle is kept because closing the documents may destroy this frame and delete the
    // object, after which no member may be read.
    HWND self = m_hWnd;
    app->CloseAllDocuments(FALSE);
    if (!::IsWindow(self)) return;  // the documents took the frame (and this object) with them
  } else if (CDocument* doc = GetActiveDocument()) {
    // Any other frame asks its active document, which offers to save a modified document; Cancel
    // keeps the frame open.
    if (!doc->CanCloseFrame(this)) return;
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // The view windows are destroyed with the frame, so the pointer must not outlive them.
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized frame is not laid out.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // The view covers the client area; erasing under it would only flicker.
  if (GetActiveView()) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (CView* view = GetActiveView())
    ::SetFocus(view->m_hWnd);
  else
    CWnd::OnSetFocus(pOldWnd);
}

// Frames must be created with new, since the object deletes itself once its window is gone.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  // The system menu is left to the system.
  if (!bSysMenu) AfxUpdateMenuPopup(this, pPopupMenu, TRUE);
}

// The members of the drawable shape that reach the windows: invalidation of the window the shape
// is shown in, links opened through the desktop or a document template, the message box of the
// custom property, and the cursor with the mouse and key handlers that set it. The shape's data
// and archive record are in CFODrawShape.cpp, which includes no windows, documents or shell.
#include "canvas/shapes/CFODrawShape.h"

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOResources.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/CWnd.h"
#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"

// ---------------------------------------------------------------------------------------------
// Window and links

void CFODrawShape::SetParentWnd(CWnd* wnd) { m_pWnd = wnd; }

void CFODrawShape::Invalidate(BOOL erase) {
  if (m_pWnd != nullptr && m_pWnd->IsWindow()) m_pWnd->Invalidate(erase);
}

// The rectangle goes to the window as it is given: the canvas view repaints shapes through its own
// mapping, so this is for windows whose client units are the shape's units.
void CFODrawShape::InvalidateRect(CRect rect) {
  if (m_pWnd == nullptr || !m_pWnd->IsWindow()) return;
  rect.InflateRect(2, 2);
  m_pWnd->InvalidateRect(&rect, TRUE);
}

void CFODrawShape::InvalidateShape() { InvalidateRect(GetPointsBoundRect()); }

// The link comes from the document: it goes to the desktop's opener as one argument and is never
// run itself nor pasted into a command line. A link that cannot be opened does nothing.
void CFODrawShape::OpenHyperLink(CString path) {
  CWnd* main = AfxGetMainWnd();
  ShellExecuteW(main != nullptr ? main->GetSafeHwnd() : nullptr, nullptr, path, nullptr, nullptr, SW_SHOW);
}

INT_PTR CFODrawShape::OpenLink(const CString& path, int show) {
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", path, nullptr, nullptr, show));
}

// A document of that title already open is brought forward (the last of that title); otherwise the
// template opens the path, and the document takes the title when one is given.
BOOL CFODrawShape::ActivateDocument(CDocTemplate* docTemplate, CString path, CString title) {
  if (docTemplate == nullptr) return FALSE;
  if (!title.IsEmpty()) {
    CDocument* match = nullptr;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos != nullptr;) {
      CDocument* doc = docTemplate->GetNextDoc(pos);
      if (doc != nullptr && doc->GetTitle() == title) match = doc;
    }
    if (match != nullptr) {
      if (match->GetViews().empty()) return FALSE;
      CView* view = match->GetViews().front();
      if (CWnd* frame = view->GetParent()) frame->BringWindowToTop();
      view->SetFocus();
      return TRUE;
    }
  }
  CDocument* opened = docTemplate->OpenDocumentFile(path, TRUE);
  if (opened == nullptr) return FALSE;
  if (!title.IsEmpty()) opened->SetTitle(title);
  return TRUE;
}

void CFODrawShape::DoClickAction() {
  const CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  const CString link = properties->GetLinkText();
  if (link.IsEmpty()) return;
  switch (properties->GetClickAction()) {
    case 1:
    case 2:
      OpenLink(link, SW_SHOW);
      break;
    case 3:
    case 4:
      OpenHyperLink(link);
      break;
    default:
      break;
  }
}

void CFODrawShape::EditCustomProperty() { AfxMessageBox(LangLoadString(IDS_FO_NO_CUSTOM_PROPERTY), MB_OK); }

// ---------------------------------------------------------------------------------------------
// Cursor and mouse

void CFODrawShape::SetCursorType(const int& type) {
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = type;
  value.m_nType = CFOPropertyValue::TypeInt;
  properties->SetPropValue(P_ID_CURSOR_TYPE, value);
  HCURSOR cursor = nullptr;
  if (type == 0) cursor = FOLoadArrowCursor();
  else if (type >= 1 && type <= 4) cursor = FOLoadResourceCursor(FO_CURSOR_IDS[type - 1]);
  else return;
  m_hCursor = cursor;
  OnSetCursor(m_pWnd, 0, 0);
}

BOOL CFODrawShape::OnSetCursor(CWnd* /*wnd*/, UINT /*hitTest*/, UINT /*message*/) {
  if (m_hCursor != nullptr) SetCursor(m_hCursor);
  return TRUE;
}

void CFODrawShape::OnChar(UINT, UINT, UINT) { OnSetCursor(m_pWnd, 0, 0); }
void CFODrawShape::OnLButtonDown(UINT, CPoint) { OnSetCursor(m_pWnd, 0, 0); }
void CFODrawShape::OnLButtonDblClk(UINT, CPoint) {}
void CFODrawShape::OnLButtonUp(UINT, CPoint) {
  OnSetCursor(m_pWnd, 0, 0);
  DoClickAction();
}
void CFODrawShape::OnRButtonDown(UINT, CPoint) {}
void CFODrawShape::OnRButtonDblClk(UINT, CPoint) {}
void CFODrawShape::OnRButtonUp(UINT, CPoint) {}
void CFODrawShape::OnMouseMove(UINT, CPoint) { OnSetCursor(m_pWnd, 0, 0); }
void CFODrawShape::OnKeyDown(UINT, UINT, UINT) {}
void CFODrawShape::OnKeyUp(UINT, UINT, UINT) {}

// The drawing view's show states: hidden, see-through over the live desktop (the frame layered with
// white as its colour key) and frozen over a capture of the screen; the capture, the blend of the
// drawing with it, the board commands of the context menu, and the fit of a board to the window.
#include <cmath>

#include "app/CAppContext.h"
#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CMainFrame.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/OBackShape.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "platform/window/Modules.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"
#include "support/SystemHelpers.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"
#include "tools/ScreenCopy.h"

namespace {

// The layered-state marker of the process: 0 the frame is opaque over a current capture, 1 the frame
// is layered, 2 the frame was hidden (or never shown).
int g_nLayeredMarker = 2;

// A show-state switch asked for while a capture is being taken waits for it; the last one wins.
bool g_bCapturing = false;
int g_nPendingState = 0;

using SetLayeredFn = BOOL (*)(HWND, COLORREF, BYTE, DWORD);

// Looked up at run time: without it the frame simply stays unlayered.
void ApplyLayering(HWND frame, BYTE alpha) {
  HMODULE user = ::LoadLibraryW(u"User32.DLL");
  if (user == nullptr) return;
  auto fn = reinterpret_cast<SetLayeredFn>(::GetProcAddress(user, "SetLayeredWindowAttributes"));
  if (fn != nullptr) fn(frame, 0xFFFFFF, alpha, LWA_COLORKEY | LWA_ALPHA);
  ::FreeLibrary(user);
}

int Opacity() { return GetAppContext()->m_option.m_nOpacity; }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

BYTE CZurererView::LayeredAlpha(int opacity) {
  return static_cast<BYTE>(static_cast<int>(255.0 - static_cast<double>(opacity) * 2.55));
}

BYTE CZurererView::CaptureAlpha(int opacity) {
  return static_cast<BYTE>(static_cast<int>(static_cast<double>(opacity) * 2.55));
}

int CZurererView::GetLayeredMarker() { return g_nLayeredMarker; }

// ---------------------------------------------------------------------------------------------
// Show states

BOOL CZurererView::bSwitchState(int state) {
  if (g_bCapturing) {
    g_nPendingState = state;
    return TRUE;
  }
  int next = state;
  // A request that came in during the capture is applied after it.
  while (next != 0) {
    g_nPendingState = 0;
    zurerer::RunGuarded(u"", u"bSwitchState", [&] { SwitchState(next); });
    g_bCapturing = false;
    next = g_nPendingState;
  }
  return TRUE;
}

void CZurererView::SwitchState(int state) {
  m_nShowState = state;
  CMainFrame* frame = MainFrame();
  if (state == kHidden) {
    if (frame != nullptr) {
      frame->vHideCloseTool();
      frame->ShowWindow(SW_HIDE);
    }
    m_nCreateShapeType = 0;
    m_nActionState = 0;
    SetSystemCursor(IDC_ARROW);
    g_nLayeredMarker = 2;
    return;
  }
  if (state == kSeeThrough) {
    if (frame != nullptr) frame->vHideCloseTool();
    m_bFrozen = FALSE;
    m_nCreateShapeType = 0;
    m_nActionState = 0;
    SetSystemCursor(IDC_ARROW);
    // The buffer may still hold the frozen screen: over the live desktop it is drawn afresh on white.
    InvalidateAll(TRUE, 0);
    if (frame == nullptr) return;
    if (g_nLayeredMarker != 1) {
      frame->ModifyStyleEx(0, WS_EX_LAYERED);
      ApplyLayering(frame->m_hWnd, LayeredAlpha(Opacity()));
      g_nLayeredMarker = 1;
    }
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->UpdateWindow();
    return;
  }
  if (g_nLayeredMarker != 0) {
    g_bCapturing = true;
    XSaveScreen();
    m_bFrozen = TRUE;
    if (frame != nullptr) {
      frame->ModifyStyleEx(WS_EX_LAYERED, 0);
      frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    InvalidateAll(TRUE, 0);
    vPumpMessages(10);
    g_bCapturing = false;
    g_nLayeredMarker = 0;
  }
  const CExtDataModel* board = GetShownBoard();
  if (frame != nullptr && board != nullptr && board->GetPageProperties() != nullptr) {
    frame->vShowCloseTool(board->GetPageProperties()->GetPageId());
  }
  if (m_pModel != nullptr) m_pModel->SetShowPorts(FALSE);
  if (frame != nullptr) {
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->UpdateWindow();
  }
}

void CZurererView::vUpdateAlpha() {
  CMainFrame* frame = MainFrame();
  if (m_nShowState == kSeeThrough && frame != nullptr) ApplyLayering(frame->m_hWnd, LayeredAlpha(Opacity()));
  InvalidateAll(TRUE, 0);
  UpdateWindow();
}

void CZurererView::XSaveScreen() {
  zurerer::RunGuarded(u"", u"XSaveScreen", [&] {
    // The panel is on the capture unless its desk bar hides at an edge, which leaves only its strip.
    if (CDlgControl* panel = ControlPanel(); panel != nullptr && panel->m_hWnd != nullptr) panel->vHideForCapture();
    vPumpMessages(100);
    CWnd* desktop = CWnd::FromHandle(::GetDesktopWindow());
    // The copy of the last freeze is taken again into its own bitmap.
    if (m_pScreenCapture == nullptr) m_pScreenCapture = new CScreenCopyDC;
    m_bCaptureHasPicture = XRefreshMemDC(desktop, m_pScreenCapture) != FALSE;
    ++m_nCaptureCount;
  });
}

// ---------------------------------------------------------------------------------------------
// Painting

bool CZurererView::ShowsFrozenDesktop() const {
  return m_bFrozen && IsDesktopLayerShown() && m_pScreenCapture != nullptr && m_bCaptureHasPicture;
}

void CZurererView::OnDraw(CDC* dc) {
  zurerer::RunGuarded(u"", u"OnDraw", [&] {
    DrawBuffered(dc);
    if (ShowsFrozenDesktop()) {
      CRect client;
      GetClientRect(&client);
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, CaptureAlpha(Opacity()), 0};
      dc->AlphaBlend(client.left, client.top, client.Width(), client.Height(), m_pScreenCapture, client.left,
                     client.top, client.Width(), client.Height(), blend);
    }
    if (CMainFrame* frame = MainFrame(); frame != nullptr && frame->GetCloseTool().m_hWnd != nullptr) {
      frame->GetCloseTool().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
  });
}

void CZurererView::DrawPage(CDC* dc, const CRect& area) {
  if (m_bFrozen && IsDesktopLayerShown()) {
    if (m_pScreenCapture != nullptr && m_bCaptureHasPicture) {
      CRect client;
      GetClientRect(&client);
      dc->BitBlt(client.left, client.top, client.Width(), client.Height(), m_pScreenCapture, client.left, client.top,
                 SRCCOPY);
    }
    return;
  }
  EraseBackground(dc, area);
  if (m_pModel == nullptr) return;
  m_pModel->m_bPageFocus = m_listSelection.IsEmpty();
  m_pModel->DrawBack(dc, area);
}

// Over the live desktop white is the colour key: the desktop shows through wherever nothing is drawn.
void CZurererView::EraseBackground(CDC* dc, const CRect& area) {
  if (dc == nullptr || m_bFrozen || !IsDesktopLayerShown()) return;
  CBrush white(RGB(255, 255, 255));
  dc->FillRect(&area, &white);
}

// ---------------------------------------------------------------------------------------------
// Board commands

void CZurererView::OnSaveToBoard() {
  CExtDataManager* manager = GetBoardManager();
  CExtDataModel* board = GetShownBoard();
  if (manager == nullptr || board == nullptr) return;
  CExtDataModel* copy = manager->AddPageCopy(board, CString());
  if (copy == nullptr) return;
  copy->SetCanvasRect(board->GetCanvasRect());
  // A capture without a picture (a failed screen copy) is not embedded: the copy keeps its own
  // background.
  if (ShowsFrozenDesktop()) EmbedCapture(copy, board->GetCanvasSize());
  // The new board is not current, so no notification tells the boards pane: it is shown there now,
  // with its picture.
  if (CDlgControl* panel = ControlPanel(); panel != nullptr && HasPageManager()) {
    CBoardListWnd& list = panel->m_wndBoards.GetBoardList();
    list.SetPageManager(GetPageManager());
    list.EnsureVisible(copy);
    if (list.m_hWnd != nullptr) {
      list.InvalidateRect(nullptr, TRUE);
      list.UpdateWindow();
    }
  }
}

void CZurererView::EmbedCapture(CExtDataModel* board, const CSize& size) {
  auto* back = dynamic_cast<OBackShape*>(board->GetBackShape());
  if (back == nullptr) return;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(m_pScreenCapture) ||
      !bitmap.CreateCompatibleBitmap(m_pScreenCapture, size.cx, size.cy)) {
    return;
  }
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.BitBlt(0, 0, size.cx, size.cy, m_pScreenCapture, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  back->SetBackImage(m_pScreenCapture, &bitmap);
}

void CZurererView::OnReturnToWin() {
  UngroupAllShapes();
  if (IsDesktopLayerShown()) {
    bSwitchState(kSeeThrough);
    return;
  }
  if (CExtDataManager* manager = GetBoardManager()) manager->SetCurrentPageById(kDesktopLayerId);
  ControlCenter().vChangePane(kDesktopLayerId);
}

void CZurererView::OnExitDraw() {
  if (CMainFrame* frame = MainFrame()) frame->GetCloseTool().OnCloseTool();
}

// ---------------------------------------------------------------------------------------------
// Boards and their fit to the window

// The shown board's canvas becomes the client area and its shapes follow. A size of 0 on either side
// has nothing to scale from or to, so the board is left as it is.
void CZurererView::FitShownBoard() {
  if (m_pModel == nullptr) return;
  const CRect oldRect = m_pModel->GetCanvasRect();
  CRect newRect;
  GetClientRect(&newRect);
  if (oldRect.Width() <= 0 || oldRect.Height() <= 0 || newRect.Width() <= 0 || newRect.Height() <= 0) return;
  m_pModel->SetCanvasRect(newRect);
  RescaleShapes(oldRect, newRect);
}

// Showing a lecture is not an edit: a lecture that was unchanged stays unchanged.
void CZurererView::OnInitialUpdate() {
  CDocument* doc = GetDocument();
  const BOOL modified = doc != nullptr && doc->IsModified();
  CExtDataManager* manager = GetBoardManager();
  SetPageManager(manager);
  if (m_pModel != nullptr) {
    const BOOL design = TRUE;
    m_pModel->SetDesignMode(&design);
    m_pModel->SetShowPorts(FALSE);
    FitShownBoard();
  }
  CFOMultiPageView::OnInitialUpdate();
  m_bInitialised = TRUE;
  if (CDlgControl* panel = ControlPanel()) panel->vUpdateData();
  if (manager != nullptr) {
    if (auto* desktop = dynamic_cast<CExtDataModel*>(manager->FindPageById(kDesktopLayerId))) {
      if (auto* back = dynamic_cast<OBackShape*>(desktop->GetBackShape())) back->SetBackPicture(OBackShape::kNothing, u"");
    }
  }
  if (doc != nullptr && !modified) doc->SetModifiedFlag(FALSE);
}

void CZurererView::OnPageListChanged() {
  if (CDlgControl* panel = ControlPanel(); panel != nullptr && HasPageManager())
    panel->m_wndBoards.GetBoardList().SetPageManager(GetPageManager());
}

BOOL CZurererView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CFODrawView::OnWndMsg(message, wParam, lParam, result);
  if (message == WM_SIZE && m_bInitialised && m_pModel != nullptr) {
    FitShownBoard();
    // A picture file is read afresh at the new size; an embedded picture (a frozen screen kept on a
    // board) is the board's own and stays.
    if (auto* back = dynamic_cast<OBackShape*>(m_pModel->GetBackShape());
        back != nullptr && back->GetType() != OBackShape::kEmbedded) {
      back->SetBackPicture(back->GetType(), back->GetPicturePath());
    }
    CFOMultiPageView::OnInitialUpdate();
  }
  return handled;
}

// A refit is not an edit: the lecture's modified state is what it was before.
void CZurererView::RescaleShapes(const CRect& oldRect, const CRect& newRect) {
  if (m_pModel == nullptr || oldRect.Width() == 0 || oldRect.Height() == 0) return;
  const double rx = static_cast<double>(newRect.Width()) / oldRect.Width();
  const double ry = static_cast<double>(newRect.Height()) / oldRect.Height();
  if (rx < 1e-7 && ry < 1e-7) return;
  const BOOL modified = m_pModel->IsModified();
  for (POSITION pos = m_pModel->GetShapes()->GetHeadPosition(); pos != nullptr;) {
    auto* shape = dynamic_cast<CFODrawShape*>(m_pModel->GetShapes()->GetNext(pos));
    if (shape == nullptr) continue;
    const CRect bounds = shape->GetBoundRect();
    shape->OffsetShape(static_cast<int>(std::trunc((rx - 1) * bounds.left)),
                       static_cast<int>(std::trunc((ry - 1) * bounds.top)));
    m_pModel->ScaleShape(shape, rx, ry, 0);
  }
  m_pModel->SetModifiedFlag(modified);
}

void CZurererView::ResetViewState() {
  m_nCreateShapeType = 0;
  m_nActionState = kStateIdle;
  m_bConstrain = FALSE;
  m_dScale = 1.0;
  m_szHandle = CSize(3, 3);
  CFODrawView::SetSystemCursor(IDC_ARROW);
}

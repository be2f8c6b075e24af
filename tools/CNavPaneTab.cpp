/*
 * Runs the boards pane: a toolbar under the painted tip band and a thumbnail list below it, both
 * placed by OnSize. Every board command reads the manager the list is bound to and goes through
 * GetChangeablePage, so the desktop layer is filtered out in one place. A background change starts
 * in OnBackColor, which opens the colour popup; the popup answers with the select messages, and an
 * accepted colour ends in ApplyBackColor. Export renders the selected board through RenderBoard
 * into a picture and writes it as a BMP file.
 */
#include "tools/CNavPaneTab.h"
#include "tools/PaneLook.h"

#include "app/OBackShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOBitmap.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "canvas/view/CFOFileExportDialog.h"
#include "canvas/view/CFOMoreColorsDlg.h"
#include "canvas/view/CFORenamePageDlg.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/core/CFileException.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/CView.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPVisualManager.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNCREATE(CNavPaneTab, CBCGPWnd)

BEGIN_MESSAGE_MAP(CNavPaneTab, CBCGPWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_FO_PAGE_ADD, OnNewPage)
ON_COMMAND(ID_FO_PAGE_REMOVE, OnRemovePage)
ON_COMMAND(ID_FO_PAGE_CAPTION, OnRenamePage)
ON_COMMAND(ID_BOARD_BACKGROUND, OnBackColor)
ON_COMMAND(ID_BOARD_EXPORT, OnExport)
ON_UPDATE_COMMAND_UI(ID_FO_PAGE_REMOVE, OnUpdateNeedsBoard)
ON_UPDATE_COMMAND_UI(ID_BOARD_BACKGROUND, OnUpdateNeedsBoard)
ON_MESSAGE(WM_FO_SELECTCOLOROK, OnSelectColorOK)
ON_MESSAGE(WM_FO_SELECTCOLORCANCEL, OnSelectColorCancel)
ON_MESSAGE(WM_FO_SELECTMORECOLOR, OnSelectMoreColor)
END_MESSAGE_MAP()

namespace {

// A null page has no properties, so the helpers below accept null pages without a check by their
// callers.
CFOPageProperties* PropsOf(const CFOMultiPageModel* page) {
  return page != nullptr ? page->GetPageProperties() : nullptr;
}

// False both for a null page and for one without properties.
bool IsDesktopLayer(const CFOMultiPageModel* page) {
  const CFOPageProperties* props = PropsOf(page);
  return props != nullptr && props->GetPageId() == FO_DESKTOP_PAGE_ID;
}

void SetSelected(CFOMultiPageModel* page, BOOL selected) {
  if (CFOPageProperties* props = PropsOf(page)) props->SetSelected(selected);
}

// The part of a resource string after its first line feed (up to a second one).
CString TipPart(const CString& text) {
  // For example, "Colour\nBackground colour\nmore" yields "Background colour"; text with no line
  // feed yields an empty string.
  const int start = text.Find(u'\n');
  if (start < 0) return CString();
  CString tip = text.Mid(start + 1);
  const int end = tip.Find(u'\n');
  return end < 0 ? tip : tip.Left(end);
}

// The path typed or chosen, with ".bmp" added when its file name has no extension.
CString WithBmpExtension(const CString& path) {
  // Only the part after the last slash counts: "/tmp/board" and "/a.d/board" get ".bmp" (no dot,
  // or a dot before the slash), while "/tmp/board.png" stays as typed.
  const int slash = path.ReverseFind(u'/');
  const int dot = path.ReverseFind(u'.');
  if (dot > slash) return path;
  return path + u".bmp";
}

}  // namespace

CNavPaneTab::~CNavPaneTab() {
  // The popup is created in OnBackColor and its window may already be gone, so only a live window
  // is destroyed before the object is freed.
  if (m_pColorPopup != nullptr) {
    if (m_pColorPopup->m_hWnd != nullptr) m_pColorPopup->DestroyWindow();
    delete m_pColorPopup;
  }
}

BOOL CNavPaneTab::Create(CWnd* parent, const CRect& rect, UINT id) {
  const CString windowClass = globalData.RegisterWindowClass(u"TRVNavPane");
  return CWnd::CreateEx(WS_EX_CLIENTEDGE, windowClass, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CNavPaneTab::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CBCGPWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without its toolbar the pane still stands, without its list.
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                 CBRS_SIZE_DYNAMIC,
                             CRect(1, 1, 1, 1), kToolBarId))
    return 0;
  // An information context answers for the display without copying the screen.
  CDC display;
  display.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));
  // Hot images are loaded only on displays above 8 bits per pixel; 0 loads none.
  const UINT hot = display.GetDeviceCaps(BITSPIXEL) > 8 ? IDB_BOARDS_TOOLBAR_HOT : 0;
  if (!m_wndToolBar.LoadToolBar(IDR_BOARDS_TOOLBAR, 0, 0, TRUE, 0, 0, hot)) return 0;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
  m_wndList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kListId);
  m_wndToolBar.SetOwner(this);
  // When the toolbar has the background button, that button shows the second line of its resource
  // string as its text.
  const int colour = m_wndToolBar.CommandToIndex(ID_BOARD_BACKGROUND);
  if (colour >= 0) {
    m_wndToolBar.SetToolBarBtnText(static_cast<UINT>(colour), TipPart(LangLoadString(ID_BOARD_BACKGROUND)), TRUE,
                                   TRUE);
  }
  return 1;
}

void CNavPaneTab::OnSize(UINT nType, int cx, int cy) {
  CBCGPWnd::OnSize(nType, cx, cy);
  // Without a toolbar, neither child is placed.
  if (m_wndToolBar.m_hWnd == nullptr) return;
  const int barHeight = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
  // The toolbar sits just under the tip band and the list takes the rest, so with cy 400 and a
  // 28-pixel bar the list is 372 pixels high less the tip band.
  m_wndToolBar.SetWindowPos(nullptr, 0, zurerer::kPaneTipHeight, cx, barHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_wndList.m_hWnd != nullptr) {
    m_wndList.SetWindowPos(nullptr, 0, zurerer::kPaneTipHeight + barHeight, cx, cy - zurerer::kPaneTipHeight - barHeight,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CNavPaneTab::OnPaint() {
  CPaintDC dc(this);
  zurerer::DrawPaneTip(dc, *this, LangGetText(u"24", u"board tip"));
}

BOOL CNavPaneTab::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CBCGPVisualManager::GetInstance()->OnFillDialogBackground(pDC, this, client);
  return TRUE;
}

CFOMultiPageModel* CNavPaneTab::GetChangeablePage() const {
  CFOMultiPageModel* selected = m_wndList.GetSelectedPage();
  // Also null when nothing is selected.
  return selected != nullptr && !IsDesktopLayer(selected) ? selected : nullptr;
}

void CNavPaneTab::OnUpdateNeedsBoard(CCmdUI* pCmdUI) { pCmdUI->Enable(GetChangeablePage() != nullptr); }

void CNavPaneTab::vReleaseBoards() {
  m_wndList.RemoveAllItems();
  m_wndList.UpdateLayout(FALSE);
}

void CNavPaneTab::OnNewPage() {
  CFOMultiPageModelManager* manager = m_wndList.GetPageManager();
  if (manager == nullptr) return;
  // The previous selection is cleared first, so only the new board ends up selected.
  SetSelected(m_wndList.GetSelectedPage(), FALSE);
  CFOMultiPageModel* page = manager->InsertPage(CString());
  if (page == nullptr) return;
  SetSelected(page, TRUE);
  if (CView* view = FOGetActiveView()) {
    CRect client;
    view->GetClientRect(&client);
    // The new board's canvas takes the size of the active view's client area, placed at the
    // origin; without an active view it stays as InsertPage made it.
    page->SetCanvasRect(CRect(0, 0, client.Width(), client.Height()));
  }
  // Rebinding the list takes in the new board (the drawing view rebinds it too when it follows).
  m_wndList.SetPageManager(manager);
  m_wndList.EnsureVisible(page);
}

void CNavPaneTab::OnRemovePage() {
  CFOMultiPageModelManager* manager = m_wndList.GetPageManager();
  CFOMultiPageModel* selected = GetChangeablePage();
  if (manager == nullptr || selected == nullptr) return;
  // The board is deselected before removal; RemovePage hands back the board that becomes current,
  // and a null answer leaves the list as it was.
  SetSelected(selected, FALSE);
  CFOMultiPageModel* current = manager->RemovePage(selected);
  if (current == nullptr) return;
  // The board before the removed one is current now; the desktop layer is never selected.
  if (!IsDesktopLayer(current)) SetSelected(current, TRUE);
  m_wndList.SetPageManager(manager);
  m_wndList.EnsureVisible(current);
  // The removed board is destroyed last, after the list has been rebound to the manager without
  // it.
  selected->Destroy();
}

void CNavPaneTab::OnRenamePage() {
  CFOMultiPageModelManager* manager = m_wndList.GetPageManager();
  CFOMultiPageModel* page = GetChangeablePage();
  if (manager == nullptr || page == nullptr) return;
  CFORenamePageDlg dlg(this);
  dlg.m_strName = page->GetPageCaption();
  // Cancel leaves both the caption and the modified flag unchanged.
  if (dlg.DoModal() != IDOK) return;
  PropsOf(page)->SetCaption(dlg.m_strName);
  // Only the thumbnail's own rectangle is repainted to show the new caption.
  m_wndList.InvalidateItem(PropsOf(page)->GetListRect());
  manager->SetModified(TRUE);
}

void CNavPaneTab::OnBackColor() {
  const int index = m_wndToolBar.CommandToIndex(ID_BOARD_BACKGROUND);
  if (index < 0) return;
  CRect button;
  m_wndToolBar.GetItemRect(index, &button);
  // The button's rectangle, moved down one pixel and turned into screen coordinates, anchors the
  // popup.
  button.OffsetRect(0, 1);
  m_wndToolBar.ClientToScreen(&button);
  // Only one popup exists at a time: an earlier one is closed and freed before the new one is
  // made.
  if (m_pColorPopup != nullptr) {
    if (m_pColorPopup->m_hWnd != nullptr) m_pColorPopup->DestroyWindow();
    delete m_pColorPopup;
  }
  m_pColorPopup = new CFOColorPopupWnd;
  // The requester id comes back as lParam in the select messages, which is how OnSelectColorOK
  // recognises this popup.
  m_pColorPopup->SetRequesterId(ID_BOARD_BACKGROUND);
  m_pColorPopup->Create(0x90000001, button, this, m_crBack, 200, 150);
}

LRESULT CNavPaneTab::OnSelectColorOK(WPARAM wParam, LPARAM lParam) {
  // Colours for any other requester are ignored.
  if (lParam == ID_BOARD_BACKGROUND) ApplyBackColor(static_cast<COLORREF>(wParam));
  return 0;
}

LRESULT CNavPaneTab::OnSelectColorCancel(WPARAM, LPARAM) { return 0; }

LRESULT CNavPaneTab::OnSelectMoreColor(WPARAM wParam, LPARAM lParam) {
  CFOMoreColorsDlg dlg(this);
  dlg.m_color = static_cast<COLORREF>(wParam);
  // The chosen colour goes through OnSelectColorOK with the same lParam, so the requester check
  // applies here too.
  if (dlg.DoModal() == IDOK) OnSelectColorOK(dlg.m_color, lParam);
  return 0;
}

void CNavPaneTab::ApplyBackColor(COLORREF color) {
  // The colour is kept even when no board can take it, so the next popup starts from it.
  m_crBack = color;
  CFOMultiPageModel* page = GetChangeablePage();
  if (page == nullptr) return;
  if (CFOFormProperties* form = page->GetFormProperties()) {
    // The brush is reset before the colour is set; the back shape then drops any picture in favour
    // of the plain board colour.
    form->ResetBackBrush();
    form->SetBackColor(color);
  }
  if (auto* back = dynamic_cast<OBackShape*>(page->GetBackShape())) back->SetBackPicture(OBackShape::kBoardColour, u"");
  // A new background is a change of the lecture, as a new name is.
  if (CFOMultiPageModelManager* manager = m_wndList.GetPageManager()) manager->SetModified(TRUE);
  // The contents-reset notice tells the board's observers to redraw; the list is then repainted at
  // once so its thumbnail shows the colour.
  page->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  if (m_wndList.m_hWnd != nullptr) m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CNavPaneTab::OnExport() {
  CFOMultiPageModel* page = m_wndList.GetSelectedPage();
  // Export takes whichever board is selected, without the changeable-board filter.
  if (page == nullptr) return;
  CFOFileExportDialog dlg(LangLoadString(IDS_FO_EXPORT), u"Bitmap File (*.bmp)", u"*.bmp");
  if (dlg.DoModal() != IDOK) return;
  const CString path = WithBmpExtension(dlg.GetPathName());
  CFOBitmap picture;
  // A failed render ends the export with no file and no message; only a failed save is reported,
  // as a file error naming the path.
  if (!RenderBoard(page, &picture)) return;
  if (!picture.SaveBMPFile(path)) {
    CFileException error(CFileException::genericException, -1, path);
    error.ReportError(MB_OK | MB_ICONEXCLAMATION);
  }
}

BOOL CNavPaneTab::RenderBoard(CFOMultiPageModel* board, CFOBitmap* picture) {
  CDC screen;  // bitmaps like the screen's, made without copying the screen
  screen.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));
  CDC memory;
  // Each failing setup step returns FALSE before anything is drawn.
  if (!memory.CreateCompatibleDC(&screen)) return FALSE;
  const CRect canvas = board->GetCanvasRect();
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&screen, canvas.Width(), canvas.Height())) return FALSE;
  CBitmap* old = memory.SelectObject(&bitmap);
  const CFOFormProperties* form = board->GetFormProperties();
  // The canvas is filled with the form's canvas colour, or white when the board has no form
  // properties, before the back and the shapes are drawn over it.
  CBrush fill(form != nullptr ? form->GetCanvasColor() : RGB(255, 255, 255));
  memory.FillRect(&canvas, &fill);
  board->m_bPageFocus = TRUE;
  board->DrawBack(&memory, canvas);
  board->DrawAllShapes(&memory);
  const BOOL made = picture->CreateFromBitmap(&memory, &bitmap);
  // The previous bitmap is selected back after the picture has been made from the memory context,
  // and before returning.
  memory.SelectObject(old);
  return made;
}

/*
 * Builds and runs a modal property sheet over CPropertyPage objects that it points at but never
 * deletes. DoModal sizes a tab control to the largest page and the sheet around it and three
 * buttons. It then shows the chosen page, runs the modal loop, and destroys every page window.
 * SetActivePage switches pages, letting the old page refuse through OnKillActive and creating the
 * new one on first show. OK and Apply run ApplyPages; Cancel and Close reset the created pages;
 * commands the sheet does not handle are offered to the active page.
 */
#include "framework/ui/CPropertySheet.h"

#include <algorithm>

#include "framework/ui/AfxRes.h"
#include "framework/ui/AfxStrings.h"
#include "framework/ui/CDialog.h"
#include "framework/ui/CPropertyPage.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/DialogNavigation.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_WM_CLOSE()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
  ON_MESSAGE(DM_GETDEFID, OnGetDefID)
END_MESSAGE_MAP()

namespace {

// Layout in pixels: the margin around the tab control and buttons, and the size and spacing of the
// three push buttons.
constexpr int kSheetMargin = 7;
constexpr int kSheetButtonWidth = 75;
constexpr int kSheetButtonHeight = 23;
constexpr int kSheetButtonGap = 6;
// Child id of the tab control. Notifications are matched by its window handle rather than by this
// id.
constexpr UINT kSheetTabId = 0x3020;

}  // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nActive(static_cast<int>(iSelectPage)),
      m_strCaption(AfxLoadFrameworkString(nIDCaption)) {}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nActive(static_cast<int>(iSelectPage)),
      m_strCaption(pszCaption ? CString(pszCaption) : CString()) {}

CPropertySheet::~CPropertySheet() {
  // Destroys the window only while the permanent handle map still maps it to this object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (pPage) m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (page->m_hWnd) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + nPage);
  // Pulls the active index back inside the shorter list. Removing the last of three pages with
  // m_nActive 2 leaves 1, and removing the only page leaves 0.
  m_nActive = std::min(m_nActive, std::max(GetPageCount() - 1, 0));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

void CPropertySheet::SetTitle(LPCWSTR lpszText) {
  m_strCaption = lpszText ? CString(lpszText) : CString();
  if (m_hWnd) SetWindowText(m_strCaption);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  CPropertyPage* next = GetPage(nPage);
  if (!next) return FALSE;
  // Before the sheet window exists, only the index is recorded; DoModal activates it later.
  if (!m_hWnd) {
    m_nActive = nPage;
    return TRUE;
  }
  CPropertyPage* current = GetActivePage();
  // The current page can refuse to lose the focus, for example when UpdateData fails, and then
  // nothing changes.
  if (current && current != next && current->m_hWnd && !current->OnKillActive()) return FALSE;
  if (!next->m_hWnd && !next->CreatePage(this, m_pageOrigin)) return FALSE;
  if (!next->OnSetActive()) return FALSE;
  // The old page is hidden only after the new one exists and accepted OnSetActive, so any failure
  // leaves the old page showing.
  if (current && current != next && current->m_hWnd) current->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  if (m_tabCtrl.m_hWnd && m_tabCtrl.GetCurSel() != nPage) m_tabCtrl.SetCurSel(nPage);
  next->ShowWindow(SW_SHOW);
  zurerer::ui::FocusDlgItem(zurerer::ui::NextDlgTabItem(next->m_hWnd, nullptr, FALSE));
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_pages.empty() || m_hWnd) return -1;
  SIZE pageSize{0, 0};
  for (CPropertyPage* page : m_pages) {
    SIZE s = page->PageSize();
    pageSize.cx = std::max(pageSize.cx, s.cx);
    pageSize.cy = std::max(pageSize.cy, s.cy);
  }
  // Three buttons and two gaps: 3*75 + 2*6 = 237 pixels.
  const int buttonsWidth = 3 * kSheetButtonWidth + 2 * kSheetButtonGap;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  // The owner is the root of the parent, or of the main window when there is no parent. It is
  // disabled only if it was enabled, and reenable records that.
  HWND owner = parent ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  bool reenable = false;
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    reenable = true;
  }
  AfxRegisterDialogClass();
  // IDCANCEL is the result when the window cannot be created or no page can be activated.
  m_nModalResult = IDCANCEL;
  if (CreateEx(exStyle, AFX_DIALOG_CLASS, m_strCaption, style, 0, 0, 0, 0, owner, nullptr, nullptr)) {
    // The tab control around the page area decides where the pages sit and how large the sheet is.
    RECT tabRect{0, 0, pageSize.cx, pageSize.cy};
    if (m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, tabRect, this, kSheetTabId)) {
      if (HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        m_tabCtrl.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      for (int i = 0; i < GetPageCount(); ++i) m_tabCtrl.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetTitle());
      // AdjustRect with TRUE grows the page-sized rectangle into the whole tab control's
      // rectangle, giving left and top negative values for the tab strip and border.
      m_tabCtrl.AdjustRect(TRUE, &tabRect);
    }
    const int tabWidth = tabRect.right - tabRect.left;
    const int tabHeight = tabRect.bottom - tabRect.top;
    // Pages sit at the tab control's display area. With tabRect.left -4 and top -25, pages start
    // at (11, 32).
    m_pageOrigin = POINT{kSheetMargin - tabRect.left, kSheetMargin - tabRect.top};
    if (m_tabCtrl.m_hWnd)
      m_tabCtrl.SetWindowPos(nullptr, kSheetMargin, kSheetMargin, tabWidth, tabHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The client is as wide as the tab control or the button row, whichever is wider, plus
    // margins. A 300-wide tab gives 314; a 200-wide one gives 237 + 14 = 251.
    const int clientWidth = std::max<int>(tabWidth, buttonsWidth) + 2 * kSheetMargin;
    const int buttonsTop = kSheetMargin + tabHeight + kSheetMargin;
    const int clientHeight = buttonsTop + kSheetButtonHeight + kSheetMargin;
    RECT frame = {0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The push buttons exist once the window system has a button class; the keys work without them.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (::GetClassInfoExW(nullptr, u"Button", &wc)) {
      struct SheetButton {
        UINT id;
        UINT text;
        DWORD style;
      };
      const SheetButton buttons[] = {{IDOK, 0, BS_DEFPUSHBUTTON | WS_TABSTOP},
                                     {IDCANCEL, 0, BS_PUSHBUTTON | WS_TABSTOP},
                                     {ID_APPLY_NOW, 0, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED}};
      const char16_t* labels[] = {u"OK", u"Cancel", u"&Apply"};
      // The buttons are right-aligned, with the row starting at clientWidth - 7 - 237.
      int x = clientWidth - kSheetMargin - buttonsWidth;
      for (int i = 0; i < 3; ++i) {
        ::CreateWindowExW(0, u"Button", labels[i], WS_CHILD | WS_VISIBLE | buttons[i].style, x, buttonsTop,
                          kSheetButtonWidth, kSheetButtonHeight, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttons[i].id)), nullptr, nullptr);
        x += kSheetButtonWidth + kSheetButtonGap;
      }
    }
    // m_nActive is clamped to a valid page and then set to -1, so SetActivePage finds no current
    // page to deactivate or hide.
    int first = std::clamp(m_nActive, 0, GetPageCount() - 1);
    m_nActive = -1;
    if (SetActivePage(first)) {
      CenterWindow();
      ShowWindow(SW_SHOWNORMAL);
      // Activation left the focus on the sheet: the page's first control takes it.
      if (CPropertyPage* page = GetActivePage())
        zurerer::ui::FocusDlgItem(zurerer::ui::NextDlgTabItem(page->m_hWnd, nullptr, FALSE));
      RunModalLoop();
    }
    // Page windows and the tab control are destroyed whether or not the loop ran.
    for (CPropertyPage* page : m_pages)
      if (page->m_hWnd) page->DestroyWindow();
    if (m_tabCtrl.m_hWnd) m_tabCtrl.DestroyWindow();
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  }
  // The owner is enabled again before the sheet is destroyed, so activation can return to it.
  if (reenable) ::EnableWindow(owner, TRUE);
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  DestroyWindow();
  // Pages drop their sheet pointer, so SetModified no longer touches the sheet after DoModal
  // returns.
  for (CPropertyPage* page : m_pages) page->m_pSheet = nullptr;
  return m_nModalResult;
}

BOOL CPropertySheet::ApplyPages() {
  CPropertyPage* active = GetActivePage();
  // The active page validates first, and its refusal stops the apply before any OnApply runs.
  if (active && active->m_hWnd && !active->OnKillActive()) return FALSE;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = m_pages[static_cast<size_t>(i)];
    if (!page->m_hWnd) continue;  // a page never shown has nothing to apply
    if (!page->OnApply()) {
      // A page whose OnApply fails is brought to the front, and the pages after it are not
      // applied.
      SetActivePage(i);
      return FALSE;
    }
  }
  // Apply is disabled again once every created page has applied.
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
  return TRUE;
}

void CPropertySheet::OnOK() {
  if (ApplyPages()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

void CPropertySheet::OnCancel() {
  CPropertyPage* active = GetActivePage();
  // Only the active page is asked whether cancelling may go on; then every created page gets
  // OnReset.
  if (active && active->m_hWnd && !active->OnQueryCancel()) return;
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd) page->OnReset();
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnClose() { OnCancel(); }

void CPropertySheet::PressButton(int nButton) {
  switch (nButton) {
    case PSBTN_OK:
    // PSBTN_FINISH is treated like OK.
    case PSBTN_FINISH:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
      break;
    case PSBTN_APPLYNOW:
      SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED));
      break;
    case PSBTN_CANCEL:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
      break;
    default:
      break;
  }
}

void CPropertySheet::EndDialog(int nEndID) { EndModalLoop(nEndID); }

// IDOK is always reported as the default button.
LRESULT CPropertySheet::OnGetDefID(WPARAM, LPARAM) { return MAKELRESULT(IDOK, DC_HASDEFID); }

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd) return FALSE;
  return PreTranslateInput(pMsg);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Notifications from other controls go to the base class.
  if (!hdr || !m_tabCtrl.m_hWnd || hdr->hwndFrom != m_tabCtrl.m_hWnd) return CWnd::OnNotify(wParam, lParam, pResult);
  // The chosen tab's page comes up; when the current page holds on, the tab goes back to it.
  if (hdr->code == TCN_SELCHANGE) {
    int chosen = m_tabCtrl.GetCurSel();
    if (chosen != m_nActive && !SetActivePage(chosen)) m_tabCtrl.SetCurSel(m_nActive);
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Only command and command-UI routing reaches the active page. CCmdTarget's version is called
  // directly, so any OnCmdMsg override in the page class is bypassed.
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  if (CPropertyPage* page = GetActivePage())
    if (page->m_hWnd && page->CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

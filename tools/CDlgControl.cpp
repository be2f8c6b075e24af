/*
 * Builds and runs the control panel, the desk bar holding five panes behind a tab strip. bCreate
 * makes the window, hooks global input to it, adds the image buttons, caption, tab strip and tray
 * icon, and creates the panes. It lays them out in the pane area, then places the bar through the
 * docking code. Choosing a tab shows one pane and hides the rest, and resizing re-places the
 * buttons and panes. Global key presses and mouse moves are handed to the control centre. Closing
 * saves the lecture before the program quits.
 */
#include "tools/CDlgControl.h"

#include "app/CAppContext.h"
#include "app/CExtDataManager.h"
#include "app/CPgeOptGenral.h"
#include "app/CPgeOptHotKey.h"
#include "app/CZurererApp.h"
#include "app/CZurererDoc.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CPropertySheet.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/services/HtmlHelp.h"
#include "platform/services/SingleInstance.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CUpdateChecker.h"
#include "support/Localisation.h"
#include "tools/CControlCenter.h"
#include "tools/CInfoWnd.h"

namespace {

// OnFindInstance answers this registered message with its own id, which the sender can compare
// against.
const UINT kFindInstanceMessageId = RegisterWindowMessageW(kFindInstanceMessage);
// A private message the panel posts to itself, so a handed-over path is opened only after the
// handler that received it has returned.
constexpr UINT WM_OPEN_TAKEN_OVER = WM_APP + 0x2A0;

// The global input's messages, registered when the first panel is made (not while the program
// loads, before the window system is set up).
UINT g_nHookLButtonDown = 0;
UINT g_nHookLButtonUp = 0;
UINT g_nHookMouseMove = 0;
UINT g_nHookKeyDown = 0;
UINT g_nHookRButtonDown = 0;

// ON_REGISTERED_MESSAGE reads these variables when a message arrives, so filling them here, before
// the window exists, is soon enough. Until this runs they are all 0. Registered names give the
// same id in every process.
void RegisterHookMessages() {
  g_nHookLButtonDown = RegisterWindowMessageW(u"ZurererMessageHook-LBUTTONDOWN");
  g_nHookLButtonUp = RegisterWindowMessageW(u"ZurererMessageHook-LBUTTONUP");
  g_nHookMouseMove = RegisterWindowMessageW(u"ZurererMessageHook-MOUSEMOVE");
  g_nHookKeyDown = RegisterWindowMessageW(u"ZurererMessageHook-WM_KEYDOWN");
  g_nHookRButtonDown = RegisterWindowMessageW(u"ZurererMessageHook-RBUTTONDOWN");
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgControl, CDeskBarDlg)
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_LBUTTONDOWN()
  ON_BN_CLICKED(IDC_PANEL_MINIMIZE, OnMinimize)
  ON_BN_CLICKED(IDC_PANEL_CLOSE, OnCloseButton)
  ON_BN_CLICKED(IDC_PANEL_SWITCH, OnSwitch)
  ON_BN_CLICKED(IDC_PANEL_DOCK_TOP, OnDockTop)
  ON_BN_CLICKED(IDC_PANEL_DOCK_BOTTOM, OnDockBottom)
  ON_BN_CLICKED(IDC_PANEL_DOCK_LEFT, OnDockLeft)
  ON_BN_CLICKED(IDC_PANEL_DOCK_RIGHT, OnDockRight)
  ON_MESSAGE(CSkinTab::kTabChosenMessage, OnShowPane)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_BN_CLICKED(IDC_PANEL_MENU, OnMenuButton)
  ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_HELP, OnHelpContents)
  ON_WM_HELPINFO()
  ON_WM_INITMENUPOPUP()
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_PANEL_INTRODUCE, OnIntroduce)
  ON_MESSAGE(WM_NEW_VERSION, OnNewVersion)
  ON_COMMAND_RANGE(CDlgControl::kFirstLanguageCommand, CDlgControl::kLastLanguageCommand, OnLanguage)
  ON_COMMAND(ID_PANEL_OPTIONS, OnOptionsSet)
  ON_REGISTERED_MESSAGE(kFindInstanceMessageId, OnFindInstance)
  ON_MESSAGE(WM_OPEN_HANDED_OVER, OnOpenHandedOver)
  ON_MESSAGE(WM_OPEN_TAKEN_OVER, OnOpenTakenOver)
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(g_nHookKeyDown, OnHookKeyDown)
  ON_REGISTERED_MESSAGE(g_nHookMouseMove, OnHookMouseMove)
  ON_REGISTERED_MESSAGE(g_nHookLButtonDown, OnHookButton)
  ON_REGISTERED_MESSAGE(g_nHookLButtonUp, OnHookButton)
  ON_REGISTERED_MESSAGE(g_nHookRButtonDown, OnHookButton)
END_MESSAGE_MAP()

CDlgControl*& ControlPanel() {
  static CDlgControl* panel = nullptr;
  return panel;
}

CDlgControl::CDlgControl() = default;

CDlgControl::~CDlgControl() {
  // The shared pointer is cleared only when it points at this panel, so deleting another panel
  // leaves it alone.
  if (ControlPanel() == this) ControlPanel() = nullptr;
}

BOOL CDlgControl::bCreate() {
  // The hook's message ids are registered first, because the hook installed below may post them as
  // soon as it is on.
  RegisterHookMessages();
  const LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  // The window starts at (0, 0) at the minimum size, hidden; vInitDocking later moves it to the
  // saved rectangle.
  if (!CreateEx(0, windowClass, u"Zurerer", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kMinWidth, kMinHeight, nullptr,
                nullptr))
    return FALSE;
  // Global key presses and mouse moves come here while other programs have the focus.
  SetMessageHook(m_hWnd, 0);
  const HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // The order matters. The controls define the pane area, the panes are made inside it and laid
  // out, and the region and docking come last so the saved rectangle is applied to a finished bar.
  vInitControls();
  if (!bCreatePanes()) return FALSE;
  vAdjustLayout();
  m_tab.SetCurSel(kMeeting);
  vSetWindowRegion();
  vInitDocking();
  vLoadMenus();
  vStartUpdateCheckTimer();
  // Hiding becomes allowed only once the bar is placed, just before it is shown.
  GetAppContext()->m_bAutoHideAllowed = TRUE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

namespace {

// Each button starts as 1x1 and SizeToContent fits it to its bitmaps. A zero normal id leaves the
// button without bitmaps.
void PlaceImageButton(CBCGPButton& button, CWnd* parent, UINT id, UINT normal, UINT hot, UINT disabled,
                      BOOL hand, DWORD type = BS_PUSHBUTTON) {
  button.Create(u"", WS_CHILD | WS_VISIBLE | type, CRect(0, 0, 1, 1), parent, id);
  if (normal != 0) button.SetBitmapsById(normal, hot, disabled);
  if (hand) button.UseHandCursor();
  button.SizeToContent();
}

CSize SizeOf(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  return r.Size();
}

}  // namespace

void CDlgControl::vInitControls() {
  PlaceImageButton(m_btnIcon, this, IDC_PANEL_ICON, IDB_PANEL_IMAGE, IDB_PANEL_IMAGE, IDB_PANEL_IMAGE, FALSE);
  PlaceImageButton(m_btnClose, this, IDC_PANEL_CLOSE, IDB_PANEL_CLOSE, IDB_PANEL_CLOSE_HOT, IDB_PANEL_CLOSE_OFF, FALSE);
  PlaceImageButton(m_btnMinimize, this, IDC_PANEL_MINIMIZE, IDB_PANEL_MINIMIZE, IDB_PANEL_MINIMIZE_HOT,
                   IDB_PANEL_MINIMIZE, FALSE);
  PlaceImageButton(m_btnDockRight, this, IDC_PANEL_DOCK_RIGHT, IDB_PANEL_DOCK_RIGHT, IDB_PANEL_DOCK_RIGHT_HOT,
                   IDB_PANEL_DOCK_RIGHT, FALSE);
  PlaceImageButton(m_btnDockTop, this, IDC_PANEL_DOCK_TOP, IDB_PANEL_DOCK_TOP, IDB_PANEL_DOCK_TOP_HOT,
                   IDB_PANEL_DOCK_TOP, FALSE);
  PlaceImageButton(m_btnDockBottom, this, IDC_PANEL_DOCK_BOTTOM, IDB_PANEL_DOCK_BOTTOM, IDB_PANEL_DOCK_BOTTOM_HOT,
                   IDB_PANEL_DOCK_BOTTOM, FALSE);
  PlaceImageButton(m_btnDockLeft, this, IDC_PANEL_DOCK_LEFT, IDB_PANEL_DOCK_LEFT, IDB_PANEL_DOCK_LEFT_HOT,
                   IDB_PANEL_DOCK_LEFT, FALSE);
  PlaceImageButton(m_btnMenu, this, IDC_PANEL_MENU, IDB_PANEL_MENU, IDB_PANEL_MENU, IDB_PANEL_MENU, TRUE);
  PlaceImageButton(m_btnSwitch, this, IDC_PANEL_SWITCH, IDB_PANEL_SWITCH, IDB_PANEL_SWITCH, IDB_PANEL_SWITCH, TRUE,
                   BS_CHECKBOX);
  PlaceImageButton(m_btnIntroduce, this, IDC_PANEL_INTRODUCE, IDB_PANEL_INTRODUCE, IDB_PANEL_INTRODUCE,
                   IDB_PANEL_INTRODUCE, TRUE);
  m_btnIntroduce.SetWindowPos(nullptr, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_btnIcon.SetWindowPos(nullptr, 3, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The caption stands right of the icon, 100 pixels wide and 16 high. Its bold font copies the
  // control's own font, or uses a 12-pixel height when the control has none.
  const CSize icon = SizeOf(m_btnIcon);
  m_stCaption.Create(u"Zurerer", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(icon.cx + 6, 3, icon.cx + 106, 19), this,
                     IDC_PANEL_CAPTION);
  LOGFONTW lf{};
  if (CFont* font = m_stCaption.GetFont()) font->GetLogFont(&lf);
  else lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  // The font is kept as a member because the static control holds only its handle.
  m_fontCaption.CreateFontIndirect(&lf);
  m_stCaption.SetFont(&m_fontCaption);

  m_tab.Create(u"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(3, 26, 30, 196), this, IDC_PANEL_TAB);
  constexpr UINT kIcons[kPaneCount] = {IDB_TAB_TIMER, IDB_TAB_DRAWING, IDB_TAB_BOARDS, IDB_TAB_TASKS, IDB_TAB_MUSIC};
  m_tab.SetItemCount(kPaneCount);
  // Tabs stand 33 pixels apart and 27 wide. The bound of 165 is five tab heights, so no tab runs
  // past the 170-pixel strip.
  for (int i = 0; i < kPaneCount && 33 * i < 165; ++i) {
    m_tab.SetItemRect(i, 0, 33 * i, 27, 33 * i + 33);
    m_tab.SetItemImages(i, IDB_TAB_NORMAL, IDB_TAB_HOVER, IDB_TAB_SELECTED);
    m_tab.SetItemIcon(i, kIcons[i]);
  }
  // The pane area is a hidden 1x1 placeholder. vPlaceButtons gives it its real size, and the panes
  // take their rectangle from it.
  m_stPaneArea.Create(u"", WS_CHILD, CRect(30, 26, 31, 27), this, IDC_PANEL_PANE_AREA);
  vPlaceButtons();
  vAddTrayIcon();
  vCreateToolTips();
}

void CDlgControl::vCreateToolTips() {
  // There are two tooltip controls. The switch, menu and introduce buttons and the tab strip use
  // the themed one; the caption buttons use the other with default parameters.
  CBCGPToolTipParams params;
  params.m_bVislManagerTheme = TRUE;
  m_toolTip.Create(this);
  m_toolTip.Activate(TRUE);
  m_toolTip.SetParams(&params);
  m_toolTipButtons.Create(this);
  m_toolTipButtons.Activate(TRUE);
  m_toolTipButtons.SetParams(nullptr);

  m_toolTip.AddTool(&m_btnSwitch, LangGetText(u"30", u"Switch"));
  m_toolTip.AddTool(&m_btnMenu, LangGetText(u"31", u"Show Menu"));
  m_toolTip.AddTool(&m_btnIntroduce, LangGetText(u"61", u"introduce"));
  const struct {
    UINT id;
    LPCWSTR key;
    LPCWSTR text;
  } tabs[kPaneCount] = {{509, u"40", u"Timer"},
                        {116, u"41", u"Drawing"},
                        {510, u"42", u"Board"},
                        {511, u"43", u"Tasks"},
                        {512, u"44", u"Music"}};
  // Each tab gets its own tool on the strip, with a rectangle matching the tab's place and a
  // distinct id from the table.
  for (int i = 0; i < kPaneCount; ++i) {
    const CRect tab(0, 33 * i, 27, 33 * i + 33);
    m_toolTip.AddTool(&m_tab, LangGetText(tabs[i].key, tabs[i].text), &tab, tabs[i].id);
  }

  m_toolTipButtons.AddTool(&m_btnMinimize, LangGetText(u"46", u"Minimize"));
  m_toolTipButtons.AddTool(&m_btnClose, LangLoadString(ID_APP_EXIT));
  m_toolTipButtons.AddTool(&m_btnDockTop, LangGetText(u"11", u"Dock top"));
  m_toolTipButtons.AddTool(&m_btnDockBottom, LangGetText(u"12", u"Dock bottom"));
  m_toolTipButtons.AddTool(&m_btnDockLeft, LangGetText(u"13", u"Dock left"));
  m_toolTipButtons.AddTool(&m_btnDockRight, LangGetText(u"14", u"Dock right"));
}

void CDlgControl::vSetWindowRegion() {
  CRect window;
  GetWindowRect(&window);
  // The visual manager shapes the window region to the current window size, so this runs again
  // after every resize.
  if (CBCGPVisualManager* look = CBCGPVisualManager::GetInstance()) look->OnSetWindowRegion(this, window.Size());
}

void CDlgControl::vAddTrayIcon() {
  m_nid.cbSize = sizeof(m_nid);
  m_nid.hWnd = m_hWnd;
  m_nid.uID = kTrayIconId;
  m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_nid.uCallbackMessage = WM_TRAY_NOTIFY;
  m_nid.hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
  const char16_t tip[] = u"Zurerer";
  // The copy includes the terminating zero of the tip.
  std::copy(std::begin(tip), std::end(tip), m_nid.szTip);
  // m_bTrayIcon records whether the icon was added; minimising, closing and removal all depend on
  // it.
  m_bTrayIcon = Shell_NotifyIconW(NIM_ADD, &m_nid);
}

void CDlgControl::vRemoveTrayIcon() {
  if (!m_bTrayIcon) return;
  Shell_NotifyIconW(NIM_DELETE, &m_nid);
  m_bTrayIcon = FALSE;
}

void CDlgControl::OnMenuButton() {
  CMenu* file = m_menu.GetSubMenu(0);
  if (file == nullptr) return;
  CRect button;
  m_btnMenu.GetWindowRect(&button);
  auto* popup = new CBCGPPopupMenu;
  if (!popup->Create(this, button.left, button.top, file->m_hMenu, FALSE, TRUE)) return;
  CRect shown;
  popup->GetWindowRect(&shown);
  // The menu opens above the button, its top at button.top minus its height, or at 0 when that
  // would be negative. For example, a 300-pixel menu over a button at y 200 goes to 0.
  const int y = button.top - shown.Height() > 0 ? button.top - shown.Height() : 0;
  ::SetWindowPos(popup->m_hWnd, HWND_TOP, button.left, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CDlgControl::OnTaskBarN(WPARAM wParam, LPARAM lParam) {
  // Only messages for this panel's tray icon count; lParam carries the mouse message.
  if (wParam != kTrayIconId) return 0;
  if (lParam == WM_LBUTTONDOWN || lParam == WM_LBUTTONDBLCLK) {
    OnShowWindowCmd();
  } else if (lParam == WM_RBUTTONUP) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_ZURERER_DOCUMENT)) return 0;
    // Sub-menu 1 is the tray menu, translated before it is shown. Bringing the popup to the
    // foreground lets it close when the user clicks elsewhere.
    if (CMenu* tray = menu.GetSubMenu(1)) {
      LangTranslateMenu(tray->m_hMenu, MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
      POINT at{};
      GetCursorPos(&at);
      auto* popup = new CBCGPPopupMenu;
      if (popup->Create(this, at.x, at.y, tray->m_hMenu, FALSE, TRUE)) popup->SetForegroundWindow();
    }
    menu.DestroyMenu();
  }
  return 0;
}

void CDlgControl::OnAppAbout() { GetAppContext()->vShowAbout(); }

void CDlgControl::OnHelpContents() { HtmlHelpW(m_hWnd, GetAppContext()->m_strHelpFile, HH_DISPLAY_TOPIC, 0); }

BOOL CDlgControl::OnHelpInfo(HELPINFO*) {
  // Context help follows the shown tab. With no valid tab selected, topic 4008 is used.
  constexpr DWORD kTopics[kPaneCount] = {4003, 4004, 4015, 4016, 4005};
  const int tab = m_tab.GetCurSel();
  const DWORD topic = tab >= 0 && tab < kPaneCount ? kTopics[tab] : 4008;
  HtmlHelpW(m_hWnd, GetAppContext()->m_strHelpFile, HH_HELP_CONTEXT, topic);
  return TRUE;
}

// Caption buttons are placed right to left from the client's right edge. Each stands 5 pixels left
// of the one before, or 2 within the dock group. Dock top and dock bottom share a column, bottom
// below top. With a client width of 300 and a close button 20 wide, the close button goes to x
// 275.
void CDlgControl::vPlaceButtons() {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  const int H = client.Height();
  const auto place = [](CWnd& w, int x, int y) {
    w.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const int x1 = W - SizeOf(m_btnClose).cx - 5;
  place(m_btnClose, x1, 3);
  const int x2 = x1 - SizeOf(m_btnMinimize).cx - 5;
  place(m_btnMinimize, x2, 5);
  const int x3 = x2 - SizeOf(m_btnDockRight).cx - 5;
  place(m_btnDockRight, x3, 5);
  const int x4 = x3 - SizeOf(m_btnDockTop).cx - 2;
  place(m_btnDockTop, x4, 3);
  place(m_btnDockBottom, x4, SizeOf(m_btnDockTop).cy + 5);
  place(m_btnDockLeft, x4 - SizeOf(m_btnDockLeft).cx - 2, 5);
  // The menu and switch buttons sit 3 pixels above the bottom. The pane area runs from (30, 26) to
  // 3 pixels short of the right edge and 3 pixels above those buttons.
  const int yB = H - SizeOf(m_btnMenu).cy - 3;
  place(m_btnMenu, 3, yB);
  place(m_btnSwitch, W - SizeOf(m_btnSwitch).cx - 2, yB);
  m_stPaneArea.SetWindowPos(nullptr, 30, 26, W - 33, yB - 29, SWP_NOZORDER | SWP_NOACTIVATE);
}

// All panes share the pane area's rectangle. The meeting and boards panes may fail without
// stopping the panel; the tools, tasks and music panes may not. Only the tools pane starts
// visible.
BOOL CDlgControl::bCreatePanes() {
  CRect area;
  m_stPaneArea.GetWindowRect(&area);
  ScreenToClient(&area);
  if (m_dlgMeeting.Create(IDD_MEETING_PANE, this)) m_dlgMeeting.MoveWindow(&area);
  if (!m_wndTools.CreateEx(WS_EX_CLIENTEDGE, globalData.RegisterWindowClass(u"TRTOOLSWND"), u"", WS_CHILD | WS_VISIBLE,
                           area, this, IDC_TOOLS_PANE))
    return FALSE;
  // The panel goes on without the boards pane.
  m_wndBoards.Create(this, area, IDC_BOARDS_PANE);
  const LPCWSTR paneClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
  if (!m_wndTasks.CreateEx(WS_EX_CLIENTEDGE, paneClass, u"", WS_CHILD, area, this, IDC_TASKS_PANE)) return FALSE;
  if (!m_wndMusic.CreateEx(WS_EX_CLIENTEDGE, paneClass, u"", WS_CHILD, area, this, IDC_MUSIC_PANE)) return FALSE;
  return TRUE;
}

// Pane indexes follow the tab order, and any index outside the first four gives the music pane.
CWnd* CDlgControl::Pane(int nPane) {
  switch (nPane) {
    case kMeeting: return &m_dlgMeeting;
    case kTools: return &m_wndTools;
    case kBoards: return &m_wndBoards;
    case kTasks: return &m_wndTasks;
    default: return &m_wndMusic;
  }
}

void CDlgControl::vAdjustLayout() {
  // Before the pane area exists there is nothing to lay out, and panes without a window are
  // skipped.
  if (m_stPaneArea.m_hWnd == nullptr) return;
  CRect area;
  m_stPaneArea.GetWindowRect(&area);
  ScreenToClient(&area);
  for (int i = 0; i < kPaneCount; ++i)
    if (Pane(i)->m_hWnd != nullptr) Pane(i)->MoveWindow(&area, TRUE);
}

// All panes are hidden first, then the chosen one is shown; an index out of range leaves none
// shown.
LRESULT CDlgControl::OnShowPane(WPARAM, LPARAM lParam) {
  for (int i = 0; i < kPaneCount; ++i)
    if (Pane(i)->m_hWnd != nullptr) Pane(i)->ShowWindow(SW_HIDE);
  if (lParam >= 0 && lParam < kPaneCount) {
    CWnd* pane = Pane(static_cast<int>(lParam));
    if (pane->m_hWnd != nullptr) pane->ShowWindow(SW_SHOW);
  }
  return 0;
}

// Runs on each idle pass so the switch follows the control centre's paused state: unchecked with
// "Click to Show" while paused. The text, and with it the layout, changes only when it differs,
// which keeps idle passes cheap.
LRESULT CDlgControl::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  if (m_btnSwitch.m_hWnd == nullptr) return 0;
  const BOOL paused = ControlCenter().m_bPaused;
  m_btnSwitch.SetCheck(paused ? BST_UNCHECKED : BST_CHECKED);
  const CString text = paused ? LangGetText(u"53", u"Click to Show") : LangGetText(u"52", u"Click to Hide");
  CString now;
  m_btnSwitch.GetWindowText(now);
  if (now != text) {
    m_btnSwitch.SetWindowText(text);
    m_btnSwitch.SizeToContent();
    vPlaceButtons();
  }
  return 0;
}

void CDlgControl::OnSize(UINT nType, int cx, int cy) {
  // Without a tray icon to bring it back, a minimised panel stays iconified instead of hiding.
  if (nType != SIZE_MINIMIZED || m_bTrayIcon) CDeskBarDlg::OnSize(nType, cx, cy);
  else CWnd::OnSize(nType, cx, cy);
  // Sizes that arrive before the controls exist only reach the base class.
  if (m_stPaneArea.m_hWnd == nullptr) return;
  vPlaceButtons();
  vAdjustLayout();
  vSetWindowRegion();
  Invalidate();
  UpdateWindow();
}

void CDlgControl::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  lpMMI->ptMinTrackSize.x = kMinWidth;
  lpMMI->ptMinTrackSize.y = kMinHeight;
}

// A press on the panel's free area is posted back as a caption press at the same screen point, so
// the window system drags the bar.
void CDlgControl::OnLButtonDown(UINT, CPoint point) {
  ClientToScreen(&point);
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

BOOL CDlgControl::PreTranslateMessage(MSG* pMsg) {
  // Esc and Enter are dropped before dispatch, so neither reaches the panes' dialogs.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return TRUE;
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      // Mouse and key messages are relayed to both tooltip controls so they can show and hide
      // their tips.
      if (m_toolTip.m_hWnd != nullptr) m_toolTip.RelayEvent(pMsg);
      if (m_toolTipButtons.m_hWnd != nullptr) m_toolTipButtons.RelayEvent(pMsg);
      break;
    default:
      break;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// Without a tray icon to bring it back, the panel iconifies instead of hiding.
void CDlgControl::OnMinimize() { ShowWindow(m_bTrayIcon ? SW_HIDE : SW_MINIMIZE); }

void CDlgControl::OnCloseButton() { SendMessage(WM_CLOSE); }

void CDlgControl::OnSwitch() { ControlCenter().bSwitchMode(); }

void CDlgControl::OnDockTop() { vDockTo(ABE_TOP); }
void CDlgControl::OnDockBottom() { vDockTo(ABE_BOTTOM); }
void CDlgControl::OnDockLeft() { vDockTo(ABE_LEFT); }
void CDlgControl::OnDockRight() { vDockTo(ABE_RIGHT); }

// The bar must not hide while it is being registered: that hides and shows its window, which
// takes the activation away from it for a moment.
void CDlgControl::vDockTo(int nEdge) {
  CAppContext* context = GetAppContext();
  context->m_bAutoHideAllowed = FALSE;
  // The shell registration is done once. Later calls only change the edge.
  if (!m_bDocked) {
    m_bDocked = TRUE;
    AppBarDocking(TRUE);
  }
  context->m_bAutoHideAllowed = TRUE;
  // Docking to the edge already in effect or pending does nothing. Otherwise the edge becomes
  // pending before SetState, so EffectiveState reports it during the change.
  if (EffectiveState() != nEdge) {
    m_nPendingState = nEdge;
    SetState(nEdge);
  }
}

void CDlgControl::OnDestroy() {
  // The hook is removed before the base class's destroy work, so no global input is posted to a
  // window being torn down. The tray icon goes last.
  ClearMessageHook(m_hWnd);
  CDeskBarDlg::OnDestroy();
  vRemoveTrayIcon();
}

LRESULT CDlgControl::OnHookKeyDown(WPARAM wParam, LPARAM lParam) { return ControlCenter().OnHookKeydown(wParam, lParam); }

LRESULT CDlgControl::OnHookMouseMove(WPARAM wParam, LPARAM lParam) {
  return ControlCenter().OnHookMouseMove(wParam, lParam);
}

// Button presses from the hook are taken and ignored.
LRESULT CDlgControl::OnHookButton(WPARAM, LPARAM) { return 0; }

void CDlgControl::vUpdateData() {
  m_dlgMeeting.vUpdateData();
  // The boards pane shows the active lecture's boards.
  if (auto* doc = dynamic_cast<CZurererDoc*>(FOGetActiveDocument()))
    m_wndBoards.GetBoardList().SetPageManager(doc->m_pDataManager);
  // Music and tasks are refreshed only once their windows exist.
  if (m_wndMusic.m_hWnd != nullptr) m_wndMusic.vUpdateData();
  if (m_wndTasks.m_hWnd != nullptr) m_wndTasks.vUpdateList();
}

// Drops each pane's hold on the current lecture's boards and records.
void CDlgControl::vReleaseLecture() {
  m_wndBoards.vReleaseBoards();
  m_wndMusic.vReleaseRecords();
  m_wndTasks.vReleaseRecords();
}

// Only the meeting and tools panes save data here.
void CDlgControl::SaveData() {
  m_dlgMeeting.SaveData();
  m_wndTools.SaveData();
}

// Closing the panel ends the program once the lecture is safe: a named lecture is saved, an unnamed
// modified one is offered for saving, and a failed save keeps the program running. The window stays
// until the program's exit takes it down after the message loop.
void CDlgControl::OnClose() {
  // vCloseDeskBar comes first. If the save fails, the program keeps running and hiding is allowed
  // again below.
  vCloseDeskBar();
  if (!TheApp().bSaveCurrentDocument()) {
    // The program goes on: the bar may hide again.
    GetAppContext()->m_bAutoHideAllowed = TRUE;
    return;
  }
  // The tray icon is removed before the quit message, so it does not outlive the program.
  vRemoveTrayIcon();
  PostQuitMessage(0);
}


// The sheet is modal, so the pages on the stack live as long as it does.
void CDlgControl::OnOptionsSet() {
  CPropertySheet sheet(LangLoadString(IDS_OPTIONS_SET), this);
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  sheet.AddPage(&general);
  sheet.AddPage(&hotKeys);
  sheet.DoModal();
}

LRESULT CDlgControl::OnFindInstance(WPARAM, LPARAM) { return kFindInstanceMessageId; }

// The handed-over path is taken at once and opened later from a posted message. The sender gets
// its answer right away: 1 when there was a path, 0 when it was empty.
LRESULT CDlgControl::OnOpenHandedOver(WPARAM, LPARAM) {
  const std::u16string path = zurerer::services::HandedOverPath();
  if (path.empty()) return 0;
  m_strHandedOver = path.c_str();
  PostMessage(WM_OPEN_TAKEN_OVER);
  return 1;
}

LRESULT CDlgControl::OnOpenTakenOver(WPARAM, LPARAM) {
  // The path is copied and the member emptied before opening, so a new hand-over during the open
  // starts clean.
  const CString path = m_strHandedOver;
  m_strHandedOver.Empty();
  TheApp().bOpenHandedOver(path);
  return 0;
}

// The panel deletes itself once its window is gone. It must therefore be made with new and not
// used after destruction.
void CDlgControl::PostNcDestroy() { delete this; }

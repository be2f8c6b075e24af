// The control panel, the program's visible main window: a caption, a row of image buttons (close,
// minimise, the four dock buttons), the Menu and Switch buttons at the bottom, the vertical tab
// strip of the five panes (meeting, tools, boards, tasks, music) and the pane area in which one
// pane shows at a time. It receives the global input of the hot keys and hands it to the control
// centre, answers a second start of the program (shows itself, opens the lecture handed over),
// carries out Options and Exit, and its closing saves the lecture and ends the program. The panes
// not built yet are placeholders; the panel fills the panes from the document after New and Open
// and takes their settings back before a save.
#pragma once

#include <array>
#include <memory>

#include "app/CNoBorderButton.h"
#include "app/CPanelToolTipCtrl.h"
#include "app/CSkinTab.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CMenu.h"
#include "platform/services/Shell.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/controls/CStatic.h"
#include "kit/CBCGPButton.h"
#include "kit/CBCGPToolTipCtrl.h"
#include "tools/CBeginMeeting.h"
#include "tools/CDeskBarDlg.h"
#include "tools/CMusicWnd.h"
#include "tools/CNavPaneTab.h"
#include "tools/CTasksWnd.h"
#include "tools/CToolsWnd.h"

class CInfoWnd;

class CDlgControl : public CDeskBarDlg {
 public:
  static constexpr int kMinWidth = 270;
  static constexpr int kMinHeight = 454;
  static constexpr int kPaneCount = 5;
  static constexpr UINT kTrayIconId = 112;
  static constexpr UINT WM_TRAY_NOTIFY = WM_USER + 110;
  // The command numbers of the language items a menu may carry.
  static constexpr UINT kFirstLanguageCommand = 50000;
  static constexpr UINT kLastLanguageCommand = 50049;
  // Set once at the start when the option asks for it: the new-version check a minute later.
  static constexpr UINT_PTR kUpdateCheckTimer = 2;
  static constexpr UINT kUpdateCheckDelay = 60000;
  enum Pane { kMeeting, kTools, kBoards, kTasks, kMusic };

  CDlgControl();
  ~CDlgControl() override;

  // Creates the panel's window, its controls and panes; FALSE when it cannot be made.
  BOOL bCreate();
  // Fills the panes from the active lecture.
  void vUpdateData();
  // The panes let go of the lecture's records, which are about to be deleted (New, Open).
  void vReleaseLecture();
  // Copies the panes' settings into the lecture and the options.
  void SaveData();
  // Moves every pane that has a window to the pane area.
  void vAdjustLayout();
  // The program's version as the update information names it: "V" and the first three pieces of
  // the product version ("1, 5, 25, 0" gives "V1.5.25"); fewer pieces give a shorter text.
  static CString VersionText(const CString& strProductVersion);
  // Where the update information is looked for: the installation's "UpdateUrl" setting (the web
  // server) with "product/updatecn.ini"; empty when the setting is empty (no check).
  static CString UpdateInfoAddress();

  // Esc and Enter never close the panel.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Commands the panel does not handle itself (New, Open, Save As, Exit, the recent files) go on
  // to the lecture's frame, which hands them to the drawing view, the lecture and the program.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The pane windows in tab order (meeting, tools, boards, tasks, music).
  CWnd* Pane(int nPane);

  CStatic m_stCaption;
  CNoBorderButton m_btnIcon;
  CNoBorderButton m_btnMinimize;
  CBCGPButton m_btnMenu;
  CBCGPButton m_btnSwitch;
  CNoBorderButton m_btnClose;
  CNoBorderButton m_btnIntroduce;
  CNoBorderButton m_btnDockTop;
  CNoBorderButton m_btnDockBottom;
  CNoBorderButton m_btnDockLeft;
  CNoBorderButton m_btnDockRight;
  CStatic m_stPaneArea;
  CBeginMeeting m_dlgMeeting;
  CToolsWnd m_wndTools;
  CNavPaneTab m_wndBoards;
  CTasksWnd m_wndTasks;
  CMusicWnd m_wndMusic;
  // Tips of Switch, Menu, introduce and the five tabs (labelled, with an icon), and of the
  // buttons of the top row.
  CPanelToolTipCtrl m_toolTip;
  CBCGPToolTipCtrl m_toolTipButtons;
  CSkinTab m_tab;
  // Popup 0 the File menu of the Menu button, popup 1 the tray icon's menu.
  CMenu m_menu;
  NOTIFYICONDATAW m_nid{};
  // The intro window, made at the first "introduce" click and kept until the panel goes.
  std::unique_ptr<CInfoWnd> m_pInfoWnd;
  // FALSE where the desktop has no notification area: Minimize then iconifies the panel.
  BOOL m_bTrayIcon = FALSE;

 protected:
  void PostNcDestroy() override;
  void OnClose();
  // "Options": the modal options sheet with the general and the hot-key page.
  void OnOptionsSet();
  void OnMinimize();
  void OnCloseButton();
  void OnSwitch();
  // The dock buttons: docking is switched on when it is off, and the bar goes to the button's edge.
  void OnDockTop();
  void OnDockBottom();
  void OnDockLeft();
  void OnDockRight();
  // The File menu opens above the Menu button, or at the top of the screen when there is no room.
  void OnMenuButton();
  // A menu about to open: each item is enabled, checked and named by the handler its command
  // reaches; an item whose command nobody handles is greyed.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // A language item of the panel's menu: an item not checked yet selects its language file, and
  // the panel's menu takes the language's texts.
  void OnLanguage(UINT nID);
  // Tray icon input: a left click brings the panel back, a right click opens the tray menu.
  LRESULT OnTaskBarN(WPARAM wParam, LPARAM lParam);
  void OnAppAbout();
  void OnHelpContents();
  // The tray icon's input through OnTaskBarN, whose failures are reported.
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  // "introduce": the intro window over the whole screen.
  void OnIntroduce();
  // Timer 2 starts the new-version check once; other timers are the desk bar's.
  void OnTimer(UINT_PTR nIDEvent);
  // A different version is out: a notice with a link to its page.
  LRESULT OnNewVersion(WPARAM wParam, LPARAM lParam);
  // F1: the help topic of the current tab.
  BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  // A second start asks whether this is the running panel: the answer is the message's own id.
  LRESULT OnFindInstance(WPARAM wParam, LPARAM lParam);
  // A second start hands over a lecture: the path is taken now and opened once the second start
  // has been answered.
  LRESULT OnOpenHandedOver(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenTakenOver(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  // Global input: key-downs and mouse moves go to the control centre; button messages do nothing.
  LRESULT OnHookKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookButton(WPARAM wParam, LPARAM lParam);
  // The tab strip chose a pane: that one shows, the others hide; an unknown number hides all.
  LRESULT OnShowPane(WPARAM wParam, LPARAM lParam);
  // The Switch button shows the control centre's pause state.
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT nType, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  // A press on a free point of the panel drags it.
  void OnLButtonDown(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  void vInitControls();
  // The panel's menus in the current language, and the images the kit shows beside their commands.
  void vLoadMenus();
  void vStartUpdateCheckTimer();
  void vCheckNewVersion();
  BOOL bCreatePanes();
  // Places the buttons that follow the panel's size: the right-hand top row, Menu and Switch.
  void vPlaceButtons();
  void vAddTrayIcon();
  void vRemoveTrayIcon();
  void vDockTo(int nEdge);
  void vCreateToolTips();
  // The program's look rounds the panel's corners.
  void vSetWindowRegion();

  CFont m_fontCaption;
  CString m_strHandedOver;
};

// The one control panel of the process, or NULL while there is none.
CDlgControl*& ControlPanel();

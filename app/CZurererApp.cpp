#include "app/CZurererApp.h"

#include <filesystem>

#include "app/CAppContext.h"
#include "app/CMainFrame.h"
#include "app/CTRVisualManager.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/CrashHandlers.h"
#include "app/ExceptionReport.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/AfxWinConstants.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPToolTipCtrl.h"
#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Threads.h"
#include "platform/base/WideString.h"
#include "platform/services/SingleInstance.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

BEGIN_MESSAGE_MAP(CZurererApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_THREAD_MESSAGE(CZurererApp::kRefreshPage, OnRefreshPage)
  ON_THREAD_MESSAGE(CZurererApp::kInvalidatePageFirst, OnInvalidatePageRect)
  ON_THREAD_MESSAGE(CZurererApp::kInvalidatePageFirst + 1, OnInvalidatePageRect)
  ON_THREAD_MESSAGE(CZurererApp::kInvalidatePageFirst + 2, OnInvalidatePageRect)
  ON_THREAD_MESSAGE(CZurererApp::kInvalidatePageLast, OnInvalidatePageRect)
END_MESSAGE_MAP()

namespace {

// The drawing view of the main frame, when there is one.
CFODrawView* ActiveDrawView(const CWnd* mainWnd) {
  if (mainWnd == nullptr || mainWnd->m_hWnd == nullptr) return nullptr;
  return dynamic_cast<CFODrawView*>(FOGetActiveView());
}

// A second start may run in another folder than the first: a relative path is made absolute here.
CString AbsoluteLecturePath(const CString& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path.ToUtf8()), error);
  return error ? path : CString(zurerer::FromUtf8(absolute.string()).c_str());
}

}  // namespace

CZurererApp::CZurererApp() : CWinApp(u"Zurerer") {}

// Never destroyed: at process exit the window system it would close its frame through is gone.
CZurererApp& TheApp() {
  static CZurererApp* app = new CZurererApp;
  return *app;
}

CZurererDoc* CZurererApp::GetDocument() const {
  CSingleDocTemplate* lectures = LectureTemplate();
  return lectures ? static_cast<CZurererDoc*>(lectures->GetOnlyDocument()) : nullptr;
}

BOOL CZurererApp::InitInstance() {
  zurerer::InstallCrashHandlers();
  LangInit(50000, 50000, u"Language", nullptr);
  FOLoadGlobalResources();
  AfxEnableControlContainer();
  Enable3dControlsStatic();
  SetRegistryKey(u"Zurerer");
  SetRegistryBase(u"Settings");
  LoadStdProfileSettings(4);

  // The kit: its context menus, keyboard and tooltips, every kind of tooltip with the kit's own
  // control and the kit's defaults but for the visual manager's look.
  InitContextMenuManager();
  InitKeyboardManager();
  InitTooltipManager();
  CBCGPToolTipParams tips;
  tips.m_bBallonTooltip = FALSE;
  tips.m_bDrawIcon = TRUE;
  tips.m_bDrawDescription = TRUE;
  tips.m_nMaxDescrWidth = 200;
  tips.m_bRoundedCorners = FALSE;
  tips.m_bBoldLabel = TRUE;
  tips.m_bDrawSeparator = TRUE;
  tips.m_bVislManagerTheme = TRUE;
  GetTooltipManager()->SetTooltipParams(BCGP_TOOLTIP_TYPE_ALL, RUNTIME_CLASS(CBCGPToolTipCtrl), &tips);
  // The kit paints every window in the program's look.
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CTRVisualManager));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);

  // Another run of this user holds the lock: it is asked to show its panel and take the lecture,
  // and this one ends without touching the options. A lock that is not the user's own (someone
  // else's file where the user's should be) ends the start only when a run of this user answers
  // there; otherwise nobody else may keep the user from starting, and the program runs without
  // the lock.
  m_hMutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
  const DWORD mutexError = GetLastError();
  if (mutexError == ERROR_ALREADY_EXISTS) {
    bHandOver(cmdInfo);
    return FALSE;
  }
  if (mutexError == ERROR_ACCESS_DENIED && bHandOver(cmdInfo)) return FALSE;

  if (!GetAppContext()->bInitialize()) return FALSE;
  zurerer::OpenCrashLog();

  auto* lectures = new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc), RUNTIME_CLASS(CMainFrame),
                                       RUNTIME_CLASS(CZurererView));
  AddDocTemplate(lectures);
  EnableShellOpen();
  RegisterShellFileTypes(TRUE);

  // The lecture named on the command line, else the default lecture when there is one, else a new
  // one. The frame stays hidden: it shows only while drawing.
  if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) {
    const CString defaultLecture(zurerer::ProgramFileToRead(u"Default.trv"));
    if (zurerer::IsExistingFile(defaultLecture)) {
      cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
      cmdInfo.m_strFileName = defaultLecture;
    }
  }
  const BOOL opening = cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen;
  if (!lectures->OpenDocumentFile(opening ? static_cast<LPCWSTR>(cmdInfo.m_strFileName) : nullptr, FALSE))
    return FALSE;

  auto* panel = new CDlgControl;
  if (!panel->bCreate()) {
    delete panel;
    return FALSE;
  }
  ControlPanel() = panel;
  ControlCenter().bInit();
  panel->vUpdateData();
  // From now on a second start finds this one. Without the channel the program still runs; a
  // second start then ends without reaching it.
  zurerer::services::StartInstanceChannel();
  m_bStarted = TRUE;
  return TRUE;
}

BOOL CZurererApp::bHandOver(const CCommandLineInfo& cmdInfo) {
  zurerer::services::InstanceChannel channel;
  if (!channel.Connect() || !channel.FindWindow(kFindInstanceMessage, 200)) return FALSE;
  channel.Send(WM_COMMAND, ID_SHOW_WINDOW, nullptr, nullptr);
  channel.BringToFront();
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
    channel.Send(WM_OPEN_HANDED_OVER, 0, AbsoluteLecturePath(cmdInfo.m_strFileName), nullptr);
  return TRUE;
}

int CZurererApp::ExitInstance() {
  if (m_bStarted) {
    ControlCenter().vEnd();
    // Closing the panel ends the message loop and leaves its window for here.
    if (CDlgControl* panel = ControlPanel()) {
      ControlPanel() = nullptr;
      panel->DestroyWindow();
    }
    GetAppContext()->bUninitialize();
  }
  zurerer::services::StopInstanceChannel();
  if (m_hMutex) CloseHandle(m_hMutex);
  m_hMutex = nullptr;
  CloseAllDocuments(TRUE);
  // After the frame and its view are gone, which the kit's look still paints.
  BCGCBProCleanUp();
  return CWinApp::ExitInstance();
}

// The panel is not the framework's main window, so its buttons' and panes' update handlers are
// run from here.
BOOL CZurererApp::OnIdle(LONG lCount) {
  if (CDlgControl* panel = ControlPanel(); panel && panel->m_hWnd) {
    panel->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    panel->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
  return CWinApp::OnIdle(lCount);
}

BOOL CZurererApp::bSaveCurrentDocument() {
  CZurererDoc* doc = GetDocument();
  if (doc == nullptr) return TRUE;
  if (CDlgControl* panel = ControlPanel()) panel->SaveData();
  if (!doc->bSaveIfNamed()) return FALSE;
  if (!doc->SaveModified()) return FALSE;
  // Saved, or the user let the changes go: the steps that follow do not ask again.
  doc->SetModifiedFlag(FALSE);
  return TRUE;
}

CSingleDocTemplate* CZurererApp::LectureTemplate() const {
  return static_cast<CSingleDocTemplate*>(GetDocTemplate(0));
}

void CZurererApp::OnFileNew() {
  if (!LectureTemplate() || !bSaveCurrentDocument()) return;
  LectureTemplate()->OpenDocumentFile(nullptr, FALSE);
}

// The lecture is chosen first: cancelling the dialog leaves the current one as it was, changes and
// all.
void CZurererApp::OnFileOpen() {
  if (!LectureTemplate()) return;
  CString path;
  if (!DoPromptFileName(path, 0, OFN_FILEMUSTEXIST, TRUE, LectureTemplate())) return;
  if (!bSaveCurrentDocument()) return;
  OpenDocumentFile(path);
}

CDocument* CZurererApp::OpenDocumentFile(LPCWSTR lpszFileName) {
  CSingleDocTemplate* lectures = LectureTemplate();
  return lectures ? lectures->OpenDocumentFile(lpszFileName, FALSE) : nullptr;
}

BOOL CZurererApp::bOpenHandedOver(const CString& path) {
  if (!LectureTemplate() || path.IsEmpty()) return FALSE;
  if (!bSaveCurrentDocument()) return FALSE;
  if (!LectureTemplate()->OpenDocumentFile(path, FALSE)) return FALSE;
  if (CDlgControl* panel = ControlPanel()) panel->vUpdateData();
  return TRUE;
}

void CZurererApp::OnAppExit() {
  // A lecture that could not be saved keeps the program running.
  if (!bSaveCurrentDocument()) return;
  if (CDlgControl* panel = ControlPanel()) {
    ControlPanel() = nullptr;
    panel->DestroyWindow();
  }
  if (m_pMainWnd && m_pMainWnd->m_hWnd) {
    CWinApp::OnAppExit();
  } else {
    PostQuitMessage(0);
  }
}

void CZurererApp::OnRefreshPage(WPARAM, LPARAM) {
  CFODrawView* view = ActiveDrawView(m_pMainWnd);
  if (view == nullptr) return;
  if (CFODataModel* board = view->GetCurrentModel()) board->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
}

void CZurererApp::OnInvalidatePageRect(WPARAM wParam, LPARAM lParam) {
  CFODrawView* view = ActiveDrawView(m_pMainWnd);
  if (view == nullptr) return;
  const UINT_PTR high = static_cast<UINT_PTR>(lParam);
  CRect rect(LOWORD(wParam), HIWORD(wParam), LOWORD(high), HIWORD(high));
  view->LogicalToDeviceRect(&rect);
  view->InvalidateDeviceRect(rect, TRUE, TRUE);
}

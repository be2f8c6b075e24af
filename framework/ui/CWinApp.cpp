/*
 * Implements the application object and the framework's global helpers. A single static pointer,
 * set by the CWinApp constructor and cleared by its destructor, lets AfxGetApp, AfxGetMainWnd,
 * AfxGetAppName and AfxMessageBox reach the application from anywhere. AfxWinMain drives the life
 * cycle: InitInstance, then Run, or ExitInstance after destroying any main window when
 * InitInstance fails. Profile settings map each section to a registry key under HKEY_CURRENT_USER
 * built from the registry key and profile name; the key is opened and closed within each call. The
 * application owns its document templates and recent-file list, and routes the New, Open,
 * recent-file and Exit commands through them and the main window.
 */
#include "framework/ui/CWinApp.h"

#include <algorithm>

#include "framework/core/CException.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/AfxStrings.h"
#include "platform/base/WideString.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "platform/resource/Resources.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// A function-local static, so the pointer is initialised before any global CWinApp constructor
// assigns it. It is returned by reference so the constructor and destructor can set and clear it.
CWinApp*& AppInstance() {
  static CWinApp* app = nullptr;
  return app;
}

// Exception report hook. It prefers the exception's own message, then the string for nMessageID,
// then the internal-failure string. An nType of 0 becomes MB_ICONEXCLAMATION.
int AppReportException(const CException& e, UINT nType, UINT nMessageID) {
  WCHAR text[512] = {0};
  CString message;
  if (e.GetErrorMessage(text, 512) && text[0])
    message = text;
  else
    message = AfxLoadFrameworkString(nMessageID ? nMessageID : AFX_IDP_INTERNAL_FAILURE);
  // Covers a message ID whose string loads as empty.
  if (message.IsEmpty()) message = AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE);
  return AfxMessageBox(message, nType ? nType : MB_ICONEXCLAMATION);
}

// Opens HKCU\Software\<key>\<app>\<section>, creating it for writes.
HKEY AppSectionKey(CWinApp* app, LPCWSTR section, bool create) {
  // With no registry key set, or no section, there is no store, and callers fall back to defaults
  // or failure. Example: key "K", profile "P" and section "S" give Software\K\P\S.
  if (!app->m_pszRegistryKey || !section) return nullptr;
  CString path;
  path.Format(u"Software\\%s\\%s\\%s", app->m_pszRegistryKey, app->m_pszProfileName, section);
  HKEY key = nullptr;
  // Writes create the whole path as needed with full access; reads only open an existing key
  // read-only, so a missing key reads as defaults. The caller must RegCloseKey the returned key.
  LSTATUS status = create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                              nullptr)
                          : ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
  return status == ERROR_SUCCESS ? key : nullptr;
}

// The program name without folder or extension; it is the last fallback for the application name.
CString AppExecutableName() {
  WCHAR path[1024] = {0};
  DWORD n = ::GetModuleFileNameW(nullptr, path, 1024);
  CString name(path, static_cast<int>(n));
  // Splits at the last '/', so /opt/app/tool.bin becomes tool.bin and then tool.
  int slash = name.ReverseFind(u'/');
  if (slash >= 0) name = name.Mid(slash + 1);
  int dot = name.ReverseFind(u'.');
  // dot > 0 keeps a name that starts with its only dot, such as ".cfg", whole instead of emptying
  // it.
  if (dot > 0) name = name.Left(dot);
  return name;
}

}  // namespace

// All sixteen recent-file IDs go to one handler that receives the ID. Only the first ID is routed
// to the update handler, which passes the query to the recent-file list.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

void AfxInstallExceptionReport() { zurerer::SetExceptionReportHook(&AppReportException); }

CWinApp* AfxGetApp() { return AppInstance(); }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetMainWnd() : nullptr;
}

// Without an application, the fallback is kept in a static so the returned pointer stays valid
// after return; it is reloaded on each call.
LPCWSTR AfxGetAppName() {
  if (CWinApp* app = AfxGetApp()) return app->m_pszAppName;
  static CString fallback;
  fallback = AfxLoadFrameworkString(AFX_IDS_APP_TITLE);
  if (fallback.IsEmpty()) fallback = AppExecutableName();
  return fallback;
}

// The executable's own module handle; resources are looked up in that same module.
HINSTANCE AfxGetInstanceHandle() { return reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr)); }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

namespace {

// A box belongs over the window the user works in: the active one (a dialog over the main window,
// which then waits too), else the main window.
HWND AfxMessageBoxOwner() {
  // The active window owns the box only if it is visible and enabled; otherwise the main window
  // does, if it still has a live window, else no owner.
  HWND active = ::GetActiveWindow();
  if (active && ::IsWindowVisible(active) && ::IsWindowEnabled(active)) return active;
  CWnd* main = AfxGetMainWnd();
  return main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
}

}  // namespace

// With an application, its overridable DoMessageBox chooses icons and caption. Without one, a
// plain box is captioned with the fallback application name.
int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return ::MessageBoxW(AfxMessageBoxOwner(), lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text = AfxLoadFrameworkString(nIDPrompt);
  // The default nIDHelp of UINT(-1) means the prompt ID doubles as the help ID.
  return AfxMessageBox(text, nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  // No CWinApp object was constructed, so there is nothing to run.
  if (!app) return -1;
  if (!app->InitInstance()) {
    // A main window made before the failure is destroyed first, so ExitInstance runs without it.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

CWinApp::CWinApp(LPCWSTR lpszAppName) {
  // Registers this object as the application; a later CWinApp construction would replace it.
  AppInstance() = this;
  m_strAppName = lpszAppName ? CString(lpszAppName) : CString();
  // The name falls back to the framework's title string, then to the executable's name.
  if (m_strAppName.IsEmpty()) m_strAppName = AfxLoadFrameworkString(AFX_IDS_APP_TITLE);
  if (m_strAppName.IsEmpty()) m_strAppName = AppExecutableName();
  // Both pointers point into m_strAppName, so they stay valid only while that string is not
  // reassigned.
  m_pszAppName = m_strAppName;
  m_pszProfileName = m_strAppName;
  m_hInstance = AfxGetInstanceHandle();
  AfxInstallExceptionReport();
}

CWinApp::~CWinApp() {
  // Templates are destroyed here, while the global pointer still refers to this application.
  m_templates.clear();
  // Clears the global only if it still refers to this object, so another application's
  // registration is kept.
  if (AppInstance() == this) AppInstance() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() {
  // Saves the recent-file list before the thread's exit code is returned.
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
  // At count 0 the thread's idle command update runs, and TRUE asks Run for more idle calls with
  // higher counts.
  if (lCount <= 0) {
    CWinThread::OnIdle(lCount);
    return TRUE;
  }
  return CWinThread::OnIdle(lCount);
}

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey ? CString(lpszRegistryKey) : CString();
  // An empty or null key disables the store: m_pszRegistryKey becomes null, which AppSectionKey
  // checks.
  m_pszRegistryKey = m_strRegistryKey.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strRegistryKey);
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
  HKEY key = AppSectionKey(this, lpszSection, false);
  if (!key) return static_cast<UINT>(nDefault);
  DWORD value = 0, type = 0, size = sizeof(value);
  LSTATUS status = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  ::RegCloseKey(key);
  // The stored value is used only when it is a 4-byte REG_DWORD. A missing entry or a wrong type
  // gives the default cast to UINT, so a default of -1 returns 0xFFFFFFFF.
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) ? value : static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
  HKEY key = AppSectionKey(this, lpszSection, true);
  if (!key) return FALSE;
  // Negative values are stored as their bit pattern: -1 is written as 0xFFFFFFFF.
  DWORD value = static_cast<DWORD>(nValue);
  LSTATUS status = ::RegSetValueExW(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
  CString fallback = lpszDefault ? CString(lpszDefault) : CString();
  HKEY key = AppSectionKey(this, lpszSection, false);
  if (!key) return fallback;
  DWORD type = 0, size = 0;
  // The first query fetches only the type and byte size; the data comes in a second query.
  LSTATUS status = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size);
  // Starting from the fallback means a missing entry, a non-REG_SZ value or a failed read all
  // return the default.
  CString result = fallback;
  if (status == ERROR_SUCCESS && type == REG_SZ) {
    // Adds one character beyond the reported size as room for a terminator. Example: 10 bytes give
    // 5 + 1 = 6 characters, a 12-byte buffer.
    std::u16string text(size / sizeof(WCHAR) + 1, u'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    if (::RegQueryValueExW(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &got) ==
        ERROR_SUCCESS) {
      // Trims to the bytes actually read, then drops trailing NULs, so 6 bytes holding "ab" and a
      // NUL become "ab".
      text.resize(got / sizeof(WCHAR));
      while (!text.empty() && text.back() == u'\0') text.pop_back();
      result = CString(text);
    }
  }
  ::RegCloseKey(key);
  return result;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
  HKEY key = AppSectionKey(this, lpszSection, true);
  if (!key) return FALSE;
  LSTATUS status;
  if (!lpszValue) {
    status = ::RegDeleteValueW(key, lpszEntry);
    // Deleting an entry that does not exist counts as success.
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    // The byte count includes the terminating NUL: "abc" writes (3 + 1) * 2 = 8 bytes.
    DWORD bytes = static_cast<DWORD>((_tcslen(lpszValue) + 1) * sizeof(WCHAR));
    status = ::RegSetValueExW(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), bytes);
  }
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  // Outputs are cleared first, so any failure below leaves them null and 0.
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  HKEY key = AppSectionKey(this, lpszSection, false);
  if (!key) return FALSE;
  DWORD type = 0, size = 0;
  BOOL ok = FALSE;
  if (::RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
    // A zero-length value still gets a one-byte allocation, so success returns a non-null pointer
    // with *pBytes set to 0.
    auto* data = new BYTE[size ? size : 1];
    // The second query sets size to the bytes actually written, which becomes *pBytes.
    if (::RegQueryValueExW(key, lpszEntry, nullptr, &type, data, &size) == ERROR_SUCCESS) {
      *ppData = data;
      *pBytes = size;
      ok = TRUE;
    } else {
      // On failure the buffer is freed here; ownership passes to the caller only on success.
      delete[] data;
    }
  }
  ::RegCloseKey(key);
  return ok;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  HKEY key = AppSectionKey(this, lpszSection, true);
  if (!key) return FALSE;
  LSTATUS status = ::RegSetValueExW(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // A second call replaces the earlier list. An nMaxMRU of 0 leaves no list, so the recent-file
  // commands are disabled and AddToRecentFileList does nothing.
  m_recentFiles.reset();
  m_pRecentFileList = nullptr;
  if (nMaxMRU == 0) return;
  // The count is capped at 16 to match the ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 command range,
  // so 20 becomes 16. Entries live in the "Recent File List" section, under names built from the
  // File%d pattern.
  m_recentFiles = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, u"Recent File List", u"File%d", static_cast<int>(std::min(nMaxMRU, 16u)));
  m_pRecentFileList = m_recentFiles.get();
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  // The application takes ownership and frees the template with itself; null is ignored.
  if (pTemplate) m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const {
  // An out-of-range index gives null rather than failing.
  return nIndex >= 0 && nIndex < GetDocTemplateCount() ? m_templates[static_cast<size_t>(nIndex)].get() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName) {
  // Only the first template opens files here; with no templates the result is null.
  CDocTemplate* tmpl = GetDocTemplate(0);
  return tmpl ? tmpl->OpenDocumentFile(lpszFileName, TRUE) : nullptr;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate) {
  // The types of the given template (or of every template), then all files; the first type's
  // extension is the one a saved name gets when it has none.
  CString filter;
  CString defExt;
  // Skips a template that lacks either a filter name or an extension. Example: name "Text (*.txt)"
  // and extension ".txt" add "Text (*.txt)|*.txt|", and, if first, make "txt" the default
  // extension.
  auto addType = [&](const CDocTemplate* tmpl) {
    CString name;
    CString ext;
    if (!tmpl->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !tmpl->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
      return;
    filter += name + u"|*" + ext + u"|";
    if (defExt.IsEmpty()) defExt = ext.Left(1) == u"." ? ext.Mid(1) : ext;
  };
  if (pTemplate) {
    addType(pTemplate);
  } else {
    for (const auto& tmpl : m_templates) addType(tmpl.get());
  }
  // The final "||" ends the filter list.
  filter += u"All Files (*.*)|*.*||";
  // OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT are always added to the caller's flags; the incoming
  // fileName seeds the dialog.
  CFileDialog dlg(bOpenFileDialog, defExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(defExt), fileName,
                  lFlags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, nullptr);
  CString title;
  // title must outlive DoModal, because lpstrTitle points into it.
  if (nIDSTitle && title.LoadString(nIDSTitle)) dlg.m_ofn.lpstrTitle = title;
  // Cancel leaves fileName unchanged.
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return TRUE;
}

BOOL CWinApp::SaveAllModified() {
  // Stops at the first template whose documents refuse to save, so later templates are not asked.
  for (auto& tmpl : m_templates)
    if (!tmpl->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (auto& tmpl : m_templates) tmpl->CloseAllDocuments(bEndSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (size_t i = 0; i < m_arguments.size(); ++i) {
    const CString& arg = m_arguments[i];
    // A lone "-" is not a flag. "-p" passes "p" with the flag set, and the last argument is marked
    // as last.
    BOOL flag = arg.GetLength() > 1 && arg[0] == u'-';
    rCmdInfo.ParseParam(flag ? static_cast<LPCWSTR>(arg) + 1 : static_cast<LPCWSTR>(arg), flag,
                        i + 1 == m_arguments.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // A handler in the command route gets ID_FILE_NEW first; OnFileNew runs only when none takes
      // it. Success means a main window now exists.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
      // Other shell commands are not carried out here and report success.
      return TRUE;
  }
}

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT) {
  // Adds an icon only when the icon bits (0xF0) are empty. OK and OK-Cancel boxes get the
  // exclamation icon, the Yes-No kinds the question icon; for example, MB_YESNO becomes MB_YESNO |
  // MB_ICONQUESTION.
  if ((nType & 0xF0) == 0) {
    switch (nType & 0xF) {
      case MB_OK:
      case MB_OKCANCEL:
        nType |= MB_ICONEXCLAMATION;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        nType |= MB_ICONQUESTION;
        break;
      default:
        break;
    }
  }
  return ::MessageBoxW(AfxMessageBoxOwner(), lpszPrompt, m_pszAppName, nType);
}

void CWinApp::DoWaitCursor(int nCode) {
  // Counts nested begin (+1) and end (-1) calls and never goes below 0. Example: +1, +1, -1 leaves
  // 1, so the wait cursor stays; an extra -1 at 0 stays at 0.
  m_nWaitCursorCount = std::max(m_nWaitCursorCount + nCode, 0);
  ::SetCursor(::LoadCursorW(nullptr, m_nWaitCursorCount > 0 ? IDC_WAIT : IDC_ARROW));
}

void CWinApp::OnFileNew() {
  CDocTemplate* tmpl = GetDocTemplate(0);
  if (tmpl) tmpl->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnFileOpen() {
  CString name;
  // No dialog title and no extra flags; every template's file types are offered.
  if (!DoPromptFileName(name, 0, 0, TRUE, nullptr)) return;
  OpenDocumentFile(name);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return FALSE;
  // For IDs in the range the difference is 0 to 15. An ID below the range wraps as an unsigned
  // value and casts to a negative int, which the next check rejects.
  int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetCount()) return FALSE;
  CString path = (*m_pRecentFileList)[index];
  // A recent file that no longer opens leaves the list.
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
  // An entry that was looked up counts as handled, even when opening it failed.
  return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (m_pRecentFileList)
    m_pRecentFileList->UpdateMenu(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

void CWinApp::OnAppExit() {
  // Sends WM_CLOSE rather than destroying the window, so the main window's own close handling
  // decides whether the program ends.
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

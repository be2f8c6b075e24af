// The application: start and end, the message loop, profile settings over the registry store, the
// recent-file list, document templates and the framework's message boxes.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/CString.h"
#include "framework/ui/CCommandLineInfo.h"
#include "framework/ui/CWinThread.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CCmdUI;

// Programs call it in InitInstance to host embedded controls of other programs; there are none to
// host here, so it does nothing.
inline void AfxEnableControlContainer() {}

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCWSTR m_pszAppName = nullptr;
  LPCWSTR m_pszRegistryKey = nullptr;
  LPCWSTR m_pszProfileName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  std::vector<CString> m_arguments;  // the command line after the program name
  CRecentFileList* m_pRecentFileList = nullptr;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;

  // Asks for the 3-D look of dialog controls, which they always have: does nothing, answers TRUE.
  BOOL Enable3dControlsStatic() { return TRUE; }

  // Profile settings: HKEY_CURRENT_USER\Software\<registry key>\<application>\<section>. Without a
  // registry key there is no store: reads give the default and writes fail.
  void SetRegistryKey(LPCWSTR lpszRegistryKey);
  UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
  CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
  // A NULL value removes the entry.
  BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
  // *ppData is made with new[] and freed by the caller with delete[].
  BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);

  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  virtual void AddToRecentFileList(LPCWSTR lpszPathName);

  void AddDocTemplate(CDocTemplate* pTemplate);
  int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
  CDocTemplate* GetDocTemplate(int nIndex) const;
  virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
  // Asks for a file name; the file dialogs come with the common dialogs, so the base answers "no
  // name" (FALSE) and programs and tests override it.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  void EnableShellOpen() {}
  // Registers each template's file type for the user: a MIME type for its extension and a desktop
  // entry that opens such files with this program.
  void RegisterShellFileTypes(BOOL bCompat = FALSE);

  virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  virtual void DoWaitCursor(int nCode);

  // Standard commands.
  void OnFileNew();
  void OnFileOpen();
  BOOL OnOpenRecentFile(UINT nID);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  void OnAppExit();

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<CRecentFileList> m_recentFiles;
  CString m_strAppName;
  CString m_strRegistryKey;
  int m_nWaitCursorCount = 0;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCWSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
// Makes framework exceptions report themselves in the framework's message box.
void AfxInstallExceptionReport();
// The program's start: InitInstance, then Run, or ExitInstance when InitInstance fails.
int AfxWinMain();

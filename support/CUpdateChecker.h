// The new-version check: downloads the update-information file (an INI file), compares the
// version it names with the program's own and, when they differ, posts WM_NEW_VERSION to the
// notify window. A check may run on a worker thread of the checker's own, which the checker's
// destruction cancels and waits for.
#pragma once

#include <thread>

#include "framework/core/CollectionClasses.h"
#include "framework/core/CString.h"
#include "platform/window/WindowConstants.h"
#include "support/CHttpDownloader.h"

constexpr UINT WM_NEW_VERSION = WM_USER + 2000;

class CUpdateChecker {
 public:
  explicit CUpdateChecker(HWND hNotifyWnd = nullptr);
  // Cancels a check under way and waits for its thread.
  virtual ~CUpdateChecker();
  CUpdateChecker(const CUpdateChecker&) = delete;
  CUpdateChecker& operator=(const CUpdateChecker&) = delete;

  // Stores the three texts and runs vDoCheck on a new worker thread (bThread TRUE; a thread of an
  // earlier check is waited for first) or at once. Returns the result field as it is then.
  BOOL bCheckNewVersion(BOOL bThread, CString strSection, CString strUrl, CString strCurrentVersion);
  // One check; its outcome is the result field, the stored texts and the message.
  void vDoCheck();

  HWND m_hNotifyWnd;
  CString m_strUrl;
  CString m_strSection;
  CString m_strNewVerFile;
  CString m_strNewInfo;
  CString m_strLatestVersion;
  CHttpDownloader m_downloader;
  CString m_strCurrentVersion;
  BOOL m_bResult;  // 1 once a check found a different version; never set back

 private:
  // Reads the update information from the downloaded bytes and reports a different version.
  void vReadUpdateInfo(const CByteArray& arData);

  std::thread m_worker;
};

// Writes the bytes to a new file (an existing one is emptied), creating its folder (one level) when
// it is missing. FALSE when the folder or the file cannot be made or a write fails.
BOOL bSaveBytesToFile(LPCWSTR pszPath, const CByteArray& arData);

// The program's one checker, made on first use and destroyed at exit.
CUpdateChecker& theUpdateChecker();

/*
 * Runs the new-version check: the downloader fetches the update text from the stored URL, the
 * bytes go into a private temporary file, and profile reads take the keys of the stored section
 * from it. A check runs inline or on m_worker, one at a time, and leaves its outcome in the
 * fields, m_bResult and a posted WM_NEW_VERSION.
 */
#include "support/CUpdateChecker.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Handles.h"
#include "platform/base/Profile.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "support/CPathSplitter.h"
#include "support/CatchProtocol.h"

CUpdateChecker::CUpdateChecker(HWND hNotifyWnd) : m_hNotifyWnd(hNotifyWnd), m_bResult(FALSE) {}

CUpdateChecker::~CUpdateChecker() {
  // Cancelling first ends a transfer or retry pause under way, so the join does not wait out
  // time-outs.
  m_downloader.Cancel();
  if (m_worker.joinable()) m_worker.join();
}

BOOL CUpdateChecker::bCheckNewVersion(BOOL bThread, CString strSection, CString strUrl, CString strCurrentVersion) {
  return zurerer::RunGuarded(u"CUpdateChecker", u"bCheckNewVersion", FALSE, [&] {
    // Reassigning a joinable std::thread would call std::terminate.
    if (m_worker.joinable()) m_worker.join();
    m_strCurrentVersion = strCurrentVersion;
    m_strSection = strSection;
    m_strUrl = strUrl;
    if (bThread)
      m_worker = std::thread([this] { vDoCheck(); });
    else
      vDoCheck();
    // With a worker the check has only begun, so this value reflects earlier checks.
    return m_bResult;
  });
}

void CUpdateChecker::vDoCheck() {
  zurerer::RunGuarded(u"CUpdateChecker", u"vDoCheck", [&] {
    m_downloader.Open(FALSE);
    CByteArray arData;
    DWORD dwSize = 0;
    // Any non-zero code ends the check silently, and a cancel stops it before the bytes are
    // parsed.
    if (m_downloader.Download(m_strUrl, arData, dwSize, TRUE) != 0 || m_downloader.IsCancelled()) return;
    vReadUpdateInfo(arData);
  });
}

void CUpdateChecker::vReadUpdateInfo(const CByteArray& arData) {
  // The information is read through a file of a folder only this user can enter, made anew for
  // this check and removed after it: nobody else can plant or read it.
  WCHAR szTemp[MAX_PATH + 1] = {};
  DWORD dwTemp = GetTempPathW(MAX_PATH + 1, szTemp);
  if (!dwTemp || dwTemp > MAX_PATH) return;
  std::string folder = zurerer::NativePath(szTemp) + "nvcXXXXXX";
  if (!::mkdtemp(folder.data())) return;
  CString strFile = CString(zurerer::FromUtf8(folder)) + u"/nvc1.TMP";

  bSaveBytesToFile(strFile, arData);
  WCHAR szVersion[260] = {};
  GetPrivateProfileStringW(m_strSection, u"Version", u"", szVersion, 260, strFile);
  if (szVersion[0]) {
    m_strLatestVersion = szVersion;
    // Any difference counts, also an older version; the case of the letters does not.
    if (m_strLatestVersion.CompareNoCase(m_strCurrentVersion) != 0) {
      m_bResult = TRUE;
      WCHAR szFile[260] = {};
      GetPrivateProfileStringW(m_strSection, u"NewVerFile", u"", szFile, 260, strFile);
      if (szFile[0]) m_strNewVerFile = szFile;
      std::u16string info(2048, u'\0');
      GetPrivateProfileStringW(m_strSection, u"NewInfo", u"", info.data(), 2048, strFile);
      if (info[0]) m_strNewInfo = info.c_str();
      if (m_hNotifyWnd) PostMessageW(m_hNotifyWnd, WM_NEW_VERSION, 0, 0);
    }
  }
  // rmdir removes only an empty folder, so the file goes first.
  DeleteFileW(strFile);
  ::rmdir(folder.c_str());
}

BOOL bSaveBytesToFile(LPCWSTR pszPath, const CByteArray& arData) {
  return zurerer::RunGuarded(u"", u"bSaveBytesToFile", FALSE, [&] {
    CString strFolder = CPathSplitter().Split(pszPath, CPathSplitter::kDrive | CPathSplitter::kFolder);
    // The folder keeps its trailing separator; CreateDirectoryW makes just that last level, and a
    // bare file name skips the check.
    if (!strFolder.IsEmpty() && GetFileAttributesW(strFolder) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryW(strFolder, nullptr))
      return FALSE;
    HANDLE hFile = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return FALSE;
    BOOL bOk = TRUE;
    const BYTE* pData = arData.GetData();
    INT_PTR nLeft = arData.GetSize();
    while (bOk && nLeft > 0) {
      // Pieces of at most 4096 bytes: 10000 bytes are written as 4096, 4096 and 1808.
      DWORD dwPiece = static_cast<DWORD>(std::min<INT_PTR>(nLeft, 4096));
      DWORD dwWritten = 0;
      bOk = WriteFile(hFile, pData, dwPiece, &dwWritten, nullptr) && dwWritten == dwPiece;
      pData += dwPiece;
      nLeft -= dwPiece;
    }
    CloseHandle(hFile);
    return bOk;
  });
}

CUpdateChecker& theUpdateChecker() {
  // Built once, even when several threads call first, and with no notify window unless
  // m_hNotifyWnd is set.
  static CUpdateChecker checker;
  return checker;
}

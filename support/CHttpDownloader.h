// Fetches the whole content of a URL into a byte array: one blocking download on a worker thread,
// with retries, redirects followed by hand, and a fall-back from the HTTP request to opening the URL
// directly. Result codes of the download operations:
//   0 success (at least one byte), 2 bad URL or the request could not be opened, 4 the send failed
//   with error 2 (the session is reopened), 5 redirect (the caller's URL holds the new address),
//   6 failure, 8 status 404/408/504, 9 status 401/407.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"
#include "platform/base/WinTypes.h"

class CHttpDownloader {
 public:
  CHttpDownloader();
  virtual ~CHttpDownloader();
  CHttpDownloader(const CHttpDownloader&) = delete;
  CHttpDownloader& operator=(const CHttpDownloader&) = delete;

  // Opens the session (user agent "Davider Izidudi", proxies from the environment) and sets its
  // time-outs. 0 on success, 1 on failure with the error recorded.
  int Open(BOOL bOffline);
  void CloseRequest();
  void CloseAll();
  // Keeps the thread's last error code and its text, and the server's text for an extended error.
  void RecordLastError();
  BOOL HasKnownScheme(LPCWSTR pszUrl);

  // The whole download with retries; the URL may be changed (a scheme put in front, a redirect's
  // target). The session must be open.
  int Download(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bFollowRedirects);
  // One HTTP attempt.
  int DownloadHttp(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bLenient);
  // One attempt that opens the URL directly; 0 or 6.
  int DownloadByOpenUrl(const CString& strUrl, CByteArray& arData, DWORD& dwSize);

  // Ends the download under way as soon as possible (from any thread): transfers are aborted and
  // waits end. The downloader stays cancelled.
  void Cancel();
  BOOL IsCancelled() const { return m_bCancelled.load() ? TRUE : FALSE; }

  void* m_hSession;
  void* m_hConnection;
  void* m_hRequest;
  DWORD m_dwServerError;
  int m_nStatus;
  WCHAR m_szServerResponse[1024];
  CString m_strError;
  DWORD m_dwError;
  int m_nTries;
  int m_nConnectTimeout;  // seconds
  int m_nReceiveTimeout;  // seconds
  int m_nPause;           // seconds before each attempt after the first

 private:
  int DownloadHttpSteps(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bLenient);
  // Reads the open request or URL handle to its end into arData; the number of bytes read.
  DWORD ReadAll(void* hFile, CByteArray& arData);
  // Sleeps, or returns FALSE at once when the download is cancelled.
  BOOL bWait(DWORD dwMilliseconds);

  std::atomic<bool> m_bCancelled{false};
  std::mutex m_waitMutex;
  std::condition_variable m_waitCondition;
};

/*
 * Fetches a URL's whole body into a byte array through WinINet, retrying with pauses. Open creates
 * the session that every later call needs. On each attempt Download chooses between a plain HTTP
 * request (DownloadHttp, which handles status codes and redirects itself) and InternetOpenUrlW,
 * and both read through ReadAll. Failing steps record their error text through RecordLastError,
 * and Cancel with bWait lets another thread cut short the pauses and the retry loop.
 */
#include "support/CHttpDownloader.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"
#include "support/CatchProtocol.h"
#include "support/InternetSession.h"
#include "support/SystemHelpers.h"

namespace {

// HasKnownScheme matches these prefixes without regard to case; a URL that starts with none of
// them is taken as http.
const WCHAR* const kHttpKnownSchemes[] = {u"http://", u"https://", u"file://", u"ftp://",  u"gopher://",
                                          u"mailto:", u"news:",    u"telnet:", u"wais:", u"mk:"};

constexpr DWORD kHttpRequestFlags =
    INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_HYPERLINK;  // 0x04200400
constexpr DWORD kHttpReadBlock = 65536;
constexpr int kHttpBadResult = -1;  // an exception ended the attempt

bool HttpStartsWithNoCase(const CString& text, LPCWSTR prefix) {
  return _tcsnicmp(text, prefix, _tcslen(prefix)) == 0;
}

// Where a redirect leads: an absolute location as it is, a location without a server on the
// server (with its scheme and port) of the request that was redirected.
CString HttpRedirectTarget(const URL_COMPONENTSW& request, const CString& strLocation) {
  CString strTarget = request.nScheme == INTERNET_SCHEME_HTTPS ? u"https://" : u"http://";
  strTarget += request.lpszHostName;
  INTERNET_PORT defaultPort =
      request.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (request.nPort != defaultPort) strTarget += CString(zurerer::FromUtf8(":" + std::to_string(request.nPort)));
  if (strLocation.IsEmpty() || strLocation[0] != u'/') strTarget += u'/';
  return strTarget + strLocation;
}

}  // namespace

CHttpDownloader::CHttpDownloader()
    : m_hSession(nullptr),
      m_hConnection(nullptr),
      m_hRequest(nullptr),
      m_dwServerError(0),
      m_nStatus(0),
      m_szServerResponse{},
      m_dwError(0),
      m_nTries(10),
      m_nConnectTimeout(90),
      m_nReceiveTimeout(90),
      m_nPause(5) {}

CHttpDownloader::~CHttpDownloader() { CloseAll(); }

int CHttpDownloader::Open(BOOL bOffline) {
  // Returns 0 on success and 1 when no session could be made; any earlier session and request are
  // closed first.
  return zurerer::RunGuarded(u"CHttpDownloader", u"Open", 1, [&] {
    CloseAll();
    m_hSession = InternetOpenW(u"Davider Izidudi", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                               bOffline ? INTERNET_FLAG_OFFLINE : 0);
    if (!m_hSession) {
      RecordLastError();
      return 1;
    }
    // The timeouts are kept in seconds and given in milliseconds, so 90 becomes 90000.
    DWORD dwConnect = static_cast<DWORD>(m_nConnectTimeout) * 1000;
    DWORD dwReceive = static_cast<DWORD>(m_nReceiveTimeout) * 1000;
    InternetSetOptionW(m_hSession, INTERNET_OPTION_CONNECT_TIMEOUT, &dwConnect, sizeof dwConnect);
    InternetSetOptionW(m_hSession, INTERNET_OPTION_RECEIVE_TIMEOUT, &dwReceive, sizeof dwReceive);
    zurerer::InternetSetCancelFlag(m_hSession, &m_bCancelled);
    return 0;
  });
}

void CHttpDownloader::CloseRequest() {
  zurerer::RunGuarded(u"CHttpDownloader", u"CloseRequest", [&] {
    // The request is closed before the connection it was opened on, and both are reset to null, so
    // a second call closes nothing.
    if (m_hRequest) InternetCloseHandle(m_hRequest);
    if (m_hConnection) InternetCloseHandle(m_hConnection);
    m_hRequest = nullptr;
    m_hConnection = nullptr;
  });
}

void CHttpDownloader::CloseAll() {
  zurerer::RunGuarded(u"CHttpDownloader", u"CloseAll", [&] {
    CloseRequest();
    if (m_hSession) InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
  });
}

void CHttpDownloader::RecordLastError() {
  zurerer::RunGuarded(u"CHttpDownloader", u"RecordLastError", [&] {
    m_strError = GetLastErrorText(m_dwError);
    // The server response is cleared first so that none from an earlier error remains; it is
    // filled only for ERROR_INTERNET_EXTENDED_ERROR.
    m_szServerResponse[0] = 0;
    if (m_dwError == ERROR_INTERNET_EXTENDED_ERROR) {
      DWORD dwLength = 1024;
      if (!InternetGetLastResponseInfoW(&m_dwServerError, m_szServerResponse, &dwLength))
        m_szServerResponse[0] = 0;
    }
  });
}

BOOL CHttpDownloader::HasKnownScheme(LPCWSTR pszUrl) {
  return zurerer::RunGuarded(u"CHttpDownloader", u"HasKnownScheme", FALSE, [&] {
    CString strUrl(pszUrl ? pszUrl : u"");
    for (LPCWSTR pszScheme : kHttpKnownSchemes)
      if (HttpStartsWithNoCase(strUrl, pszScheme)) return TRUE;
    return FALSE;
  });
}

int CHttpDownloader::Download(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bFollowRedirects) {
  return zurerer::RunGuarded(u"CHttpDownloader", u"Download", 6, [&] {
    // There are at most m_nTries attempts, and each one counts, redirects included. A redirect
    // rewrites strUrl, so the next attempt fetches the new target after the pause.
    int nLeft = m_nTries;
    BOOL bLenient = FALSE;
    if (!m_hSession || nLeft <= 0) return 6;
    int nResult = 6;
    for (bool bFirst = true;; bFirst = false) {
      // Every attempt after the first waits m_nPause seconds, and a cancel during that wait ends
      // the loop with the last result.
      if (!bFirst && !bWait(static_cast<DWORD>(m_nPause) * 1000)) return nResult;
      bool bDirect = (strUrl.GetLength() > 6 && HttpStartsWithNoCase(strUrl, u"ftp://")) ||
                     (strUrl.GetLength() > 9 && HttpStartsWithNoCase(strUrl, u"gopher://"));
      nResult = bDirect ? DownloadByOpenUrl(strUrl, arData, dwSize) : DownloadHttp(strUrl, arData, dwSize, bLenient);
      // Result 4 reopens the session. Result 6 alternates: the first sets bLenient, and if the
      // lenient HTTP attempt also gives 6, InternetOpenUrlW is tried within the same attempt and
      // leniency is reset.
      if (nResult == 4) {
        CloseAll();
        Open(FALSE);
      } else if (nResult == 6) {
        if (bLenient) {
          nResult = DownloadByOpenUrl(strUrl, arData, dwSize);
          bLenient = FALSE;
        } else {
          bLenient = TRUE;
        }
      }
      --nLeft;
      // Results 0, 2 and 9 end the loop, and so does 5 unless redirects are followed; others, such
      // as 4, 6 and 8, try again.
      if (nLeft <= 0 || nResult == 0 || nResult == 2 || nResult == 9 || (nResult == 5 && !bFollowRedirects))
        return nResult;
      if (!m_hSession || m_bCancelled.load()) return nResult;
    }
  });
}

int CHttpDownloader::DownloadHttp(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bLenient) {
  int nResult = zurerer::RunGuarded(u"CHttpDownloader", u"DownloadHttp", kHttpBadResult,
                                    [&] { return DownloadHttpSteps(strUrl, arData, dwSize, bLenient); });
  // An exception inside the steps is reported like any other failure: the error is recorded, the
  // request is closed and 6 is returned.
  if (nResult == kHttpBadResult) {
    RecordLastError();
    CloseRequest();
    return 6;
  }
  return nResult;
}

int CHttpDownloader::DownloadHttpSteps(CString& strUrl, CByteArray& arData, DWORD& dwSize, BOOL bLenient) {
  arData.RemoveAll();
  dwSize = 0;
  m_nStatus = 0;
  CString strCopy = strUrl;

  CString strLower = strCopy;
  strLower.MakeLower();
  if (!HasKnownScheme(strLower)) {
    strCopy = u"http://" + strCopy;
    strUrl = u"http://" + strUrl;
  }
  int nHash = strCopy.Find(u'#');
  if (nHash >= 0) strCopy = strCopy.Left(nHash);

  // Every component buffer can hold the whole URL, so none is ever too small.
  DWORD dwRoom = static_cast<DWORD>(strCopy.GetLength() + 1);
  std::vector<WCHAR> scheme(dwRoom), host(dwRoom), path(dwRoom), user(dwRoom), password(dwRoom);
  URL_COMPONENTSW parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszScheme = scheme.data();
  parts.dwSchemeLength = dwRoom;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = dwRoom;
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = dwRoom;
  parts.lpszUserName = user.data();
  parts.dwUserNameLength = dwRoom;
  parts.lpszPassword = password.data();
  parts.dwPasswordLength = dwRoom;
  if (!InternetCrackUrlW(strCopy, 0, 0, &parts)) {
    m_strError = u"The URL is empty or does not contain a known Internet service type.";
    return 2;
  }

  // Only http and https are fetched over HTTP, each on the URL's own port.
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    // Setting the last error lets RecordLastError report the unrecognised scheme. Ftp and gopher
    // URLs never get here, because Download passes them to InternetOpenUrlW.
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    RecordLastError();
    return 6;
  }
  m_hConnection = InternetConnectW(m_hSession, parts.lpszHostName, parts.nPort, u"", u"", INTERNET_SERVICE_HTTP, 0, 0);
  if (!m_hConnection) {
    RecordLastError();
    return 6;
  }

  CString strObject(parts.lpszUrlPath);
  nHash = strObject.Find(u'#');
  if (nHash >= 0) strObject = strObject.Left(nHash);
  DWORD dwFlags = kHttpRequestFlags | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  m_hRequest = HttpOpenRequestW(m_hConnection, u"GET", strObject, u"HTTP/1.0", nullptr, nullptr, dwFlags, 0);
  if (!m_hRequest) {
    CloseRequest();
    RecordLastError();
    return 2;
  }

  // In lenient mode a failed send is ignored and the status and body are read anyway. Otherwise a
  // would-block error waits one second and goes on, ERROR_FILE_NOT_FOUND returns 4 so that
  // Download reopens the session, and any other error returns 6.
  if (!HttpSendRequestW(m_hRequest, nullptr, 0, nullptr, 0) && !bLenient) {
    RecordLastError();
    if (m_dwError == WSAEWOULDBLOCK) {
      bWait(1000);
    } else {
      CloseRequest();
      return m_dwError == ERROR_FILE_NOT_FOUND ? 4 : 6;
    }
  }

  WCHAR szStatus[500] = {};
  // The length is given in bytes. If a lenient query fails, the text stays empty and _wtoi gives
  // status 0.
  DWORD dwStatusLength = sizeof szStatus;
  if (!HttpQueryInfoW(m_hRequest, HTTP_QUERY_STATUS_CODE, szStatus, &dwStatusLength, nullptr) && !bLenient) {
    CloseRequest();
    RecordLastError();
    return 6;
  }
  int nStatus = _wtoi(szStatus);
  // Authentication statuses return 9 before m_nStatus is set, so it stays 0 for them.
  if (nStatus == 401 || nStatus == 407) {
    CloseRequest();
    m_strError = u"Proxy authentication required.";
    return 9;
  }

  m_nStatus = nStatus;
  // Redirects arrive here as status codes because the request flags turn off automatic redirects;
  // other 3xx codes fall through to the final failure unless the attempt is lenient.
  if (nStatus == 301 || nStatus == 302 || nStatus == 303) {
    DWORD dwLength = 0;
    // The first query only asks for the needed length in bytes; the buffer then gets room for one
    // more character as the terminator.
    HttpQueryInfoW(m_hRequest, HTTP_QUERY_LOCATION, nullptr, &dwLength, nullptr);
    std::vector<WCHAR> location(dwLength / sizeof(WCHAR) + 1);
    dwLength = static_cast<DWORD>(location.size() * sizeof(WCHAR));
    if (!HttpQueryInfoW(m_hRequest, HTTP_QUERY_LOCATION, location.data(), &dwLength, nullptr)) {
      // A redirect that names no target.
      RecordLastError();
      CloseRequest();
      return 6;
    }
    CString strLocation(location.data());
    if (HasKnownScheme(strLocation)) {
      // A redirect may lead only to another web address, never to a file or another service.
      if (!HttpStartsWithNoCase(strLocation, u"http://") && !HttpStartsWithNoCase(strLocation, u"https://")) {
        SetLastError(ERROR_HTTP_REDIRECT_FAILED);
        RecordLastError();
        CloseRequest();
        return 6;
      }
      strUrl = strLocation;
    } else {
      strUrl = HttpRedirectTarget(parts, strLocation);
    }
    CloseRequest();
    return 5;
  }
  // These statuses wait half a second and return 8, which Download tries again.
  if (nStatus == 404 || nStatus == 408 || nStatus == 504) {
    bWait(500);
    CloseRequest();
    return 8;
  }
  // A lenient attempt reads the body whatever the status, and an empty body counts as failure even
  // with 200.
  if (nStatus == 200 || bLenient) {
    dwSize = ReadAll(m_hRequest, arData);
    CloseRequest();
    return dwSize ? 0 : 6;
  }
  CloseRequest();
  return 6;
}

int CHttpDownloader::DownloadByOpenUrl(const CString& strUrl, CByteArray& arData, DWORD& dwSize) {
  return zurerer::RunGuarded(u"CHttpDownloader", u"DownloadByOpenUrl", 6, [&] {
    HINTERNET hUrl = InternetOpenUrlW(m_hSession, strUrl, nullptr, 0, 0, 0);
    if (!hUrl) {
      RecordLastError();
      return 6;
    }
    arData.RemoveAll();
    dwSize = ReadAll(hUrl, arData);
    InternetCloseHandle(hUrl);
    return dwSize ? 0 : 6;
  });
}

DWORD CHttpDownloader::ReadAll(void* hFile, CByteArray& arData) {
  std::vector<BYTE> block(kHttpReadBlock);
  DWORD dwTotal = 0;
  DWORD dwRead = 0;
  // Reads 64 KiB blocks and appends each to arData until a read fails or returns zero bytes; the
  // last error is then recorded, whatever ended the loop.
  while (InternetReadFile(hFile, block.data(), kHttpReadBlock, &dwRead) && dwRead > 0) {
    INT_PTR nOld = arData.GetSize();
    arData.SetSize(nOld + dwRead);
    std::memcpy(arData.GetData() + nOld, block.data(), dwRead);
    dwTotal += dwRead;
  }
  RecordLastError();
  return dwTotal;
}

void CHttpDownloader::Cancel() {
  {
    // The flag is set under the mutex so that a bWait that has just checked it cannot miss the
    // notification and sleep its full time.
    std::lock_guard<std::mutex> lock(m_waitMutex);
    m_bCancelled = true;
  }
  m_waitCondition.notify_all();
}

BOOL CHttpDownloader::bWait(DWORD dwMilliseconds) {
  std::unique_lock<std::mutex> lock(m_waitMutex);
  // Returns TRUE when the whole time passed, and FALSE as soon as the download is cancelled, or at
  // once if it already was.
  return m_waitCondition.wait_for(lock, std::chrono::milliseconds(dwMilliseconds),
                                  [this] { return m_bCancelled.load(); })
             ? FALSE
             : TRUE;
}

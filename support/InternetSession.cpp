/*
 * Implements the Internet session functions as objects kept in a process-wide handle table, where
 * each handle maps to one InternetObject whose type tag decides which calls accept it. A session
 * is created first; a connection remembers its session's handle and a request its connection's
 * handle, and HttpSendRequestW walks this chain back to the session to collect agent, timeouts and
 * cancel flag. InternetOpenUrlW skips the middle steps and runs its transfer before its handle
 * exists. Each finished transfer's whole answer sits in the object, so HttpQueryInfoW and
 * InternetReadFile only read memory; server text from an extended error is kept per thread for
 * InternetGetLastResponseInfoW.
 */
#include "support/InternetSession.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "support/CurlTransfer.h"

namespace {

// The type tag that InternetGet compares, so a handle of the wrong kind fails with
// ERROR_INTERNET_INCORRECT_HANDLE_TYPE.
enum class InternetObjectType { Session, Connection, Request, Url };

// One record for all four kinds: each kind fills only the fields named in its group, and the rest
// keep their defaults.
struct InternetObject {
  InternetObjectType type = InternetObjectType::Session;
  // Session.
  std::string agent;
  // Of these flags only INTERNET_FLAG_OFFLINE is tested, in InternetRunTransfer.
  DWORD sessionFlags = 0;
  // Both timeouts are 0 until InternetSetOptionW sets them; 0 leaves libcurl's default connect
  // time and no receive limit.
  DWORD connectTimeoutMs = 0;
  DWORD receiveTimeoutMs = 0;
  // Not owned; the caller keeps it alive as long as the session.
  const std::atomic<bool>* cancel = nullptr;
  // Connection and request: the object they were made from.
  HINTERNET parent = nullptr;
  std::u16string server;
  // INTERNET_INVALID_PORT_NUMBER (0) leaves the port out of the URL that HttpSendRequestW builds.
  INTERNET_PORT port = 0;
  // Request.
  std::u16string objectName;
  bool http10 = false;
  // Only INTERNET_FLAG_SECURE and INTERNET_FLAG_NO_AUTO_REDIRECT are read from these flags.
  DWORD requestFlags = 0;
  // Answer of a sent request or an opened URL.
  zurerer::CurlResponse answer;
  // Byte offset of the next InternetReadFile in answer.body; it is reset to 0 by every new
  // transfer.
  size_t readPosition = 0;
};

// Never destroyed: a downloader held by a process-wide object closes its handles during exit, after
// function-local statics made later than that object are gone.
zurerer::HandleTable<InternetObject>& InternetHandles() {
  static auto* table = new zurerer::HandleTable<InternetObject>(zurerer::HandleKind::Internet);
  return *table;
}

// Thread-local, so a thread reads only the text from its own last extended error; a later failure
// with another code leaves both values as they were.
thread_local std::u16string t_internetLastResponse;
thread_local DWORD t_internetLastResponseError = 0;

// Looks a handle up and checks its kind, setting the last error that tells the two failures apart.
InternetObject* InternetGet(HINTERNET handle, InternetObjectType type) {
  InternetObject* object = InternetHandles().Get(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (object->type != type) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return object;
}

HINTERNET InternetAdd(std::unique_ptr<InternetObject> object) {
  return InternetHandles().Add(std::move(object));
}

// Runs the transfer for a session and keeps its answer; FALSE with the error set when no answer came.
BOOL InternetRunTransfer(const InternetObject& session, zurerer::CurlRequest request, InternetObject& target) {
  // The offline check comes before any libcurl call, so an offline session never loads the
  // library.
  if (session.sessionFlags & INTERNET_FLAG_OFFLINE) {
    // No cache to answer from.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Every session-wide setting is copied in here, so callers fill in only URL, version and
  // redirect choice.
  request.userAgent = session.agent;
  request.connectTimeoutMs = static_cast<long>(session.connectTimeoutMs);
  request.receiveTimeoutMs = static_cast<long>(session.receiveTimeoutMs);
  request.cancel = session.cancel;
  // The whole body is in memory once this returns; readPosition starts over for the new answer.
  target.answer = zurerer::RunCurlTransfer(request);
  target.readPosition = 0;
  if (target.answer.error) {
    if (target.answer.error == ERROR_INTERNET_EXTENDED_ERROR) {
      t_internetLastResponse = zurerer::FromUtf8(target.answer.errorText);
      t_internetLastResponseError = target.answer.error;
    }
    SetLastError(target.answer.error);
    return FALSE;
  }
  return TRUE;
}

// Case-insensitive prefix test; InternetCrackUrlW also checks equal length, so "http" never
// matches "https".
bool InternetStartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && _tcsnicmp(std::u16string(text.substr(0, prefix.size())).c_str(),
                                                   std::u16string(prefix).c_str(), prefix.size()) == 0;
}

struct InternetSchemeInfo {
  const char16_t* name;
  INTERNET_SCHEME scheme;
  INTERNET_PORT port;
  bool needsHost;
};

// Port INTERNET_INVALID_PORT_NUMBER and needsHost false mark schemes whose URLs need not carry an
// authority.
const InternetSchemeInfo kInternetSchemes[] = {
    {u"ftp", INTERNET_SCHEME_FTP, INTERNET_DEFAULT_FTP_PORT, true},
    {u"gopher", INTERNET_SCHEME_GOPHER, INTERNET_DEFAULT_GOPHER_PORT, true},
    {u"http", INTERNET_SCHEME_HTTP, INTERNET_DEFAULT_HTTP_PORT, true},
    {u"https", INTERNET_SCHEME_HTTPS, INTERNET_DEFAULT_HTTPS_PORT, true},
    {u"file", INTERNET_SCHEME_FILE, INTERNET_INVALID_PORT_NUMBER, false},
    {u"news", INTERNET_SCHEME_NEWS, INTERNET_INVALID_PORT_NUMBER, false},
    {u"mailto", INTERNET_SCHEME_MAILTO, INTERNET_INVALID_PORT_NUMBER, false},
};

// Copies one component into its buffer when the caller asked for it.
bool InternetCopyComponent(std::u16string_view text, LPWSTR buffer, DWORD& length) {
  // Example: text "host" with length 4 fails and sets length to 5 (terminator included); with
  // length 10 it copies "host", writes the terminator and sets length to 4.
  if (!buffer) return true;
  if (text.size() + 1 > length) {
    length = static_cast<DWORD>(text.size() + 1);
    return false;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  length = static_cast<DWORD>(text.size());
  return true;
}

// An IPv6 literal gets its brackets back for the URL: "::1" becomes "[::1]", while "example.org"
// is unchanged.
std::string InternetServerForUrl(const std::u16string& server) {
  std::string host = zurerer::ToUtf8(server);
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  return host;
}

}  // namespace

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags) {
  auto session = std::make_unique<InternetObject>();
  session->type = InternetObjectType::Session;
  session->agent = zurerer::ToUtf8(agent);
  session->sessionFlags = flags;
  SetLastError(ERROR_SUCCESS);
  return InternetAdd(std::move(session));
}

// Only session handles take options; the value is copied out with memcpy, so the caller's buffer
// need not be aligned for a DWORD.
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
  InternetObject* session = InternetGet(handle, InternetObjectType::Session);
  if (!session) return FALSE;
  if (!buffer || bufferLength < sizeof(DWORD)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  DWORD value;
  std::memcpy(&value, buffer, sizeof value);
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      session->connectTimeoutMs = value;
      return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      session->receiveTimeoutMs = value;
      return TRUE;
    default:
      SetLastError(ERROR_INTERNET_INVALID_OPTION);
      return FALSE;
  }
}

// urlLength 0 means the URL ends at its terminator.
BOOL InternetCrackUrlW(LPCWSTR url, DWORD urlLength, DWORD flags, URL_COMPONENTSW* components) {
  if (!url || !components) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string_view text(url, urlLength ? urlLength : _tcslen(url));
  size_t colon = text.find(u':');
  // A colon in first place would leave an empty scheme, which no table entry matches.
  if (colon == std::u16string_view::npos || colon == 0) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return FALSE;
  }
  std::u16string_view schemeText = text.substr(0, colon);
  const InternetSchemeInfo* scheme = nullptr;
  for (const InternetSchemeInfo& info : kInternetSchemes)
    if (schemeText.size() == _tcslen(info.name) && InternetStartsWithNoCase(schemeText, info.name)) scheme = &info;
  if (!scheme) {
    SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    return FALSE;
  }
  std::u16string_view rest = text.substr(colon + 1);
  std::u16string_view user, password, host, path, extra;
  INTERNET_PORT port = scheme->port;
  // Without "//" there is no authority and the host stays empty: "mailto:a@b" gives path "a@b",
  // while "http:x" fails below because http needs a host.
  if (rest.substr(0, 2) == u"//") {
    rest.remove_prefix(2);
    size_t end = rest.find_first_of(u"/?#");
    std::u16string_view authority = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end);
    // The last '@' ends the user info, so a user name or password may itself hold '@'; the first
    // ':' then splits name from password, so a password may hold ':'.
    size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos) {
      std::u16string_view userInfo = authority.substr(0, at);
      authority.remove_prefix(at + 1);
      size_t split = userInfo.find(u':');
      user = userInfo.substr(0, split);
      if (split != std::u16string_view::npos) password = userInfo.substr(split + 1);
    }
    size_t portStart = authority.rfind(u':');
    size_t bracket = authority.rfind(u']');
    // A colon counts as a port separator only after any ']': "[::1]:81" gives port 81, while
    // "[::1]" keeps its colons as part of the host.
    if (portStart != std::u16string_view::npos && (bracket == std::u16string_view::npos || bracket < portStart)) {
      std::u16string_view digits = authority.substr(portStart + 1);
      unsigned long value = 0;
      // At most five digits are taken, so value cannot grow past 99999 before the 0xFFFF check
      // rejects it; "host:" with no digits is invalid too.
      if (digits.empty() || digits.size() > 5) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return FALSE;
      }
      for (char16_t c : digits) {
        if (c < u'0' || c > u'9') {
          SetLastError(ERROR_INTERNET_INVALID_URL);
          return FALSE;
        }
        value = value * 10 + (c - u'0');
      }
      if (value > 0xFFFF) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return FALSE;
      }
      port = static_cast<INTERNET_PORT>(value);
      authority = authority.substr(0, portStart);
    }
    if (authority.size() >= 2 && authority.front() == u'[' && authority.back() == u']')
      authority = authority.substr(1, authority.size() - 2);
    host = authority;
  }
  if (scheme->needsHost && host.empty()) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  size_t extraStart = rest.find_first_of(u"?#");
  // The query and fragment are split off only when the caller asked for extra info; otherwise they
  // stay in the path, as in "/a?b#c".
  if (components->lpszExtraInfo && extraStart != std::u16string_view::npos) {
    path = rest.substr(0, extraStart);
    extra = rest.substr(extraStart);
  } else {
    path = rest;
  }
  // Every asked-for component is written (or sized) even when an earlier one did not fit.
  bool fits = true;
  fits = InternetCopyComponent(schemeText, components->lpszScheme, components->dwSchemeLength) && fits;
  fits = InternetCopyComponent(host, components->lpszHostName, components->dwHostNameLength) && fits;
  fits = InternetCopyComponent(user, components->lpszUserName, components->dwUserNameLength) && fits;
  fits = InternetCopyComponent(password, components->lpszPassword, components->dwPasswordLength) && fits;
  fits = InternetCopyComponent(path, components->lpszUrlPath, components->dwUrlPathLength) && fits;
  fits = InternetCopyComponent(extra, components->lpszExtraInfo, components->dwExtraInfoLength) && fits;
  // nScheme and nPort are set even when a buffer was too small, so a sizing call still learns
  // them.
  components->nScheme = scheme->scheme;
  components->nPort = port;
  if (!fits) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

HINTERNET InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR userName,
                           LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context) {
  if (!InternetGet(session, InternetObjectType::Session)) return nullptr;
  // Only HTTP connections; a null or empty server name is refused here rather than at send time.
  if (service != INTERNET_SERVICE_HTTP) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!serverName || !*serverName) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  auto connection = std::make_unique<InternetObject>();
  connection->type = InternetObjectType::Connection;
  connection->parent = session;
  connection->server = serverName;
  connection->port = port;
  return InternetAdd(std::move(connection));
}

HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context) {
  if (!InternetGet(connection, InternetObjectType::Connection)) return nullptr;
  // A null verb counts as GET.
  if (verb && _tcscmp(verb, u"GET") != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto request = std::make_unique<InternetObject>();
  request->type = InternetObjectType::Request;
  request->parent = connection;
  request->objectName = objectName && *objectName ? objectName : u"/";
  // "index.html" becomes "/index.html", so the path always follows the host part of the URL that
  // HttpSendRequestW builds.
  if (request->objectName[0] != u'/') request->objectName.insert(0, 1, u'/');
  request->http10 = version && _tcscmp(version, u"HTTP/1.0") == 0;
  request->requestFlags = flags;
  return InternetAdd(std::move(request));
}

BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength) {
  InternetObject* req = InternetGet(request, InternetObjectType::Request);
  if (!req) return FALSE;
  // Each link of the chain is looked up again on every send, so a closed connection or session
  // makes the send fail with ERROR_INVALID_HANDLE.
  InternetObject* connection = InternetGet(req->parent, InternetObjectType::Connection);
  if (!connection) return FALSE;
  InternetObject* session = InternetGet(connection->parent, InternetObjectType::Session);
  if (!session) return FALSE;
  if ((headers && headersLength) || (optional && optionalLength)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  bool secure = (req->requestFlags & INTERNET_FLAG_SECURE) != 0;
  zurerer::CurlRequest transfer;
  transfer.url = std::string(secure ? "https://" : "http://") + InternetServerForUrl(connection->server);
  if (connection->port != INTERNET_INVALID_PORT_NUMBER) transfer.url += ":" + std::to_string(connection->port);
  transfer.url += zurerer::ToUtf8(req->objectName);
  transfer.http10 = req->http10;
  transfer.followRedirects = (req->requestFlags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  return InternetRunTransfer(*session, transfer, *req);
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD index) {
  InternetObject* req = InternetGet(request, InternetObjectType::Request);
  if (!req) return FALSE;
  if (!bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string value;
  if (infoLevel == HTTP_QUERY_STATUS_CODE) {
    // Status 0 means no answer has arrived, either because the request was never sent or because
    // its transfer failed.
    if (req->answer.status == 0) {
      SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
      return FALSE;
    }
    value = zurerer::FromUtf8(std::to_string(req->answer.status));
  } else if (infoLevel == HTTP_QUERY_LOCATION) {
    bool found = false;
    // The first Location line of the last answer wins; the name is compared without case and
    // leading blanks are cut, so "location:  /next" yields "/next".
    for (const std::string& line : req->answer.headers) {
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::u16string name = zurerer::FromUtf8(line.substr(0, colon));
      if (_tcsicmp(name.c_str(), u"Location") != 0) continue;
      size_t start = line.find_first_not_of(" \t", colon + 1);
      value = zurerer::FromUtf8(start == std::string::npos ? std::string() : line.substr(start));
      found = true;
      break;
    }
    if (!found) {
      SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
      return FALSE;
    }
  } else {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Bytes, not characters: status 200 needs (3 + 1) * 2 = 8 bytes, and on success *bufferLength
  // becomes 6.
  DWORD needed = static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR));
  if (!buffer || *bufferLength < needed) {
    *bufferLength = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, value.c_str(), needed);
  *bufferLength = needed - sizeof(WCHAR);
  return TRUE;
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  InternetObject* object = InternetHandles().Get(file);
  // Reads the answer of either a sent request or an opened URL; a null buffer is allowed only when
  // bytesToRead is 0.
  if (!object || (object->type != InternetObjectType::Request && object->type != InternetObjectType::Url) ||
      !bytesRead || (!buffer && bytesToRead)) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const std::vector<BYTE>& body = object->answer.body;
  // Once readPosition reaches the body's end, count is 0 and the call still succeeds, which marks
  // the end of the data.
  size_t count = std::min<size_t>(bytesToRead, body.size() - object->readPosition);
  if (count) std::memcpy(buffer, body.data() + object->readPosition, count);
  object->readPosition += count;
  *bytesRead = static_cast<DWORD>(count);
  return TRUE;
}

HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR context) {
  InternetObject* owner = InternetGet(session, InternetObjectType::Session);
  if (!owner) return nullptr;
  if (!url || !*url || (headers && headersLength)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto opened = std::make_unique<InternetObject>();
  opened->type = InternetObjectType::Url;
  opened->parent = session;
  zurerer::CurlRequest transfer;
  transfer.url = zurerer::ToUtf8(url);
  transfer.followRedirects = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  transfer.allowFtp = true;
  // The transfer runs before the handle is registered, so on failure the object is freed with the
  // unique_ptr and no handle is returned.
  if (!InternetRunTransfer(*owner, transfer, *opened)) return nullptr;
  return InternetAdd(std::move(opened));
}

BOOL InternetCloseHandle(HINTERNET handle) {
  // Removing one object leaves its children in the table; their later sends fail once the parent
  // lookup no longer finds it.
  if (!InternetHandles().Remove(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength) {
  if (!error || !bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *error = t_internetLastResponseError;
  // Sizing works as in InternetCopyComponent: too small stores length plus terminator; success
  // stores the length without it.
  if (!buffer || *bufferLength < t_internetLastResponse.size() + 1) {
    *bufferLength = static_cast<DWORD>(t_internetLastResponse.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(t_internetLastResponse.begin(), t_internetLastResponse.end(), buffer);
  buffer[t_internetLastResponse.size()] = 0;
  *bufferLength = static_cast<DWORD>(t_internetLastResponse.size());
  return TRUE;
}

namespace zurerer {

// Takes effect for transfers started afterwards, because InternetRunTransfer copies the pointer
// into each new request.
BOOL InternetSetCancelFlag(HINTERNET session, const std::atomic<bool>* cancel) {
  InternetObject* object = InternetGet(session, InternetObjectType::Session);
  if (!object) return FALSE;
  object->cancel = cancel;
  return TRUE;
}

}  // namespace zurerer

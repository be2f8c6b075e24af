#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "support/CurlTransfer.h"
#include "support/InternetSession.h"

namespace zurerer {
namespace {

// libcurl and the libraries it pulls in are loaded at the first transfer, not at every start of the
// program: most runs never make one.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string loadError;  // why the library is unusable; empty when it loaded
};

template <class Fn>
bool CurlResolve(void* library, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  if (!fn && error.empty()) error = std::string(kCurlLibrary) + " has no " + name;
  return fn != nullptr;
}

// Loaded and initialised once; the library stays loaded for the rest of the run.
const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi a;
    void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      a.loadError = std::string(kCurlLibrary) + " could not be loaded: " + (why ? why : "unknown error");
      return a;
    }
    std::string& e = a.loadError;
    CurlResolve(library, "curl_global_init", a.global_init, e);
    CurlResolve(library, "curl_easy_init", a.easy_init, e);
    CurlResolve(library, "curl_easy_setopt", a.easy_setopt, e);
    CurlResolve(library, "curl_easy_perform", a.easy_perform, e);
    CurlResolve(library, "curl_easy_getinfo", a.easy_getinfo, e);
    CurlResolve(library, "curl_easy_strerror", a.easy_strerror, e);
    CurlResolve(library, "curl_easy_cleanup", a.easy_cleanup, e);
    CurlResolve(library, "curl_slist_append", a.slist_append, e);
    CurlResolve(library, "curl_slist_free_all", a.slist_free_all, e);
    if (e.empty()) a.global_init(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return api;
}

size_t CurlCollectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<BYTE>*>(user);
  body->insert(body->end(), data, data + size * count);
  return size * count;
}

// Keeps only the header lines of the last answer: a status line starts a new answer (after a
// followed redirect, or after an interim 1xx answer).
size_t CurlCollectHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<std::vector<std::string>*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.compare(0, 5, "HTTP/") == 0) headers->clear();
  if (!line.empty()) headers->push_back(line);
  return size * count;
}

int CurlCheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel && cancel->load() ? 1 : 0;
}

DWORD CurlErrorToInternetError(CURLcode code, long status, bool followRedirects) {
  switch (code) {
    case CURLE_OK:
      return 0;
    case CURLE_UNSUPPORTED_PROTOCOL:
      // A redirect to a scheme we do not follow.
      if (followRedirects && status >= 300 && status < 400) return ERROR_HTTP_REDIRECT_FAILED;
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK:
      return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_TOO_MANY_REDIRECTS:
      return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_WEIRD_SERVER_REPLY:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR:
      return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return ERROR_INTERNET_SECURE_FAILURE;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
      // The server said why: its text is the extended error information.
      return ERROR_INTERNET_EXTENDED_ERROR;
    default:
      return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

}  // namespace

CurlResponse RunCurlTransfer(const CurlRequest& request) {
  const CurlApi& api = Curl();
  CurlResponse response;
  if (!api.loadError.empty()) {
    response.error = ERROR_INTERNET_INTERNAL_ERROR;
    response.errorText = api.loadError;
    return response;
  }
  CURL* curl = api.easy_init();
  if (!curl) {
    response.error = ERROR_INTERNET_INTERNAL_ERROR;
    return response;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Only the web schemes, and ftp/gopher for a URL we were handed to open; redirects lead only to
  // http and https, so an answer can never send us to a local file.
  const char* protocols = request.allowFtp ? "http,https,ftp,gopher" : "http,https";
  api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  api.easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  api.easy_setopt(curl, CURLOPT_HTTP_VERSION,
                   request.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  api.easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  if (request.connectTimeoutMs > 0) api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  if (request.receiveTimeoutMs > 0) {
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (request.receiveTimeoutMs + 999) / 1000);
  }
  // No Accept header: the request carries only what it is given.
  curl_slist* headers = api.slist_append(nullptr, "Accept:");
  api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlCollectBody);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, CurlCollectHeader);
  api.easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CurlCheckCancel);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancel);

  CURLcode code = api.easy_perform(curl);
  long status = 0;
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  response.error = CurlErrorToInternetError(code, status, request.followRedirects);
  if (code != CURLE_OK) response.errorText = errorBuffer[0] ? errorBuffer : api.easy_strerror(code);
  api.slist_free_all(headers);
  api.easy_cleanup(curl);
  return response;
}

}  // namespace zurerer

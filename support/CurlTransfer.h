// One transfer run to its end by libcurl with the whole answer kept in memory: the layer under our
// Internet session functions. Nothing of libcurl shows here.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer {

struct CurlRequest {
  std::string url;  // absolute URL, UTF-8, sent as given (no path clean-up)
  std::string userAgent;
  bool http10 = false;           // "HTTP/1.0" request line instead of HTTP/1.1
  bool followRedirects = false;  // follow Location answers to http and https targets
  bool allowFtp = false;         // also ftp:// and gopher:// (URLs opened directly)
  long connectTimeoutMs = 0;     // 0: libcurl's default
  long receiveTimeoutMs = 0;     // no byte for this long ends the transfer; 0: no limit
  const std::atomic<bool>* cancel = nullptr;  // checked while the transfer runs
};

struct CurlResponse {
  DWORD error = 0;                   // 0, or an ERROR_INTERNET_* code
  long status = 0;                   // status code of the last answer, 0 when none came
  std::vector<std::string> headers;  // header lines of the last answer, without line ends
  std::vector<BYTE> body;
  std::string errorText;             // libcurl's description of a failure
};

CurlResponse RunCurlTransfer(const CurlRequest& request);

}  // namespace zurerer

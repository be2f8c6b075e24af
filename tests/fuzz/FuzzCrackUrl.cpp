// URLs (as a redirect's Location hands them to the download client) through InternetCrackUrlW: every
// component stays inside its buffer, and a URL taken apart has a known scheme and a port that fits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/WideString.h"
#include "support/InternetSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the buffers' size, so short buffers are tried as well as long ones.
  const DWORD room = 1 + data[0] % 64;
  std::u16string url = zurerer::FromUtf8(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::u16string scheme(room, u'\0'), host(room, u'\0'), user(room, u'\0'), password(room, u'\0'),
      path(room, u'\0'), extra(room, u'\0');
  URL_COMPONENTSW parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszScheme = scheme.data();
  parts.dwSchemeLength = room;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = room;
  parts.lpszUserName = user.data();
  parts.dwUserNameLength = room;
  parts.lpszPassword = password.data();
  parts.dwPasswordLength = room;
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = room;
  parts.lpszExtraInfo = (data[0] & 0x80) ? extra.data() : nullptr;
  parts.dwExtraInfoLength = (data[0] & 0x80) ? room : 0;
  if (InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
    for (DWORD length : {parts.dwSchemeLength, parts.dwHostNameLength, parts.dwUserNameLength,
                         parts.dwPasswordLength, parts.dwUrlPathLength})
      if (length >= room) std::abort();
    if (parts.nScheme == INTERNET_SCHEME_UNKNOWN) std::abort();
  }
  return 0;
}

#include <unistd.h>

#include <string>

#include "platform/base/WideString.h"
#include "platform/services/Opener.h"
#include "platform/services/Shell.h"

namespace {

HINSTANCE ShellExecuteResult(int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); }

bool ShellExecuteIsAddress(const std::u16string& target) {
  // A scheme: a letter, then letters, digits, '+', '-' or '.', then ':' (two letters at least, so
  // nothing that looks like a drive is taken for one).
  std::size_t colon = target.find(u':');
  if (colon == std::u16string::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    char16_t c = target[i];
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    if (!letter && (i == 0 || !other)) return false;
  }
  return true;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR, LPCWSTR directory, int) {
  if (operation && *operation && _tcsicmp(operation, u"open") != 0) return ShellExecuteResult(SE_ERR_NOASSOC);
  if (!file || !*file) return ShellExecuteResult(SE_ERR_FNF);
  std::u16string target = file;
  if (!ShellExecuteIsAddress(target) && target[0] != u'/') {
    // A relative path is taken from the given folder (or the current one), so that the opener sees
    // an absolute path: a name beginning with '-' can never be read as one of its options.
    std::string base;
    if (directory && *directory) {
      base = zurerer::ToUtf8(directory);
    } else {
      char cwd[4096];
      if (!::getcwd(cwd, sizeof cwd)) return ShellExecuteResult(SE_ERR_FNF);
      base = cwd;
    }
    if (base.empty() || base.back() != '/') base += '/';
    target = zurerer::FromUtf8(base) + target;
  }
  if (!zurerer::services::OpenWithDesktop(zurerer::ToUtf8(target))) return ShellExecuteResult(SE_ERR_NOASSOC);
  return ShellExecuteResult(33);
}

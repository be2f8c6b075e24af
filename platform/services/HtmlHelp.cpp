/*
 * Turns a help call into a page path beside the named help file and opens that page with the
 * desktop opener when it exists as a regular file.
 */
#include "platform/services/HtmlHelp.h"

#include <sys/stat.h>

#include "platform/base/WideString.h"
#include "platform/services/Opener.h"

namespace zurerer::services {

std::u16string HelpPagePath(LPCWSTR file, UINT command, DWORD_PTR data) {
  if (!file || !*file) return {};
  std::u16string folder = file;
  std::size_t slash = folder.find_last_of(u"/\\");
  // Either separator ends the folder, and a bare name means the current folder. Example:
  // "/h/help.chm" with HH_HELP_CONTEXT and 42 gives "/h/42.html".
  folder = slash == std::u16string::npos ? std::u16string(u".") : folder.substr(0, slash);
  switch (command) {
    case HH_HELP_CONTEXT:
      return folder + u"/" + FromUtf8(std::to_string(static_cast<DWORD>(data))) + u".html";
    case HH_DISPLAY_TOPIC:
      return folder + u"/index.html";
    default:
      return {};
  }
}

}  // namespace zurerer::services

HWND HtmlHelpW(HWND, LPCWSTR file, UINT command, DWORD_PTR data) {
  std::u16string page = zurerer::services::HelpPagePath(file, command, data);
  if (page.empty()) return nullptr;
  std::string path = zurerer::ToUtf8(page);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  zurerer::services::OpenWithDesktop(path);
  return nullptr;
}

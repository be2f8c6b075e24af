#include "framework/ui/ShellFileTypes.h"

#include <cstdlib>
#include <sys/stat.h>

#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/SafeSave.h"
#include "platform/base/WideString.h"

namespace {

std::string ShellDataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share";
  return std::string();
}

bool ShellMakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      struct stat st {};
      if (::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0700) != 0) return false;
    }
  }
  return true;
}

std::string ShellXmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The type id as a file name and MIME subtype: letters, digits, '.', '-' and '_' only.
bool ShellSafeName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_';
    if (!ok) return false;
  }
  return true;
}

bool ShellPlainText(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool ShellWrite(const std::string& path, const std::string& content) {
  std::u16string wide = zurerer::FromUtf8(path);
  return zurerer::SaveFileSafely(wide, content.data(), content.size());
}

}  // namespace

namespace zurerer::ui {

std::optional<std::string> DesktopExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    // Inside a quoted argument these four take a backslash; '%' is doubled for the field codes.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += static_cast<char>(c);
  }
  quoted += '"';
  // The value is also a string of the entry format, whose own escape is the backslash.
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

bool RegisterShellFileType(const ShellFileType& type) {
  std::string dataHome = ShellDataHome();
  if (dataHome.empty() || !ShellSafeName(type.typeId) || type.extension.size() < 2 || type.extension[0] != '.' ||
      !ShellSafeName(type.extension.substr(1)) || !ShellPlainText(type.typeName) || !ShellPlainText(type.appName))
    return false;
  std::optional<std::string> exec = DesktopExecArgument(type.executable);
  if (!exec) return false;
  std::string subtype = "x-";
  for (char c : type.typeId) subtype += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : (c == '.' ? '-' : c);
  std::string mime = "application/" + subtype;

  std::string mimeFolder = dataHome + "/mime/packages";
  std::string appFolder = dataHome + "/applications";
  if (!ShellMakeFolders(mimeFolder) || !ShellMakeFolders(appFolder)) return false;

  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + mime + "\">\n"
      "    <comment>" + ShellXmlText(type.typeName) + "</comment>\n"
      "    <glob pattern=\"*" + type.extension + "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" + type.appName + "\n"
      "Exec=" + *exec + " %f\n"
      "MimeType=" + mime + ";\n"
      "NoDisplay=true\n";
  return ShellWrite(mimeFolder + "/" + type.typeId + ".xml", xml) &&
         ShellWrite(appFolder + "/" + type.typeId + ".desktop", entry);
}

}  // namespace zurerer::ui

void CWinApp::RegisterShellFileTypes(BOOL) {
  WCHAR exe[4096] = {0};
  DWORD n = ::GetModuleFileNameW(nullptr, exe, 4096);
  if (n == 0 || n >= 4096) return;
  for (int i = 0; i < GetDocTemplateCount(); ++i) {
    CDocTemplate* tmpl = GetDocTemplate(i);
    CString typeId, typeName, ext;
    if (!tmpl->GetDocString(typeId, CDocTemplate::regFileTypeId) || !tmpl->GetDocString(ext, CDocTemplate::filterExt))
      continue;
    tmpl->GetDocString(typeName, CDocTemplate::regFileTypeName);
    zurerer::ui::ShellFileType type{typeId.ToUtf8(), typeName.ToUtf8(), ext.ToUtf8(), CString(m_pszAppName).ToUtf8(),
                                    zurerer::ToUtf8(exe)};
    zurerer::ui::RegisterShellFileType(type);
  }
}

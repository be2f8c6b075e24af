/*
 * Turns each document template's type id, type name and extension into a desktop file-type
 * registration that names this executable. CWinApp::RegisterShellFileTypes gathers the strings and
 * the module path, and RegisterShellFileType validates the id, derives the MIME type and hands the
 * record to the platform service.
 */
#include "framework/ui/ShellFileTypes.h"

#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"
#include "platform/services/FileTypeRegistration.h"

namespace zurerer::ui {

bool RegisterShellFileType(const ShellFileType& type) {
  // The type id becomes a file name and the MIME subtype: letters, digits, '.', '-' and '_' only.
  if (type.typeId.empty() || type.typeId[0] == '.') return false;
  // The subtype is built while the id is checked: upper case is lowered and dots become dashes, so
  // "Zurerer.Document" gives "x-zurerer-document".
  std::string subtype = "x-";
  for (char c : type.typeId) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_';
    // Any other character rejects the whole type before anything is written.
    if (!ok) return false;
    subtype += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : (c == '.' ? '-' : c);
  }
  zurerer::services::FileTypeRegistration registration;
  registration.extension = zurerer::FromUtf8(type.extension);
  registration.mimeType = zurerer::FromUtf8("application/" + subtype);
  registration.typeName = zurerer::FromUtf8(type.typeName);
  registration.applicationId = zurerer::FromUtf8(type.typeId);
  registration.applicationName = zurerer::FromUtf8(type.appName);
  registration.executable = zurerer::FromUtf8(type.executable);
  return zurerer::services::RegisterFileType(registration);
}

}  // namespace zurerer::ui

void CWinApp::RegisterShellFileTypes(BOOL) {
  WCHAR exe[4096] = {0};
  DWORD n = ::GetModuleFileNameW(nullptr, exe, 4096);
  // Zero means failure and n equal to the buffer size means a truncated path; either way nothing
  // is registered.
  if (n == 0 || n >= 4096) return;
  for (int i = 0; i < GetDocTemplateCount(); ++i) {
    CDocTemplate* tmpl = GetDocTemplate(i);
    CString typeId, typeName, ext;
    // Templates without a type id or a filter extension are skipped; a missing type name is left
    // empty.
    if (!tmpl->GetDocString(typeId, CDocTemplate::regFileTypeId) || !tmpl->GetDocString(ext, CDocTemplate::filterExt))
      continue;
    tmpl->GetDocString(typeName, CDocTemplate::regFileTypeName);
    zurerer::ui::ShellFileType type{typeId.ToUtf8(), typeName.ToUtf8(), ext.ToUtf8(), CString(m_pszAppName).ToUtf8(),
                                    zurerer::ToUtf8(exe)};
    // The result is ignored, so one failing type does not stop the others.
    zurerer::ui::RegisterShellFileType(type);
  }
}

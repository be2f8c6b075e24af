// Registering the program's document type with the desktop: a MIME type (shared-mime-info package)
// and a desktop entry that opens such files with the program, both in the user's own data folder.
#pragma once

#include <string>

namespace zurerer::services {

struct FileTypeRegistration {
  std::u16string extension;        // ".trv"
  std::u16string mimeType;         // "application/x-zurerer-document"
  std::u16string typeName;         // the MIME type's comment
  std::u16string applicationId;    // names the files: <id>.xml and <id>.desktop
  std::u16string applicationName;  // the desktop entry's Name
  std::u16string executable;       // absolute path of the program
};

// Writes $XDG_DATA_HOME/mime/packages/<id>.xml and $XDG_DATA_HOME/applications/<id>.desktop when
// they differ from what is there (so it can run at every start), then has the desktop refresh its
// databases. False when a folder cannot be written or a value cannot be written safely.
bool RegisterFileType(const FileTypeRegistration& registration);

// The Exec value that starts `executable` with one file: the path double-quoted and escaped as desktop
// entries require, then "%f". Empty for a path that cannot be written there (a line break or
// another control character).
std::string DesktopExecValue(const std::string& executable);

}  // namespace zurerer::services

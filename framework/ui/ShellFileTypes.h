// Registering a document type with the desktop for the user: a MIME type matching the extension in
// $XDG_DATA_HOME/mime/packages and a desktop entry in $XDG_DATA_HOME/applications that opens such
// files with this program.
#pragma once

#include <optional>
#include <string>

namespace zurerer::ui {

// The program path as one quoted argument of a desktop entry's Exec key, escaped for both the
// quoting and the string rules of desktop entries; nothing when the path cannot be written there
// (a line break or a control character).
std::optional<std::string> DesktopExecArgument(const std::string& path);

struct ShellFileType {
  std::string typeId;    // e.g. "Zurerer.Document"
  std::string typeName;  // shown to the user
  std::string extension; // with its dot, e.g. ".trv"
  std::string appName;
  std::string executable;
};

// Writes the MIME package and the desktop entry (each replaced safely); false when the type cannot
// be registered (no data folder, a bad name or a failed write).
bool RegisterShellFileType(const ShellFileType& type);

}  // namespace zurerer::ui

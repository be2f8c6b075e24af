// Registering a document type with the desktop for the user, from the strings of a document
// template: the type id names the files and the MIME type (application/x-<id in lower case, dots as
// dashes>); the desktop services write them.
#pragma once

#include <string>

namespace zurerer::ui {

struct ShellFileType {
  std::string typeId;    // e.g. "Zurerer.Document"
  std::string typeName;  // shown to the user
  std::string extension; // with its dot, e.g. ".trv"
  std::string appName;
  std::string executable;
};

// False when the type cannot be registered (no data folder, a bad name or a failed write).
bool RegisterShellFileType(const ShellFileType& type);

}  // namespace zurerer::ui

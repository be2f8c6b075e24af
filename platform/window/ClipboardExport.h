// What other programs may paste of our clipboard, for a display back end that serves it: the
// targets (type names) and their bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::window {

std::vector<std::string> ClipboardExportTargets();
bool ClipboardExport(const std::string& target, std::vector<BYTE>& bytes);

}  // namespace zurerer::window

// Help. The help "file" names the folder of our HTML help pages: a topic is the page
// "<that folder>/<topic id>.html", the contents "<that folder>/index.html"; the page is opened with
// the desktop's opener. Nothing happens when the page is missing.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_HELP_CONTEXT = 0x000F;

// NULL always (no help window of ours exists); the page is opened when it exists.
HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

namespace zurerer::services {
// The page HtmlHelpW opens for the file and command, or empty for a command it does not know.
std::u16string HelpPagePath(LPCWSTR file, UINT command, DWORD_PTR data);
}  // namespace zurerer::services

// The standard constant names a resource script may use without including a header: window, dialog
// and control styles, dialog button ids, version-information flags, language ids, virtual keys and
// menu item types. A #define of the same name in the script or its headers takes precedence.
#pragma once

#include <cstdint>
#include <string_view>

namespace zurerer::rc {

bool LookupBuiltinSymbol(std::string_view name, std::uint32_t& value);

}  // namespace zurerer::rc

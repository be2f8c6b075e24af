// A text setting of the installation: a string value of the program's machine-wide registry key,
// written by whoever installs the program.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

// The value, or empty when the key or the value is missing or is not a string.
CString InstallationSetting(LPCWSTR name);

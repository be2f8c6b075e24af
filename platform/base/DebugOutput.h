// Debugger output. Text sent with OutputDebugStringW is kept in a sink tests can read (the last
// 64 KiB units), and is also written to stderr as UTF-8 when ZURERER_DEBUG_OUTPUT is set.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

void OutputDebugStringW(LPCWSTR text);

namespace zurerer {

// Everything sent since the last ClearDebugOutput (its tail when more was sent than the sink keeps).
std::u16string DebugOutputText();
void ClearDebugOutput();

}  // namespace zurerer

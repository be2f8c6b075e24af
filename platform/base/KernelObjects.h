// The closers behind CloseHandle, one per kind of kernel object; each returns false for a handle
// that is not a live one of its kind.
#pragma once

#include "platform/base/WinTypes.h"

namespace zurerer::kernel {

bool CloseFile(HANDLE handle);
bool CloseThread(HANDLE handle);
bool CloseEvent(HANDLE handle);
bool CloseMutex(HANDLE handle);
bool CloseFileMapping(HANDLE handle);

}  // namespace zurerer::kernel

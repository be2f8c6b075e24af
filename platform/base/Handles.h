// Closing the kernel objects of the base runtime: files, find handles are closed with FindClose,
// threads, events, mutexes and file mappings.
#pragma once

#include "platform/base/WinTypes.h"

// FALSE with ERROR_INVALID_HANDLE for a stale handle or one of another kind.
BOOL CloseHandle(HANDLE handle);

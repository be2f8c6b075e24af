// Local memory: fixed blocks addressed by their pointer, as the system hands them out (for example
// the text buffers of FormatMessageW). Only blocks made here are accepted back.
#pragma once

#include "platform/base/WinTypes.h"

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// LMEM_FIXED only: the handle is the pointer to the block, always zero-filled. NULL with ERROR_NOT_ENOUGH_MEMORY.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Frees a block made by LocalAlloc; NULL on success, the handle with ERROR_INVALID_HANDLE otherwise.
HLOCAL LocalFree(HLOCAL block);

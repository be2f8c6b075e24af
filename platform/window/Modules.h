// Modules looked up by name at run time. A program that calls a window-system function only when
// the system has it loads the module, asks for the function by name and frees the module again;
// here the modules are built in and export the functions such programs look for.
#pragma once

#include "platform/base/WinTypes.h"

using FARPROC = INT_PTR (*)();

// The module of that name, ignoring case; ".dll" may be left off, a folder may not be given.
// Each call counts one more use. NULL with ERROR_MOD_NOT_FOUND for a module we do not have.
HMODULE LoadLibraryW(LPCWSTR name);
// The function a loaded module exports under exactly that name, to be cast to its real type.
// NULL with ERROR_PROC_NOT_FOUND for a name (or an ordinal) it does not export, and with
// ERROR_INVALID_HANDLE for a module that is not loaded.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Ends one use; FALSE with ERROR_INVALID_HANDLE when the module is not loaded.
BOOL FreeLibrary(HMODULE module);

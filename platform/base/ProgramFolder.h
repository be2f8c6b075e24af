// Where the program lives and where it keeps the files it writes.
// The program folder is $ZURERER_HOME when set, else the folder of the executable. Files the program
// writes beside itself go to the user's data folder ($XDG_DATA_HOME/zurerer, created 0700) when the
// program folder is not writable; they are then also read from there first.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// The executable's path (with NULL for the program's own module): under $ZURERER_HOME when set, as
// "<ZURERER_HOME>/<executable name>". A path that does not fit is cut to size - 1 units and
// terminated; the result is then `size` with ERROR_INSUFFICIENT_BUFFER. 0 for a module of another kind.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

namespace zurerer {

// The one module there is: the program itself. GetModuleHandleW(NULL) returns it, and every call
// that takes a module accepts it as well as NULL.
HMODULE ProgramModuleHandle();

// The program folder, without a trailing separator.
std::u16string ProgramFolder();
// $XDG_DATA_HOME/zurerer (or ~/.local/share/zurerer), created 0700 when missing; empty when it cannot
// be made.
std::u16string UserDataFolder();
// The folder new files of the program go to: the program folder when the user can write it, else
// UserDataFolder().
std::u16string WritableProgramFolder();
// The full path at which to write `relative` (a path below the program folder, '/' separated).
std::u16string ProgramFileToWrite(std::u16string_view relative);
// The full path from which to read `relative`: the user's copy when the program folder is not
// writable and that copy exists, else the program folder's.
std::u16string ProgramFileToRead(std::u16string_view relative);

}  // namespace zurerer

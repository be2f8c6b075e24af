// Loading a picture file by its type: the reader is chosen by the file's extension.
#pragma once

#include "platform/base/WinTypes.h"

// A new packed DIB in movable global memory that the caller frees with GlobalFree; NULL for an
// extension without a reader, a file that is not a regular file of sensible size, or a file the
// reader refuses. Paths come from lecture files, so only regular files are ever opened.
HGLOBAL hGetDib(LPCWSTR path);

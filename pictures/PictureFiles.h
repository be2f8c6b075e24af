// Opening picture files. Picture paths may come from documents, so only regular files are read:
// a FIFO or a device would block the reader or never end.
#pragma once

#include <cstdio>

#include "platform/base/WinTypes.h"

// The file opened for binary reading, or null when it cannot be opened or is not a regular file.
std::FILE* OpenPictureFile(LPCWSTR path);
// Whether the path names a regular file (for readers that open the file themselves).
bool IsRegularPictureFile(LPCWSTR path);

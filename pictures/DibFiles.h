// Packed DIBs as BMP files: read from and written to an open file handle or a path.
#pragma once

#include "platform/base/WinTypes.h"

// Reads a BMP file from the file's current position: the 14-byte file header (type "BM"), a 40-byte
// info header (any other header size is refused), the colour table and the rows, from the file
// header's bits offset when it is not 0. A zero colour count is filled in as the table's size, a zero
// image size as the rows' size. Null when a read falls short or the picture is not one that the DIB
// functions can work on.
HGLOBAL DibReadFromHandle(HANDLE file);
// Writes the DIB as a BMP file (file header, info header with the image size recomputed, colour
// table, rows). FALSE for a missing or malformed DIB, or when a write falls short.
BOOL DibWriteToHandle(HGLOBAL dib, HANDLE file);
// DibReadFromHandle of the regular file at `path`, under the wait cursor.
HGLOBAL DibReadFile(LPCWSTR path);
// Creates the file anew and writes the DIB into it. A missing or malformed DIB is refused before the
// file is touched.
BOOL DibWriteFile(HGLOBAL dib, LPCWSTR path);

// The header queries of DibHeader.h for a DIB given by its handle: each locks the block, asks and
// unlocks. A null handle, or a block too short for the header it starts with, gives 0.
#pragma once

#include "platform/base/WinTypes.h"

LONG DibGetWidthOfHandle(HGLOBAL dib);
LONG DibGetHeightOfHandle(HGLOBAL dib);
WORD DibGetColorCountOfHandle(HGLOBAL dib);
DWORD DibGetRowBytesOfHandle(HGLOBAL dib);
// Also fills in a zero image size, as DibGetPackedSize does.
DWORD DibGetPackedSizeOfHandle(HGLOBAL dib);

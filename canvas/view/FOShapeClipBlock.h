// The block of the shape clipboard format: a DWORD count, then each shape as an archived object
// (class record and the shape's own data). The block comes from another process when it is pasted
// or dropped, so reading trusts nothing: only registered classes that derive from the draw shape are
// made, counts and lengths must fit in the block, nesting is limited, and any damage gives nothing.
#pragma once

#include "platform/base/WinTypes.h"

class CArchive;
class CDocument;
class CFile;
class CFOCompList;

void FOWriteShapeBlock(CArchive& ar, const CFOCompList* shapes);
// Appends the block's shapes, each with its area updated, and returns TRUE; on any damage nothing
// is appended, every shape read so far is released and FALSE is returned.
BOOL FOReadShapeBlock(CFile* file, CFOCompList& shapes, CDocument* document = nullptr);

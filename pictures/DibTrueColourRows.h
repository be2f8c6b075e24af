// The road of the filters and transforms that work on 24-bit pixels: a picture of another depth is
// worked on as a 24-bit copy, and the result is brought back to the picture's own depth and colour
// table (each pixel the table's nearest colour at 8 bits or fewer) and written over its rows.
#pragma once

#include <functional>

#include "pictures/DibHandleLock.h"

// Runs `work` on the 24-bit form of the picture; false for a missing or malformed DIB or when memory
// runs out (the picture is then unchanged).
bool DibWorkOnTrueColourRows(HGLOBAL dib, const std::function<void(const DibHandleLock& rows)>& work);

// Writing a picture as PNG bytes, for programs that take pictures in that form.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer {

// width x height pixels of 32 bits (blue, green, red, unused), top-down rows, as an opaque RGB PNG
// image; false for an empty or oversized picture or when encoding fails.
bool EncodePng(int width, int height, const BYTE* bgrx, std::vector<BYTE>& png);

}  // namespace zurerer

// The pixels of a bitmap as the kit's image lists keep them: rows top-down, 0xAARRGGBB with
// straight alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace zurerer::kit {

struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// A 32-bit DIB section keeps its alpha when it has any (a PNG image); every other bitmap is
// opaque. False for a stale handle.
bool BitmapArgb(HBITMAP bitmap, ArgbImage* out);

// A PNG image of the program's resources (type "PNG"), or else a bitmap resource of that id.
bool ResourceArgb(UINT resourceId, ArgbImage* out);

}  // namespace zurerer::kit

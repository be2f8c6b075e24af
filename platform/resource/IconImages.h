// Icon and cursor images of the program's resources: choosing an image from an RT_GROUP_ICON or
// RT_GROUP_CURSOR directory, and turning one RT_ICON/RT_CURSOR image into the colour and mask
// bitmaps and hot spot from which the window system makes the icon or cursor (CreateIconIndirect).
#pragma once

#include <span>

#include "platform/base/WinTypes.h"

// The id of the RT_ICON (icon TRUE) or RT_CURSOR image of the group directory `directory` whose
// size is nearest cx x cy (0 means the system's icon or cursor size), the deepest colour among
// equals; 0 when the directory is not of that kind. The group's bytes are the resource's own.
int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cx, int cy, UINT flags);

namespace zurerer {

struct IconImageBitmaps {
  HBITMAP color = nullptr;  // DIB section of the image's own depth (32 bits for PNG images)
  HBITMAP mask = nullptr;   // 1-bit DIB section: 1 where the image is transparent
  int width = 0;
  int height = 0;
  POINT hotspot{0, 0};  // cursors only
};

// Decodes one image (a cursor's starts with its hot spot). False, with nothing to delete, when the
// bytes are not an icon image we can draw. The caller owns both bitmaps.
bool DecodeIconImage(std::span<const BYTE> image, bool cursor, IconImageBitmaps& out);

}  // namespace zurerer

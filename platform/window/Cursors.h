// What the window system keeps of a cursor or icon, for the back end's pointer picture and the
// pointer-following window.
#pragma once

#include <vector>

#include "platform/window/Backend.h"

namespace zurerer::window {

struct CursorImage {
  bool shared = false;  // a system cursor, never destroyed
  bool isIcon = false;
  int systemShape = 0;  // IDC_ number of a system cursor
  POINT hotSpot{0, 0};
  PixelImage mask;       // as given (white = see-through)
  PixelImage color;      // as given
  PixelImage picture;    // what shows: the colour where the mask is black, black elsewhere
  std::vector<bool> opaque;  // per picture pixel
};

const CursorImage* CursorImageOf(HCURSOR cursor);
// The picture with its see-through pixels as alpha: 0xFF000000 | colour where opaque, 0 elsewhere.
PixelImage CursorArgb(const CursorImage& image);
// The 32x32 picture and mask (white: see-through) of a predefined icon (IDI_ number 32512 to
// 32516); false for any other number.
bool SystemIconPicture(UINT_PTR id, PixelImage& color, PixelImage& mask);

}  // namespace zurerer::window

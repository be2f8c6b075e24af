// Test support for text: a font made for the test and selected into a canvas, and the box of
// the ink a drawing left.
#pragma once

#include <algorithm>
#include <string>

#include "platform/gdi/text/Text.h"
#include "tests/platform/gdi/GdiFixture.h"

namespace zurerer::gdi::test {

// A font of the face and height with the other LOGFONT fields given by the caller.
inline HFONT MakeFont(const char16_t* face, LONG height, LONG escapement = 0, LONG weight = FW_NORMAL,
                      BYTE underline = 0) {
  return CreateFontW(height, 0, escapement, escapement, weight, 0, underline, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

// The bounding box of pixels that differ from the background colour; empty when none do.
inline RECT InkBox(const Canvas& canvas, COLORREF background = kWhite) {
  RECT box{canvas.width(), canvas.height(), 0, 0};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Color(x, y) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  if (box.left >= box.right) return RECT{0, 0, 0, 0};
  return box;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline SIZE Extent(HDC dc, const std::u16string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

inline TEXTMETRICW Metrics(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return tm;
}

}  // namespace zurerer::gdi::test

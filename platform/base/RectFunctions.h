// The plain rectangle functions. A rectangle includes its left and top edges and excludes its
// right and bottom ones; it is empty when its width or height is not positive.
#pragma once

#include "platform/base/WinTypes.h"

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
// The overlap; an empty result is set to all zeros and returns FALSE.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The smallest rectangle holding both; an empty source is ignored.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

namespace zurerer {

// The rectangle with its edges swapped where needed, so that left <= right and top <= bottom.
constexpr RECT NormalizedRect(RECT r) {
  if (r.left > r.right) {
    const LONG t = r.left;
    r.left = r.right;
    r.right = t;
  }
  if (r.top > r.bottom) {
    const LONG t = r.top;
    r.top = r.bottom;
    r.bottom = t;
  }
  return r;
}

}  // namespace zurerer

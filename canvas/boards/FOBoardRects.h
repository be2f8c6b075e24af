// Rectangle arithmetic of the board code that stays defined for any 32-bit values: shapes and canvases
// loaded from damaged files can sit at the very ends of the coordinate range.
#pragma once

#include <algorithm>

#include "framework/core/CRect.h"

inline int FOClampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

// The rectangle widened by n on every side, saturated at the ends of the range.
inline CRect FOWidenRect(const RECT& r, int n) {
  return CRect(FOClampToInt(static_cast<long long>(r.left) - n), FOClampToInt(static_cast<long long>(r.top) - n),
               FOClampToInt(static_cast<long long>(r.right) + n), FOClampToInt(static_cast<long long>(r.bottom) + n));
}

inline long long FOWidth64(const RECT& r) { return static_cast<long long>(r.right) - r.left; }
inline long long FOHeight64(const RECT& r) { return static_cast<long long>(r.bottom) - r.top; }

inline CRect FOOffsetRect(const RECT& r, int dx, int dy) {
  return CRect(FOClampToInt(static_cast<long long>(r.left) + dx), FOClampToInt(static_cast<long long>(r.top) + dy),
               FOClampToInt(static_cast<long long>(r.right) + dx), FOClampToInt(static_cast<long long>(r.bottom) + dy));
}

inline CPoint FOCenterOf(const RECT& r) {
  return CPoint(static_cast<int>((static_cast<long long>(r.left) + r.right) / 2),
                static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2));
}

// A width and height over the platform's SIZE.
#pragma once

#include "platform/base/WinTypes.h"

class CPoint;

class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  constexpr CSize(SIZE initSize) : SIZE(initSize) {}
  constexpr explicit CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
  // A DWORD packs cx in the low word and cy in the high word.
  constexpr explicit CSize(DWORD dwSize)
      : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

  constexpr bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  constexpr bool operator!=(SIZE s) const { return !(*this == s); }
  constexpr void operator+=(SIZE s) { cx += s.cx; cy += s.cy; }
  constexpr void operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; }
  constexpr void SetSize(int CX, int CY) { cx = CX; cy = CY; }
  constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

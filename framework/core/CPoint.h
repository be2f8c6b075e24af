// A point over the platform's POINT.
#pragma once

#include "framework/core/CSize.h"

class CRect;

// Derives from POINT, so a CPoint passes wherever the platform wants a POINT or a pointer to one.
class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
  constexpr CPoint(POINT initPt) : POINT(initPt) {}
  // Explicit, so a SIZE never turns into a point silently.
  constexpr explicit CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // An LPARAM-style DWORD packs x in the low word and y in the high word (sign-extended).
  constexpr explicit CPoint(DWORD dwPoint)
      : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

  constexpr void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  constexpr void Offset(POINT point) { Offset(point.x, point.y); }
  constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
  constexpr void SetPoint(int X, int Y) { x = X; y = Y; }

  constexpr bool operator==(POINT p) const { return x == p.x && y == p.y; }
  constexpr bool operator!=(POINT p) const { return !(*this == p); }
  constexpr void operator+=(SIZE s) { Offset(s); }
  // Subtracting works by offsetting with the negated amounts.
  constexpr void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
  constexpr void operator+=(POINT p) { Offset(p); }
  constexpr void operator-=(POINT p) { Offset(-p.x, -p.y); }
  // Moves the point by a size. Compare operator-(POINT), which gives the size between two points.
  constexpr CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  constexpr CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  constexpr CPoint operator-() const { return CPoint(-x, -y); }
  constexpr CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The difference of two points is a size: (5,7) minus (2,3) gives CSize(3,4).
  constexpr CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

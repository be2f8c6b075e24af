// A rectangle over the platform's RECT, with the platform's rules: the left and top edges are
// inside, the right and bottom ones outside; empty means width or height not positive.
#pragma once

#include "framework/core/CPoint.h"
#include "framework/core/CSize.h"
#include "platform/base/RectFunctions.h"

// Adds arithmetic and edge queries to RECT. Being a RECT, it also converts to LPRECT and LPCRECT
// for platform calls.
class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& srcRect) : RECT(srcRect) {}
  // Copies through the pointer, which must not be null.
  constexpr CRect(const RECT* lpSrcRect) : RECT(*lpSrcRect) {}
  // The size is added to the corner: point (2,3) with size (10,5) gives (2,3,12,8).
  constexpr CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(Width(), Height()); }
  // Reinterprets left/top (and right/bottom below) as a CPoint, relying on POINT having the same
  // two-int layout. Writing through the reference moves those edges.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division truncates toward zero: (0,0,5,5) centres at (2,2), and left -3 with right 0
  // gives x -1.
  constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // (0,0,5,0) is empty, and so is a rectangle whose left exceeds its right.
  constexpr BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  // Null only when all four edges are 0: (5,5,5,5) is empty but not null.
  constexpr BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // (0,0,10,10) contains (0,0) and (9,9) but not (10,0) or (0,10).
  constexpr BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  constexpr void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
  constexpr void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  constexpr void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }
  constexpr BOOL EqualRect(LPCRECT lpRect) const {
    return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
  }

  // Each side moves out by the amount, so the width grows by twice x: (10,10,20,20) inflated by
  // 2,3 becomes (8,7,22,23).
  constexpr void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
  constexpr void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // Here the RECT holds four separate per-side amounts, not a rectangle.
  constexpr void InflateRect(LPCRECT lpRect) {
    left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom;
  }
  constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // Deflating is inflating by the negated amounts. An amount larger than half the size leaves the
  // rectangle empty, with left past right or top past bottom.
  constexpr void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  constexpr void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  constexpr void DeflateRect(LPCRECT lpRect) {
    left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom;
  }
  constexpr void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

  constexpr void OffsetRect(int x, int y) { left += x; top += y; right += x; bottom += y; }
  constexpr void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  constexpr void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // The bottom is computed first from the old height, before top changes. Setting top first would
  // leave bottom where it was and change the height.
  constexpr void MoveToY(int y) { bottom = Height() + y; top = y; }
  constexpr void MoveToX(int x) { right = Width() + x; left = x; }
  constexpr void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  constexpr void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  // Swaps the edges so that left <= right and top <= bottom.
  constexpr void NormalizeRect() { *static_cast<RECT*>(this) = zurerer::NormalizedRect(*this); }

  // Delegates to the platform function with this rectangle as the destination and returns its
  // BOOL.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }

  constexpr bool operator==(const RECT& rect) const { return EqualRect(&rect); }
  constexpr bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }
  constexpr void operator+=(POINT point) { OffsetRect(point); }
  constexpr void operator+=(SIZE size) { OffsetRect(size); }
  // Adding a RECT pointer inflates by per-side amounts, as InflateRect(LPCRECT) does. Subtracting
  // one deflates.
  constexpr void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
  constexpr void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  constexpr void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  constexpr void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
  // This rectangle is both the destination and a source for the platform call.
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
  constexpr CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
  constexpr CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
  constexpr CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
  constexpr CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
  constexpr CRect operator+(LPCRECT lpRect) const { CRect r(*this); r.InflateRect(lpRect); return r; }
  constexpr CRect operator-(LPCRECT lpRect) const { CRect r(*this); r.DeflateRect(lpRect); return r; }
  // Starts from an all-zero rectangle that the platform call fills. The BOOL result is dropped.
  CRect operator&(const RECT& rect2) const { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
  CRect operator|(const RECT& rect2) const { CRect r; ::UnionRect(&r, this, &rect2); return r; }
};

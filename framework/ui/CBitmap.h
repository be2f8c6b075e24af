// A bitmap.
#pragma once

#include "framework/core/CSize.h"
#include "framework/ui/CGdiObject.h"

class CDC;

// Wraps the HBITMAP held in the base's m_hObject; each Create method passes the new handle to
// Attach and returns its result.
class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;
  static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  // Returns the former dimension, which stays 0,0 if the call does not report one.
  CSize SetBitmapDimension(int nWidth, int nHeight) {
    SIZE old{0, 0};
    ::SetBitmapDimensionEx(*this, nWidth, nHeight, &old);
    return CSize(old);
  }
  CSize GetBitmapDimension() const {
    // Reads the stored dimension; it stays 0,0 if the call fills nothing.
    SIZE size{0, 0};
    ::GetBitmapDimensionEx(*this, &size);
    return CSize(size);
  }
};

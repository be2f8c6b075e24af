/*
 * Wraps a DIB section selected into its own memory DC. Make creates both objects, MakeFrom also
 * copies a packed DIB's pixels into the section, and ToPackedDib turns the section back into a
 * packed DIB.
 */
#include "pictures/DibSectionCanvas.h"

#include <cstring>

#include "pictures/DibConversion.h"
#include "pictures/DibConvert.h"
#include "pictures/DibHeader.h"
#include "platform/gdi/Gdi.h"

DibSectionCanvas::~DibSectionCanvas() {
  if (dc_) {
    // The previous object is selected back before the DC is deleted, so the section is no longer
    // selected when it is deleted.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (section_) DeleteObject(section_);
}

bool DibSectionCanvas::Make(const std::vector<BYTE>& info) {
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) return false;
  section_ =
      CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits_, nullptr, 0);
  // On failure the objects already made stay in the members and are released by the destructor.
  if (!section_ || !bits_) return false;
  previous_ = SelectObject(dc_, section_);
  return true;
}

bool DibSectionCanvas::MakeFrom(const BYTE* dib) {
  if (!Make(DibInfoOf(dib))) return false;
  const LONG height = DibGetHeight(dib);
  std::memcpy(bits_, DibGetBits(dib), std::size_t{DibGetRowBytes(dib)} * static_cast<DWORD>(height));
  return true;
}

HGLOBAL DibSectionCanvas::ToPackedDib() {
  if (!section_) return nullptr;
  // GdiFlush makes GDI drawing still pending reach the section's bits before they are copied.
  GdiFlush();
  return DibFromDibSection(section_);
}

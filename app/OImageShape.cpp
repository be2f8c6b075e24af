/*
 * Draws a picture shape from a file read at its first paint. The file as read stays in m_hLoaded,
 * and a copy stretched to the shape's bounds is kept in m_pCache. Scaling stretches a fresh
 * duplicate of the original, so repeated scaling does not compound the resampling. When the file
 * does not exist, the shape draws its rectangle with a "have no file" notice instead. The caption
 * goes through OShapeTextLayout, which moving or scaling marks stale so that the next text paint
 * rebuilds it.
 */
#include "app/OImageShape.h"

#include "app/ExceptionReport.h"
#include "app/GetDib.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "support/CatchProtocol.h"

IMPLEMENT_SERIAL(OImageShape, CFORectShape, 1)

OImageShape::OImageShape() : m_pCache(std::make_unique<CDib>()) {
  FOShapeSetInt(this, P_ID_TYPE, kType);
  m_bTextOn = TRUE;
  ApplyDefaultProperties();
}

// The copy starts with an empty cache and no loaded handle, so two shapes never free the same
// global memory.
OImageShape::OImageShape(const OImageShape& source)
    : CFORectShape(source),
      m_strImageFile(source.m_strImageFile),
      m_pCache(std::make_unique<CDib>()),
      m_nDrawMode(source.m_nDrawMode),
      m_crTransparent(source.m_crTransparent) {}

OImageShape::~OImageShape() {
  // Only m_hLoaded is freed by hand; the cache DIB goes with its unique_ptr.
  if (m_hLoaded) GlobalFree(m_hLoaded);
}

CFODrawShape* OImageShape::Copy() const { return new OImageShape(*this); }

void OImageShape::Serialize(CArchive& ar) {
  try {
    CFORectShape::Serialize(ar);
    if (ar.IsStoring()) {
      // The draw mode and the key colour are written as DWORDs and read back into the int and
      // COLORREF fields.
      ar << static_cast<DWORD>(m_nDrawMode) << static_cast<DWORD>(m_crTransparent) << m_strImageFile;
      return;
    }
    ar >> m_nDrawMode >> m_crTransparent >> m_strImageFile;
  } catch (CException* e) {
    // The exception is reported with an empty class name and then rethrown to the reader of the
    // archive.
    zurerer::ReportFrameworkException(e, u"", u"Serialize");
    throw;
  }
}

void OImageShape::StretchCache() {
  const CRect r = GetBoundRect();
  // Each time, a new duplicate of the original is attached, and the cache is resized only if the
  // attach succeeds.
  if (m_pCache->Attach(DibDuplicate(m_hLoaded))) m_pCache->Resize(r.Width(), r.Height());
}

void OImageShape::Scale(double sx, double sy, double x, double y) {
  // The layout is marked stale first, so the caption is measured again for the new bounds at the
  // next paint.
  m_layout.Invalidate();
  CFODrawPortsShape::Scale(sx, sy, x, y);
  // Only a picture that has already been read is stretched again; otherwise the first paint reads
  // and stretches it at the new size.
  if (!m_pCache->IsEmpty() && m_hLoaded) StretchCache();
}

void OImageShape::OffsetShape(int dx, int dy) {
  m_layout.Invalidate();
  // Moving keeps the cached picture, which the paint draws at the new corner of the bounds.
  CFODrawPortsShape::OffsetShape(dx, dy);
}

void OImageShape::OnDrawShape(CDC* dc) {
  const CRect r = GetBoundRect();
  // Both empty means the file has not been read yet or the last read returned nothing.
  if (m_pCache->IsEmpty() && m_hLoaded == nullptr) {
    if (!zurerer::IsExistingFile(m_strImageFile)) {
      // The plain rectangle is drawn under the notice, so the shape stays visible.
      CFORectShape::OnDrawShape(dc);
      // In the shape's text colour: the DC holds the fill's pattern colour, often the board's own.
      const CString text = GetObjectName() + u" have no file";
      const CFOCompProperties* properties = GetCompProperties();
      // The text is black when the shape has no component properties; the text colour and
      // background mode are restored afterwards.
      const COLORREF oldColour = SetTextColor(dc->m_hDC, properties ? properties->GetTextColor() : 0);
      const int oldMode = SetBkMode(dc->m_hDC, TRANSPARENT);
      RECT box = r;
      DrawTextW(dc->m_hDC, text, text.GetLength(), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SetBkMode(dc->m_hDC, oldMode);
      SetTextColor(dc->m_hDC, oldColour);
      return;
    }
    m_hLoaded = hGetDib(m_strImageFile);
    // A refused read draws nothing and is tried again at the next paint.
    if (m_hLoaded == nullptr) return;
    StretchCache();
  }
  if (m_pCache->IsEmpty()) return;
  switch (m_nDrawMode) {
    // Mode 1 takes the key colour from the stretched picture's top-left pixel, and mode 2 takes it
    // from m_crTransparent (white by default). Any other mode draws the picture opaque.
    case kKeyTopLeft: m_pCache->DrawTransparent(dc->m_hDC, r.left, r.top, m_pCache->GetPixel(0, 0)); break;
    case kKeyColour: m_pCache->DrawTransparent(dc->m_hDC, r.left, r.top, m_crTransparent); break;
    default: m_pCache->Draw(dc->m_hDC, r.left, r.top, SRCCOPY); break;
  }
  // The caption is drawn only over a picture, because the notice path returns before this point.
  DrawTextNew(dc);
}

void OImageShape::DrawTextNew(CDC* dc) {
  zurerer::RunGuarded(u"", u"DrawTextNew", [&] {
    if (GetCaption().IsEmpty()) return;
    const HDC hdc = dc->m_hDC;
    // SaveDC and RestoreDC bracket the changes to background mode, colour, text alignment and
    // clip.
    const int saved = SaveDC(hdc);
    SetBkMode(hdc, TRANSPARENT);
    const CFOCompProperties* properties = GetCompProperties();
    SetTextColor(hdc, properties ? properties->GetTextColor() : 0);
    // The text never spills out of the picture's rectangle.
    RECT device = GetBoundRect();
    // Clip regions are in device units, so both corners of the bounds are converted from logical
    // units.
    LPtoDP(hdc, reinterpret_cast<POINT*>(&device), 2);
    HRGN clip = CreateRectRgnIndirect(&device);
    // RGN_AND narrows the clip the DC already has instead of replacing it.
    ExtSelectClipRgn(hdc, clip, RGN_AND);
    // Picture shapes cut their caption only at CR and LF.
    if (m_layout.IsStale()) m_layout.Layout(hdc, *this, u"\r\n");
    m_layout.DrawLines(hdc);
    SelectClipRgn(hdc, nullptr);
    RestoreDC(hdc, saved);
    // The region is deleted only after the DC is restored; selecting a clip region gives the DC
    // its own copy.
    DeleteObject(clip);
  });
}

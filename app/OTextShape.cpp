/*
 * Draws a text shape's caption through its own OShapeTextLayout, cut at CR, LF and Esc. While an
 * in-place editor is open, painting is handed to the editor's layout instead. Moving or scaling
 * marks the layout stale before the base class changes the bounds, so the next paint measures the
 * caption against the new rectangle.
 */
#include "app/OTextShape.h"

#include "canvas/boards/FOShapeAccess.h"
#include "framework/core/CArchive.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "support/CatchProtocol.h"

IMPLEMENT_SERIAL(OTextShape, CFOStaticShape, 1)

OTextShape::OTextShape() {
  FOShapeSetInt(this, P_ID_TYPE, kType);
  ApplyDefaultProperties();
}

// The layout is not copied; the copy starts stale and lays itself out at its first paint.
OTextShape::OTextShape(const OTextShape& source) : CFOStaticShape(source) {}

CFODrawShape* OTextShape::Copy() const { return new OTextShape(*this); }

void OTextShape::Scale(double sx, double sy, double x, double y) {
  m_layout.Invalidate();
  CFOStaticShape::Scale(sx, sy, x, y);
}

void OTextShape::OffsetShape(int dx, int dy) {
  m_layout.Invalidate();
  CFOStaticShape::OffsetShape(dx, dy);
}

void OTextShape::OnDrawText(CDC* dc) {
  if (GetEditBox() != nullptr) {
    // While an edit box exists, only the editor is laid out and the caption is not drawn.
    LayoutEditBox(dc, GetBoundRect());
    return;
  }
  DrawTextNew(dc);
}

void OTextShape::DrawTextNew(CDC* dc) {
  zurerer::RunGuarded(u"", u"DrawTextNew", [&] {
    const HDC hdc = dc->m_hDC;
    // Each DC setting changed here is saved and put back in reverse order, so the caller keeps its
    // background mode, colour and alignment.
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const CFOCompProperties* properties = GetCompProperties();
    const COLORREF oldColour = SetTextColor(hdc, properties ? properties->GetTextColor() : 0);
    const UINT oldAlign = GetTextAlign(hdc);
    // 0x1B is Esc; the final 0 ends the array, so find_first_of reads it as a terminated string.
    static constexpr char16_t kDelimiters[] = {u'\r', u'\n', 0x1B, 0};
    if (m_layout.IsStale()) m_layout.Layout(hdc, *this, kDelimiters);
    m_layout.DrawLines(hdc);
    SetTextAlign(hdc, oldAlign);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
  });
}

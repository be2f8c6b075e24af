/*
 * Turns the DC's pen, brush and colours into SpanInk values for the span kernels. Solid brushes
 * become one colour. Hatched and bitmap brushes become a cell grid held inside the BrushInk, which
 * the ink points at, anchored at the DC's brush origin.
 */
#include "platform/gdi/DcInk.h"

#include "platform/gdi/SystemMetrics.h"

namespace zurerer::gdi {

bool HatchCell(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

bool IsSystemColorBrush(HBRUSH brush) {
  // Values 1 to 31 are a system colour index plus one, so value 6 resolves GetSysColor(5).
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  return value > 0 && value <= 31;
}

bool ResolveFillBrush(const DeviceContext& dc, HBRUSH brush, BrushInk& out) {
  if (IsSystemColorBrush(brush)) {
    out = BrushInk{};
    out.paints = true;
    out.ink.color = ResolvePixel(dc, GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(brush)) - 1));
    return true;
  }
  auto b = BrushOf(brush);
  // A handle that is neither a system colour nor a brush object leaves out untouched.
  if (!b) return false;
  ResolveBrush(dc, b.get(), R2_COPYPEN, out);
  return true;
}

void ResolveBrush(const DeviceContext& dc, const BrushData* b, int rop2, BrushInk& out) {
  const DcState& s = dc.state;
  if (!b) b = s.brushData.get();
  out = BrushInk{};
  out.ink.rop2 = rop2;
  out.ink.originX = s.brushOrg.x;
  out.ink.originY = s.brushOrg.y;
  if (!b || b->style == BS_NULL) return;
  out.paints = true;
  if (b->style == BS_SOLID) {
    // The DC_BRUSH stock object paints the DC's brush colour, not its own stored colour.
    bool dcBrush = b == BrushOf(StockObject(DC_BRUSH)).get();
    out.ink.color = ResolvePixel(dc, dcBrush ? s.dcBrushColor : b->color);
    return;
  }
  if (b->style == BS_HATCHED) {
    std::uint32_t ink = ResolvePixel(dc, b->color), back = ResolvePixel(dc, s.bkColor);
    out.pattern.resize(64);
    out.skip.assign(64, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool on = HatchCell(b->hatch, x, y);
        out.pattern[y * 8 + x] = on ? ink : back;
        // In TRANSPARENT mode background cells are skipped, so the destination shows between hatch
        // lines.
        if (!on && s.bkMode == TRANSPARENT) out.skip[y * 8 + x] = 1;
      }
    // These pointers refer to out's own vectors, so a copied BrushInk still points at the
    // original's cells.
    out.ink.pattern = out.pattern.data();
    out.ink.skip = out.skip.data();
    out.ink.patternWidth = out.ink.patternHeight = 8;
    return;
  }
  if (b->style == BS_PATTERN && b->patternWidth > 0 && b->patternHeight > 0) {
    out.pattern = b->pattern;
    if (b->patternMono) {
      // A monochrome pattern takes the DC's colours: 0 bits the text colour, 1 bits the background.
      std::uint32_t fore = ResolvePixel(dc, s.textColor), back = ResolvePixel(dc, s.bkColor);
      for (std::uint32_t& p : out.pattern) p = (p & 0xFFFFFF) ? back : fore;
    }
    out.ink.pattern = out.pattern.data();
    out.ink.patternWidth = b->patternWidth;
    out.ink.patternHeight = b->patternHeight;
    return;
  }
  // Any other style, or a pattern with no width or height, paints nothing.
  out.paints = false;
}

COLORREF PenColor(const DeviceContext& dc) {
  const DcState& s = dc.state;
  if (s.pen == StockObject(DC_PEN)) return s.dcPenColor;
  return s.penData ? s.penData->color : 0;
}

SpanInk PenInk(const DeviceContext& dc) {
  SpanInk ink;
  ink.color = ResolvePixel(dc, PenColor(dc));
  ink.rop2 = dc.state.rop2;
  return ink;
}

}  // namespace zurerer::gdi

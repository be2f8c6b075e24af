// Turning a DC's pen, brush and colours into what the span kernels paint with.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace zurerer::gdi {

// A brush resolved for one DC: owns the pattern cells the ink points at.
struct BrushInk {
  SpanInk ink;
  std::vector<std::uint32_t> pattern;
  std::vector<std::uint8_t> skip;
  bool paints = false;  // false for a null brush
};

// brushData NULL means the DC's selected brush. rop2 is the raster operation to paint with
// (FillRect-style calls pass R2_COPYPEN).
void ResolveBrush(const DeviceContext& dc, const BrushData* brushData, int rop2, BrushInk& out);

// FillRect and friends accept a system colour index + 1 in place of a brush.
bool IsSystemColorBrush(HBRUSH brush);
// The brush of such a call: a system colour or a brush object (false for neither).
bool ResolveFillBrush(const DeviceContext& dc, HBRUSH brush, BrushInk& out);

// The solid ink of a pen colour (the DC pen stock object takes the DC's pen colour).
SpanInk PenInk(const DeviceContext& dc);

// The colour of the selected pen as a COLORREF, with the DC pen resolved.
COLORREF PenColor(const DeviceContext& dc);

// Whether a row y, cell x of the 8x8 hatch cell is ink.
bool HatchCell(int hatch, int x, int y);

}  // namespace zurerer::gdi

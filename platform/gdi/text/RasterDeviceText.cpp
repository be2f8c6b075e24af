// The raster device's text: the opaque box of ExtTextOutW, then the glyphs of the run.
#include "platform/gdi/RasterDevice.h"
#include "platform/gdi/text/Text.h"
#include "platform/gdi/text/RealizedFont.h"
#include "platform/gdi/text/TextRun.h"

namespace zurerer::gdi {

void RasterDevice::Text(DeviceContext& dc, const TextCall& call) {
  if (call.deviceRect && (call.options & ETO_OPAQUE)) {
    Painter painter(dc);
    SpanInk back;
    back.color = ResolvePixel(dc, dc.state.bkColor);
    back.rop2 = R2_COPYPEN;
    for (int row = call.deviceRect->top; row < call.deviceRect->bottom; ++row)
      painter.Span(row, call.deviceRect->left, call.deviceRect->right, back);
  }
  if (call.font && call.run) text::DrawTextRun(dc, *call.font, *call.run);
}

void RasterDevice::TextLine(DeviceContext& dc, const text::RealizedFont& font, const text::TextRun& run) {
  text::DrawTextRun(dc, font, run);
}

}  // namespace zurerer::gdi

/*
 * Draws text runs in device space through a frame that turns "along the baseline" and "below the
 * baseline" into device coordinates for the font's escapement. TextRunPoint and DrawTextRun each
 * build that frame from the run's origin. DrawTextRun paints in a fixed order: the optional
 * background box, then each glyph's ink runs, then the underlines and strike-out, so the lines sit
 * on top of the glyphs. Every span goes through TextRunSpan, which applies the run's own clip
 * rectangle.
 */
#include "platform/gdi/text/TextRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/Raster.h"

namespace zurerer::gdi::text {

namespace {

// Device y grows downward while escapement turns counter-clockwise, so moving along the baseline
// subtracts sn from y. For escapement 900 (cs 0, sn 1), At(10, 0) lands 10 pixels above the
// origin, so the text runs upward.
struct TextRunFrame {
  double cs = 1;
  double sn = 0;
  POINT origin = {0, 0};
  FixedPoint At(double along, double below) const {
    double x = origin.x + along * cs + below * sn;
    double y = origin.y - along * sn + below * cs;
    return FixedPoint{std::llround(x * kFixedOne), std::llround(y * kFixedOne)};
  }
};

TextRunFrame TextRunFrameOf(const RealizedFont& font, POINT origin) {
  TextRunFrame f;
  f.origin = origin;
  int esc = font.Escapement();
  // The right angles use exact values, because cos and sin of those angles would leave tiny
  // fractions that can tip pixel rounding.
  if (esc == 900) {
    f.cs = 0;
    f.sn = 1;
  } else if (esc == 1800) {
    f.cs = -1;
    f.sn = 0;
  } else if (esc == 2700) {
    f.cs = 0;
    f.sn = -1;
  } else if (esc != 0) {
    double a = esc * std::numbers::pi / 1800;
    f.cs = std::cos(a);
    f.sn = std::sin(a);
  }
  return f;
}

// Paints [x0, x1) of row y through the run's own clip and the DC's.
void TextRunSpan(Painter& painter, const TextRun& run, int y, int x0, int x1, const SpanInk& ink) {
  // The clip is half-open on every side: a row equal to clip->bottom is dropped, and x1 is capped
  // at clip->right.
  if (run.clip) {
    if (y < run.clip->top || y >= run.clip->bottom) return;
    x0 = std::max(x0, static_cast<int>(run.clip->left));
    x1 = std::min(x1, static_cast<int>(run.clip->right));
  }
  if (x0 < x1) painter.Span(y, x0, x1, ink);
}

// Fills the box [along0, along1) x [below0, below1) of the text frame.
void TextRunBox(Painter& painter, const TextRun& run, const TextRunFrame& frame, double along0, double along1,
                double below0, double below1, const SpanInk& ink) {
  // Empty or inverted boxes paint nothing. This covers a zero-length run and underline ranges with
  // from >= to.
  if (along0 >= along1 || below0 >= below1) return;
  std::vector<std::vector<FixedPoint>> polys = {{frame.At(along0, below0), frame.At(along1, below0),
                                                 frame.At(along1, below1), frame.At(along0, below1)}};
  RECT box = painter.ClipBox();
  ScanPolygons(
      polys, true, box.top, box.bottom,
      [&](int y, const std::vector<int>& spans) {
        // ScanPolygons reports each row's coverage as a flat list of x pairs, so entries 0-1, 2-3
        // and so on are each one span.
        for (std::size_t i = 0; i + 1 < spans.size(); i += 2) TextRunSpan(painter, run, y, spans[i], spans[i + 1], ink);
      },
      box.left, box.right);
}

}  // namespace

POINT TextRunPoint(const RealizedFont& font, POINT origin, double along, double below) {
  FixedPoint p = TextRunFrameOf(font, origin).At(along, below);
  return POINT{static_cast<LONG>((p.x + kFixedOne / 2) >> 8), static_cast<LONG>((p.y + kFixedOne / 2) >> 8)};
}

void DrawTextRun(DeviceContext& dc, const RealizedFont& font, const TextRun& run) {
  Painter painter(dc);
  if (!painter.Ok()) return;
  TextRunFrame frame = TextRunFrameOf(font, run.origin);
  const FaceMetrics& m = font.Metrics();
  long long total = 0;
  for (int a : run.advances) total += a;

  if (run.opaque) {
    SpanInk back;
    back.color = ResolvePixel(dc, dc.state.bkColor);
    back.rop2 = R2_COPYPEN;
    // The background cell spans the full advance and reaches from the ascent above the baseline to
    // the descent below it.
    TextRunBox(painter, run, frame, 0, static_cast<double>(total), -m.ascent, m.descent, back);
  }

  SpanInk ink;
  ink.color = ResolvePixel(dc, dc.state.textColor);
  ink.rop2 = R2_COPYPEN;
  std::vector<char32_t> chars = RealizedFont::UnitChars(run.text, run.count);
  long long pen = 0;
  for (int i = 0; i < run.count; ++i) {
    char32_t c = chars[i];
    // A unit whose char is 0 right after a character above U+FFFF is the second half of a
    // surrogate pair. It draws nothing but still adds its advance.
    bool secondHalf = i > 0 && c == 0 && chars[i - 1] >= 0x10000;
    if (!secondHalf && !(run.skipTabs && c == u'\t')) {
      FixedPoint at = frame.At(static_cast<double>(pen), 0);
      int ox = static_cast<int>((at.x + kFixedOne / 2) >> 8);
      int oy = static_cast<int>((at.y + kFixedOne / 2) >> 8);
      auto glyph = font.FaceFor(c).Glyph(c, font.Escapement());
      for (const GlyphRun& r : *glyph) TextRunSpan(painter, run, oy + r.y, ox + r.x0, ox + r.x1, ink);
    }
    pen += run.advances[i];
  }

  // Integer division centres the line on underlinePosition. With position 2 and thickness 3, the
  // line covers rows 1 to 4 below the baseline.
  double uTop = m.underlinePosition - m.underlineThickness / 2;
  double uBottom = uTop + m.underlineThickness;
  if (font.LogFont().lfUnderline) TextRunBox(painter, run, frame, 0, static_cast<double>(total), uTop, uBottom, ink);
  for (const auto& [from, to] : run.underlines) TextRunBox(painter, run, frame, from, to, uTop, uBottom, ink);
  // The strike-out position is measured upward, so it is negated to become a distance below the
  // baseline.
  if (font.LogFont().lfStrikeOut)
    TextRunBox(painter, run, frame, 0, static_cast<double>(total), -m.strikeoutPosition,
               -m.strikeoutPosition + m.strikeoutThickness, ink);
}

}  // namespace zurerer::gdi::text

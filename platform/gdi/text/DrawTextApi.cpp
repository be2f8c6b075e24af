// DrawTextW: text laid out in lines inside a rectangle, aligned, clipped, or only measured.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/GdiDevice.h"
#include "platform/gdi/text/DrawTextLayout.h"
#include "platform/gdi/text/TextRun.h"
#include "platform/gdi/text/Text.h"

using namespace zurerer::gdi;
using namespace zurerer::gdi::text;

namespace {

// The device advances of a line; expanded tabs reach the next stop of eight average widths.
std::vector<int> DrawTextAdvances(const RealizedFont& font, std::u16string_view line, UINT format) {
  // UnitAdvances puts a surrogate pair's advance on its first unit and 0 on the second, so the pen
  // sum below stays right across pairs.
  std::vector<int> advances = font.UnitAdvances(line.data(), static_cast<int>(line.size()));
  if (format & DT_EXPANDTABS) {
    // A stop is eight average widths, and at least 1 so the modulo never divides by zero; with an
    // average width of 7, the stop is 56.
    int stop = std::max(1, 8 * font.Metrics().avgCharWidth);
    long long pen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A tab runs from the pen to the next stop. At pen 20 it advances 36; at pen 56, exactly on
      // a stop, it advances a full 56.
      if (line[i] == u'\t') advances[i] = static_cast<int>(stop - pen % stop);
      pen += advances[i];
    }
  }
  return advances;
}

int DrawTextSum(const std::vector<int>& advances, std::size_t count) {
  long long sum = 0;
  for (std::size_t i = 0; i < count && i < advances.size(); ++i) sum += advances[i];
  // The sum is capped at 2^30 so it fits an int however long the text is.
  return static_cast<int>(std::min<long long>(sum, 1LL << 30));
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  DeviceContext* dc = DcOf(hdc);
  // A null text is accepted only with a count of 0; a count below 0 means the text ends at its
  // first NUL.
  if (!dc || !rect || (!text && count != 0)) return 0;
  int n = 0;
  if (text) {
    if (count >= 0) {
      n = count;
    } else {
      while (text[n]) ++n;
    }
  }
  auto font = RealizeFont(*dc);
  if (!font) return 0;
  const DcState& s = dc->state;
  double sx = TextScaleX(s), sy = TextScaleY(s);
  POINT a = ToDevice(s, rect->left, rect->top);
  POINT b = ToDevice(s, rect->right, rect->bottom);
  // The rectangle is taken to device space and ordered, so a mapping that flips an axis still
  // gives left < right and top < bottom.
  RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};

  std::u16string shown(text ? text : u"", static_cast<std::size_t>(n));
  int underline = -1;
  // After stripping, underline indexes the marked character in shown, not in the caller's text.
  if (!(format & DT_NOPREFIX)) shown = DrawTextStripPrefix(shown, &underline);
  // The advances of the whole text are looked up once; a line of it is then measured by the sums
  // before its ends. Lines that are not plain pieces of the text (with an ellipsis, expanded tabs,
  // or cutting a surrogate pair) are measured on their own.
  const std::vector<int> unitAdvances = font->UnitAdvances(shown.data(), static_cast<int>(shown.size()));
  // before[i] is the device width of the first i units, so a piece [from, to) of shown measures
  // before[to] - before[from].
  std::vector<long long> before(shown.size() + 1, 0);
  for (std::size_t i = 0; i < shown.size(); ++i) before[i + 1] = before[i] + unitAdvances[i];
  auto isHigh = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
  auto isLow = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
  // The layout's pieces are views into shown, which the address test recognises; an ellipsis line
  // is a new string and falls through to its own measurement.
  DrawTextMeasure measure = [&](std::u16string_view line) {
    const auto begin = reinterpret_cast<std::uintptr_t>(shown.data());
    const auto at = reinterpret_cast<std::uintptr_t>(line.data());
    if (at >= begin && at + line.size() * sizeof(char16_t) <= begin + shown.size() * sizeof(char16_t)) {
      std::size_t from = (at - begin) / sizeof(char16_t), to = from + line.size();
      bool cutsPair = (from < to && isLow(shown[from]) && from > 0 && isHigh(shown[from - 1])) ||
                      (to > from && isHigh(shown[to - 1]) && to < shown.size() && isLow(shown[to]));
      // Tabs expand from the line's own start, so their width depends on where the line begins and
      // can't come from the whole-text sums.
      bool tabs = (format & DT_EXPANDTABS) && line.find(u'\t') != std::u16string_view::npos;
      if (!cutsPair && !tabs) return static_cast<int>(std::min<long long>(before[to] - before[from], 1LL << 30));
    }
    return DrawTextSum(DrawTextAdvances(*font, line, format), line.size());
  };
  // Lines wrap at the device width of the ordered box.
  std::vector<DrawTextLine> lines = DrawTextLines(shown, underline, format, box.right - box.left, measure);

  const FaceMetrics& m = font->Metrics();
  // A line is ascent plus descent high, without external leading.
  int lineHeight = m.ascent + m.descent;
  int textHeight = lineHeight * static_cast<int>(lines.size());
  int top = box.top;
  // Vertical centering and bottom alignment apply only to single-line text; otherwise the lines
  // start at the box's top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (format & DT_BOTTOM) top = box.bottom - lineHeight;
  }

  // DT_CALCRECT draws nothing. It keeps the rectangle's left and top and sets right and bottom
  // from the widest line and the total height, converted back to logical units.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const DrawTextLine& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + TextToLogical(widest, sx);
    rect->bottom = rect->top + TextToLogical(textHeight, sy);
    return TextToLogical(textHeight, sy);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const DrawTextLine& line = lines[i];
    int y = top + lineHeight * static_cast<int>(i);
    // Like an edit control, a last line that would show only in part is left out.
    if ((format & DT_EDITCONTROL) && i > 0 && y + lineHeight > box.bottom) break;
    int width = box.right - box.left;
    int x = (format & DT_CENTER) ? box.left + (width - line.width) / 2
            : (format & DT_RIGHT) ? box.right - line.width
                                  : box.left;
    TextRun run;
    run.text = line.text.data();
    run.count = static_cast<int>(line.text.size());
    // Advances are computed again for each line so tab widths follow the same stops the
    // measurement used.
    run.advances = DrawTextAdvances(*font, line.text, format);
    run.origin = TextRunPoint(*font, POINT{x, y}, 0, m.ascent);
    run.opaque = s.bkMode == OPAQUE;
    run.skipTabs = (format & DT_EXPANDTABS) != 0;
    if (!(format & DT_NOCLIP)) run.clip = box;
    if (line.underline >= 0) {
      // The underline runs from the sum of the advances before the marked character to the end of
      // that character's own advance.
      int from = DrawTextSum(run.advances, static_cast<std::size_t>(line.underline));
      run.underlines.emplace_back(from, from + run.advances[line.underline]);
    }
    DeviceOf(*dc).TextLine(*dc, *font, run);
  }
  // For a vertically placed single line, the height returned runs from the box's top to the line's
  // bottom. A box 100 high with a centered 20-pixel line at 40 gives 60 device pixels.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
    return TextToLogical(top + lineHeight - box.top, sy);
  return TextToLogical(textHeight, sy);
}

/*
 * Maps EditState to pixels for the edit control. The style helpers decide whether the text is
 * multi-line and whether it wraps. EditTextRect gives the area the text goes in, and EditLayout
 * measures the font and breaks the text to that width. EditLineX, EditCaretPoint and EditHit
 * convert between positions and points using firstLine, lineHeight and xOffset. EditScrollToCaret
 * adjusts these offsets, and EditRefresh runs layout, scrolling and invalidation in that order.
 */
#include "platform/window/controls/EditView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/Controls.h"

namespace zurerer::controls {
namespace {

constexpr int kEditMargin = 1;
constexpr int kEditFrameGap = 1;

}  // namespace

DWORD EditStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool EditMulti(HWND hwnd) { return (EditStyle(hwnd) & ES_MULTILINE) != 0; }
bool EditWraps(HWND hwnd) {
  DWORD s = EditStyle(hwnd);
  // Only multi-line controls without horizontal scrolling wrap.
  return (s & ES_MULTILINE) && !(s & ES_AUTOHSCROLL) && !(s & WS_HSCROLL);
}
bool EditReadOnly(HWND hwnd) { return (EditStyle(hwnd) & ES_READONLY) != 0; }


int EditExtent(HDC dc, const std::u16string& text, int from, int to) {
  if (to <= from) return 0;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str() + from, to - from, &size);
  return size.cx;
}

RECT EditTextRect(HWND hwnd, const EditState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  int margin = kEditMargin;
  bool framed = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_BORDER) ||
                (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  if (framed) {
    margin += kEditFrameGap;
    // The top gap applies only when the control is tall enough for a line and a gap on each side.
    if (r.bottom - r.top >= s.lineHeight + 2 * kEditFrameGap) r.top += kEditFrameGap;
  }
  r.left += margin;
  // Example: a framed control 100 pixels wide gives left 2 and right 98; right never goes below
  // left.
  r.right = std::max(r.left, r.right - margin);
  return r;
}

void EditLayout(HWND hwnd, EditState& s) {
  EditDC dc(hwnd, s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  // Kept at least 1 because EditHit and EditScrollToCaret divide by it.
  s.lineHeight = std::max<int>(1, tm.tmHeight);
  RECT tr = EditTextRect(hwnd, s);
  const int width = tr.right - tr.left;
  s.lines = EditBreakLines(s.text, EditMulti(hwnd), EditWraps(hwnd), [&](int from, int to) {
    int fit = 0;
    SIZE size{};
    // The count that fits in the text width is the fit EditBreakLines wraps by.
    GetTextExtentExPointW(dc.get(), s.text.c_str() + from, to - from, width, &fit, nullptr, &size);
    return fit;
  });
}

int EditLineX(HWND hwnd, HDC dc, const EditState& s, const EditLine& l) {
  RECT tr = EditTextRect(hwnd, s);
  DWORD style = EditStyle(hwnd);
  int shown = l.end;
  // Spaces hanging at a soft break are left out of the width, so aligned text lines up on its
  // visible characters.
  if (l.soft)
    while (shown > l.start && s.text[static_cast<std::size_t>(shown - 1)] == u' ') --shown;
  int w = EditExtent(dc, s.text, l.start, shown);
  int room = tr.right - tr.left;
  int x = tr.left;
  // Example: room 100 and width 40 give an offset of 60 when right-aligned and 30 when centred.
  if (style & ES_RIGHT) x += room - w;
  else if (style & ES_CENTER) x += (room - w) / 2;
  return x - s.xOffset;
}

POINT EditCaretPoint(HWND hwnd, HDC dc, const EditState& s) {
  int li = EditLineOf(s, s.caret);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  // A caret inside a hard break is drawn at the line's end.
  int idx = std::min(s.caret, l.end);
  return POINT{EditLineX(hwnd, dc, s, l) + EditExtent(dc, s.text, l.start, idx),
               EditTextRect(hwnd, s).top + (li - s.firstLine) * s.lineHeight};
}

int EditHit(HWND hwnd, EditState& s, POINT p) {
  EditDC dc(hwnd, s);
  int y = p.y - EditTextRect(hwnd, s).top;
  // A point above the text aims at the line before firstLine instead of rounding toward zero; the
  // clamp then keeps it in range.
  int li = s.firstLine + (y >= 0 ? y / s.lineHeight : -1);
  li = std::clamp(li, 0, static_cast<int>(s.lines.size()) - 1);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  int x = EditLineX(hwnd, dc.get(), s, l);
  int best = l.start;
  int bestDist = std::abs(p.x - x);
  for (int i = l.start + 1; i <= l.end; ++i) {
    // Positions inside a surrogate pair are never chosen.
    if (i < l.end && EditLowSurrogate(s.text[static_cast<std::size_t>(i)])) continue;
    int d = std::abs(p.x - (x + EditExtent(dc.get(), s.text, l.start, i)));
    // Strict comparison keeps the earlier position on a tie.
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  // The end of a wrapped line is the start of the next one.
  if (best == l.end && l.soft && l.end > l.start) best = l.end - 1;
  return best;
}

void EditScrollToCaret(HWND hwnd, EditState& s) {
  RECT area = EditTextRect(hwnd, s);
  // At least one line counts as visible, so a control shorter than a line still scrolls to the
  // caret's line.
  int visible = std::max(1, static_cast<int>(area.bottom - area.top) / s.lineHeight);
  int li = EditLineOf(s, s.caret);
  if (li < s.firstLine) s.firstLine = li;
  if (li >= s.firstLine + visible) s.firstLine = li - visible + 1;
  s.firstLine = std::clamp(s.firstLine, 0, std::max(0, static_cast<int>(s.lines.size()) - 1));
  if (EditWraps(hwnd)) {
    // Wrapped text never scrolls sideways.
    s.xOffset = 0;
    return;
  }
  EditDC dc(hwnd, s);
  RECT tr = EditTextRect(hwnd, s);
  POINT p = EditCaretPoint(hwnd, dc.get(), s);
  if (p.x < tr.left) s.xOffset -= tr.left - p.x;
  else if (p.x >= tr.right) s.xOffset += p.x - tr.right + 1;
  s.xOffset = std::max(0, s.xOffset);
}

void EditRefresh(HWND hwnd, EditState& s) {
  // Layout comes first because scrolling and painting read the new lines.
  EditLayout(hwnd, s);
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace zurerer::controls

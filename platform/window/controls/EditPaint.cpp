/*
 * Paints the edit control from the current EditState. It fills the client area with the brush that
 * the control-colour message gives, then draws each visible line from firstLine downward, split
 * into runs before, inside and after the selection. Last comes a one-pixel inverted caret.
 * s.lines, s.lineHeight and s.firstLine must already be laid out, as EditRefresh does. The DC's
 * colours and font are put back before EndPaint.
 */
#include "platform/window/controls/EditPaint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/Caret.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/EditView.h"

namespace zurerer::controls {

void EditPaint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  bool disabled = !IsWindowEnabled(hwnd);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(EditReadOnly(hwnd) || disabled ? COLOR_3DFACE : COLOR_WINDOW));
  // Read-only and disabled controls ask the parent through WM_CTLCOLORSTATIC with the 3-D face
  // colour; the others ask through WM_CTLCOLOREDIT with the window colour.
  HBRUSH brush = ControlBrush(hwnd, dc, (EditReadOnly(hwnd) || disabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                              (EditReadOnly(hwnd) || disabled) ? COLOR_3DFACE : COLOR_WINDOW);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
  COLORREF text = GetTextColor(dc);
  COLORREF back = GetBkColor(dc);
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  // The selection is hidden without focus unless ES_NOHIDESEL is set.
  bool showSel = a != b && (s.focused || (EditStyle(hwnd) & ES_NOHIDESEL));
  const bool password = (EditStyle(hwnd) & ES_PASSWORD) && !EditMulti(hwnd);
  // The stars keep the text's length, so every index from s.lines and the selection still lines up
  // with shown.
  std::u16string shown = password ? std::u16string(s.text.size(), u'*') : s.text;
  const int top = EditTextRect(hwnd, s).top;
  for (int i = s.firstLine; i < static_cast<int>(s.lines.size()); ++i) {
    int y = top + (i - s.firstLine) * s.lineHeight;
    // Lines below the client area are skipped, and so are the ones after them.
    if (y >= client.bottom) break;
    const EditLine& l = s.lines[static_cast<std::size_t>(i)];
    int x = EditLineX(hwnd, dc, s, l);
    // Three runs: before, inside and after the selection.
    int cuts[4] = {l.start, std::clamp(a, l.start, l.end), std::clamp(b, l.start, l.end), l.end};
    for (int r = 0; r < 3; ++r) {
      int from = cuts[r];
      int to = cuts[r + 1];
      if (to <= from) continue;
      bool selected = showSel && r == 1;
      SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
      SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
      // Each run starts at the width of shown from the line's start, so stars are measured as
      // stars.
      int left = x + EditExtent(dc, shown, l.start, from);
      ExtTextOutW(dc, left, y, selected ? ETO_OPAQUE : 0, nullptr, shown.c_str() + from,
                  static_cast<UINT>(to - from), nullptr);
    }
  }
  // The caret is only drawn with focus, no selection and the caret shown.
  if (s.focused && a == b && zurerer::window::CaretShown(hwnd)) {
    POINT p = EditCaretPoint(hwnd, dc, s);
    // The caret is one pixel wide and one line tall.
    RECT caret{p.x, p.y, p.x + 1, p.y + s.lineHeight};
    InvertRect(dc, &caret);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

}  // namespace zurerer::controls

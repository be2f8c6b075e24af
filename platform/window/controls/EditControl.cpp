// The "Edit" class: single and multi-line text entry with word wrap, soft-break formatting,
// selection, a caret, scrolling, a length limit, read-only text, single-level undo and the
// clipboard.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/Caret.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"

namespace zurerer::controls {
namespace {

constexpr int kEditMargin = 1;
constexpr int kEditFrameGap = 1;
constexpr int kEditDefaultLimit = 30000;
constexpr int kEditMaxLimit = 0x7FFFFFFE;

struct EditLine {
  int start = 0;
  int end = 0;        // the end of the shown characters
  int breakLen = 0;   // the hard line break after them ("\r\n" or "\n"); 0 for a soft break or the end
  bool soft = false;  // the line was wrapped here
};

struct EditState {
  std::u16string text;
  int anchor = 0;
  int caret = 0;
  HFONT font = nullptr;
  bool fmtLines = false;
  int limit = kEditDefaultLimit;
  bool canUndo = false;
  std::u16string undoText;
  int undoAnchor = 0;
  int undoCaret = 0;
  std::vector<EditLine> lines;
  int lineHeight = 1;
  int firstLine = 0;
  int xOffset = 0;
  bool focused = false;
  bool tracking = false;
};

DWORD EditStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool EditMulti(HWND hwnd) { return (EditStyle(hwnd) & ES_MULTILINE) != 0; }
bool EditWraps(HWND hwnd) {
  DWORD s = EditStyle(hwnd);
  return (s & ES_MULTILINE) && !(s & ES_AUTOHSCROLL) && !(s & WS_HSCROLL);
}

// A DC of the control with its font selected; restores and releases itself.
class EditDC {
 public:
  EditDC(HWND hwnd, const EditState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
  }
  ~EditDC() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  EditDC(const EditDC&) = delete;
  EditDC& operator=(const EditDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

int EditExtent(HDC dc, const std::u16string& text, int from, int to) {
  if (to <= from) return 0;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str() + from, to - from, &size);
  return size.cx;
}

bool EditIdeograph(char16_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}
bool EditLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A line may break before position i (between text[i-1] and text[i]) after a space or next to an
// ideograph.
bool EditBreakBefore(const std::u16string& t, int i) {
  char16_t prev = t[static_cast<std::size_t>(i - 1)];
  char16_t next = t[static_cast<std::size_t>(i)];
  if (EditLowSurrogate(next)) return false;
  return prev == u' ' || prev == u'\t' || EditIdeograph(prev) || EditIdeograph(next);
}

// Where the text goes: the client area less a one-pixel margin left and right. Inside a border or
// a 3-D edge the text keeps one more pixel from it on every side (at the top only when the control
// is tall enough for a line and that gap below it as well).
RECT EditTextRect(HWND hwnd, const EditState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  int margin = kEditMargin;
  bool framed = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_BORDER) ||
                (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  if (framed) {
    margin += kEditFrameGap;
    if (r.bottom - r.top >= s.lineHeight + 2 * kEditFrameGap) r.top += kEditFrameGap;
  }
  r.left += margin;
  r.right = std::max(r.left, r.right - margin);
  return r;
}

void EditLayout(HWND hwnd, EditState& s) {
  EditDC dc(hwnd, s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  s.lineHeight = std::max<int>(1, tm.tmHeight);
  s.lines.clear();
  const std::u16string& t = s.text;
  const int n = static_cast<int>(t.size());
  const bool multi = EditMulti(hwnd);
  const bool wrap = EditWraps(hwnd);
  RECT tr = EditTextRect(hwnd, s);
  const int width = tr.right - tr.left;
  int pos = 0;
  while (true) {
    int paraEnd = pos;
    int breakLen = 0;
    if (multi) {
      while (paraEnd < n && t[static_cast<std::size_t>(paraEnd)] != u'\n' &&
             !(t[static_cast<std::size_t>(paraEnd)] == u'\r' && paraEnd + 1 < n &&
               t[static_cast<std::size_t>(paraEnd + 1)] == u'\n'))
        ++paraEnd;
      if (paraEnd < n) breakLen = t[static_cast<std::size_t>(paraEnd)] == u'\n' ? 1 : 2;
    } else {
      paraEnd = n;
    }
    // Wrap the paragraph [pos, paraEnd).
    while (wrap && paraEnd - pos > 0) {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc.get(), t.c_str() + pos, paraEnd - pos, width, &fit, nullptr, &size);
      if (fit >= paraEnd - pos) break;
      int cut = pos + fit;
      if (t[static_cast<std::size_t>(cut)] == u' ') {
        // Spaces at the end of a wrapped line hang past the edge.
        while (cut < paraEnd && t[static_cast<std::size_t>(cut)] == u' ') ++cut;
      } else {
        int i = cut;
        while (i > pos && !EditBreakBefore(t, i)) --i;
        if (i > pos) {
          cut = i;
        } else {
          cut = std::max(cut, pos + 1);
          if (cut < paraEnd && EditLowSurrogate(t[static_cast<std::size_t>(cut)])) ++cut;
        }
      }
      if (cut >= paraEnd) break;
      s.lines.push_back(EditLine{pos, cut, 0, true});
      pos = cut;
    }
    s.lines.push_back(EditLine{pos, paraEnd, breakLen, false});
    if (breakLen == 0) break;
    pos = paraEnd + breakLen;
  }
}

// The text as WM_GETTEXT gives it: with soft breaks as "\r\r\n" when formatting is on.
std::u16string EditVisibleText(const EditState& s) {
  if (!s.fmtLines) return s.text;
  std::u16string out;
  for (const EditLine& l : s.lines) {
    out.append(s.text, static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
    if (l.soft) out += u"\r\r\n";
    else out.append(s.text, static_cast<std::size_t>(l.end), static_cast<std::size_t>(l.breakLen));
  }
  return out;
}

int EditLineOf(const EditState& s, int index) {
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    const EditLine& l = s.lines[i];
    if (index < l.end || (index == l.end && !l.soft)) return static_cast<int>(i);
    if (index < l.end + l.breakLen) return static_cast<int>(i);
  }
  return static_cast<int>(s.lines.size()) - 1;
}

int EditLineX(HWND hwnd, HDC dc, const EditState& s, const EditLine& l) {
  RECT tr = EditTextRect(hwnd, s);
  DWORD style = EditStyle(hwnd);
  int shown = l.end;
  if (l.soft)
    while (shown > l.start && s.text[static_cast<std::size_t>(shown - 1)] == u' ') --shown;
  int w = EditExtent(dc, s.text, l.start, shown);
  int room = tr.right - tr.left;
  int x = tr.left;
  if (style & ES_RIGHT) x += room - w;
  else if (style & ES_CENTER) x += (room - w) / 2;
  return x - s.xOffset;
}

POINT EditCaretPoint(HWND hwnd, HDC dc, const EditState& s) {
  int li = EditLineOf(s, s.caret);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  int idx = std::min(s.caret, l.end);
  return POINT{EditLineX(hwnd, dc, s, l) + EditExtent(dc, s.text, l.start, idx),
               EditTextRect(hwnd, s).top + (li - s.firstLine) * s.lineHeight};
}

int EditHit(HWND hwnd, EditState& s, POINT p) {
  EditDC dc(hwnd, s);
  int y = p.y - EditTextRect(hwnd, s).top;
  int li = s.firstLine + (y >= 0 ? y / s.lineHeight : -1);
  li = std::clamp(li, 0, static_cast<int>(s.lines.size()) - 1);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  int x = EditLineX(hwnd, dc.get(), s, l);
  int best = l.start;
  int bestDist = std::abs(p.x - x);
  for (int i = l.start + 1; i <= l.end; ++i) {
    if (i < l.end && EditLowSurrogate(s.text[static_cast<std::size_t>(i)])) continue;
    int d = std::abs(p.x - (x + EditExtent(dc.get(), s.text, l.start, i)));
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
  int visible = std::max(1, static_cast<int>(area.bottom - area.top) / s.lineHeight);
  int li = EditLineOf(s, s.caret);
  if (li < s.firstLine) s.firstLine = li;
  if (li >= s.firstLine + visible) s.firstLine = li - visible + 1;
  s.firstLine = std::clamp(s.firstLine, 0, std::max(0, static_cast<int>(s.lines.size()) - 1));
  if (EditWraps(hwnd)) {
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
  EditLayout(hwnd, s);
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

int EditSelMin(const EditState& s) { return std::min(s.anchor, s.caret); }
int EditSelMax(const EditState& s) { return std::max(s.anchor, s.caret); }

// Replaces the selection; false when nothing could change (read-only text, no room).
bool EditReplace(HWND hwnd, EditState& s, std::u16string insert, bool keepUndo, bool notify) {
  if (!EditMulti(hwnd)) {
    std::size_t cut = insert.find_first_of(u"\r\n");
    if (cut != std::u16string::npos) insert.resize(cut);
  }
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  long long room = static_cast<long long>(s.limit) - (static_cast<long long>(s.text.size()) - (b - a));
  bool truncated = false;
  if (static_cast<long long>(insert.size()) > room) {
    insert.resize(static_cast<std::size_t>(std::max(0LL, room)));
    // Never keep half of a surrogate pair.
    if (!insert.empty() && insert.back() >= 0xD800 && insert.back() <= 0xDBFF) insert.pop_back();
    truncated = true;
  }
  if (truncated && notify) NotifyParent(hwnd, EN_MAXTEXT);
  if (a == b && insert.empty()) return false;
  if (keepUndo) {
    s.undoText = s.text;
    s.undoAnchor = s.anchor;
    s.undoCaret = s.caret;
    s.canUndo = true;
  }
  s.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), insert);
  s.anchor = s.caret = a + static_cast<int>(insert.size());
  EditRefresh(hwnd, s);
  if (notify) {
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
  }
  return true;
}

void EditSetSel(HWND hwnd, EditState& s, int anchor, int caret) {
  int n = static_cast<int>(s.text.size());
  s.anchor = std::clamp(anchor, 0, n);
  s.caret = std::clamp(caret, 0, n);
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void EditCopy(HWND hwnd, const EditState& s) {
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  if (a == b || (EditStyle(hwnd) & ES_PASSWORD)) return;
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  std::size_t count = static_cast<std::size_t>(b - a);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(char16_t));
  if (block) {
    auto* p = static_cast<char16_t*>(GlobalLock(block));
    s.text.copy(p, count, static_cast<std::size_t>(a));
    p[count] = 0;
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

void EditPaste(HWND hwnd, EditState& s) {
  if (!OpenClipboard(hwnd)) return;
  std::u16string text;
  HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
  if (block) {
    // The block comes from another program's writer: stop at its end when the terminator is missing.
    std::size_t max = GlobalSize(block) / sizeof(char16_t);
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
      std::size_t len = 0;
      while (len < max && p[len]) ++len;
      text.assign(p, len);
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  if (!text.empty()) EditReplace(hwnd, s, text, true, true);
}

void EditUndo(HWND hwnd, EditState& s) {
  if (!s.canUndo) return;
  std::swap(s.text, s.undoText);
  std::swap(s.anchor, s.undoAnchor);
  std::swap(s.caret, s.undoCaret);
  EditRefresh(hwnd, s);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

bool EditReadOnly(HWND hwnd) { return (EditStyle(hwnd) & ES_READONLY) != 0; }

void EditMoveCaret(HWND hwnd, EditState& s, int to, bool extend) {
  int n = static_cast<int>(s.text.size());
  to = std::clamp(to, 0, n);
  if (to < n && to > 0 && EditLowSurrogate(s.text[static_cast<std::size_t>(to)])) to += (to < s.caret) ? -1 : 1;
  s.caret = to;
  if (!extend) s.anchor = to;
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void EditKey(HWND hwnd, EditState& s, int vk) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  int li = EditLineOf(s, s.caret);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  switch (vk) {
    case VK_LEFT:
      if (!shift && s.anchor != s.caret) EditMoveCaret(hwnd, s, EditSelMin(s), false);
      else EditMoveCaret(hwnd, s, s.caret - 1, shift);
      break;
    case VK_RIGHT:
      if (!shift && s.anchor != s.caret) EditMoveCaret(hwnd, s, EditSelMax(s), false);
      else if (s.caret == l.end && l.breakLen) EditMoveCaret(hwnd, s, l.end + l.breakLen, shift);
      else EditMoveCaret(hwnd, s, s.caret + 1, shift);
      break;
    case VK_HOME: EditMoveCaret(hwnd, s, control ? 0 : l.start, shift); break;
    case VK_END: EditMoveCaret(hwnd, s, control ? static_cast<int>(s.text.size()) : l.end, shift); break;
    case VK_UP:
    case VK_DOWN: {
      int target = li + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= static_cast<int>(s.lines.size())) break;
      POINT p;
      {
        EditDC dc(hwnd, s);
        p = EditCaretPoint(hwnd, dc.get(), s);
      }
      p.y = EditTextRect(hwnd, s).top + (target - s.firstLine) * s.lineHeight;
      EditMoveCaret(hwnd, s, EditHit(hwnd, s, p), shift);
      break;
    }
    // The older clipboard keys: Ctrl+Ins copies, Shift+Ins pastes, Shift+Del cuts.
    case VK_INSERT:
      if (control && !shift) EditCopy(hwnd, s);
      else if (shift && !control && !EditReadOnly(hwnd)) EditPaste(hwnd, s);
      break;
    case VK_DELETE:
      if (EditReadOnly(hwnd)) break;
      if (shift && !control) {
        EditCopy(hwnd, s);
        EditReplace(hwnd, s, u"", true, true);
        break;
      }
      if (s.anchor == s.caret) {
        int next = (s.caret == l.end && l.breakLen) ? l.end + l.breakLen : s.caret + 1;
        if (next < static_cast<int>(s.text.size()) && EditLowSurrogate(s.text[static_cast<std::size_t>(next)])) ++next;
        s.caret = std::min(next, static_cast<int>(s.text.size()));
      }
      EditReplace(hwnd, s, u"", true, true);
      break;
    default: break;
  }
}

bool EditBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool EditWordChar(char16_t c) { return !EditBlank(c) && c != u'\r' && c != u'\n'; }

// A double click selects the word at the point with the blanks after it, or the run of blanks
// the point is in; at a line's end it selects the word before it.
void EditSelectWordAt(HWND hwnd, EditState& s, POINT p) {
  const std::u16string& t = s.text;
  const int n = static_cast<int>(t.size());
  int i = EditHit(hwnd, s, p);
  auto at = [&](int k) { return t[static_cast<std::size_t>(k)]; };
  if ((i == n || !EditWordChar(at(i))) && i > 0 && EditWordChar(at(i - 1))) --i;
  if (i >= n || !(EditWordChar(at(i)) || EditBlank(at(i)))) {
    EditSetSel(hwnd, s, i, i);
    return;
  }
  const bool word = EditWordChar(at(i));
  auto same = [&](int k) { return word ? EditWordChar(at(k)) : EditBlank(at(k)); };
  int start = i;
  while (start > 0 && same(start - 1)) --start;
  int end = i;
  while (end < n && same(end)) ++end;
  if (word)
    while (end < n && EditBlank(at(end))) ++end;
  EditSetSel(hwnd, s, start, end);
}

void EditChar(HWND hwnd, EditState& s, char16_t c) {
  switch (c) {
    case 3: EditCopy(hwnd, s); return;
    case 22: if (!EditReadOnly(hwnd)) EditPaste(hwnd, s); return;
    case 24:
      if (EditReadOnly(hwnd)) return;
      EditCopy(hwnd, s);
      EditReplace(hwnd, s, u"", true, true);
      return;
    case 26: EditUndo(hwnd, s); return;
    default: break;
  }
  if (EditReadOnly(hwnd)) return;
  if (c == 8) {
    if (s.anchor == s.caret) {
      int li = EditLineOf(s, s.caret);
      const EditLine& l = s.lines[static_cast<std::size_t>(li)];
      int prev = s.caret - 1;
      if (s.caret == l.start && li > 0 && s.lines[static_cast<std::size_t>(li - 1)].breakLen)
        prev = s.lines[static_cast<std::size_t>(li - 1)].end;
      if (prev > 0 && EditLowSurrogate(s.text[static_cast<std::size_t>(prev)])) --prev;
      s.anchor = std::max(0, prev);
    }
    EditReplace(hwnd, s, u"", true, true);
    return;
  }
  if (c == u'\r') {
    if (EditMulti(hwnd)) EditReplace(hwnd, s, u"\r\n", true, true);
    return;
  }
  if (c == u'\t' && !EditMulti(hwnd)) return;
  if (c < 0x20 && c != u'\t') return;
  EditReplace(hwnd, s, std::u16string(1, c), true, true);
}

void EditPaint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  bool disabled = !IsWindowEnabled(hwnd);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(EditReadOnly(hwnd) || disabled ? COLOR_3DFACE : COLOR_WINDOW));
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
  bool showSel = a != b && (s.focused || (EditStyle(hwnd) & ES_NOHIDESEL));
  const bool password = (EditStyle(hwnd) & ES_PASSWORD) && !EditMulti(hwnd);
  std::u16string shown = password ? std::u16string(s.text.size(), u'*') : s.text;
  const int top = EditTextRect(hwnd, s).top;
  for (int i = s.firstLine; i < static_cast<int>(s.lines.size()); ++i) {
    int y = top + (i - s.firstLine) * s.lineHeight;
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
      int left = x + EditExtent(dc, shown, l.start, from);
      ExtTextOutW(dc, left, y, selected ? ETO_OPAQUE : 0, nullptr, shown.c_str() + from,
                  static_cast<UINT>(to - from), nullptr);
    }
  }
  if (s.focused && a == b && zurerer::window::CaretShown(hwnd)) {
    POINT p = EditCaretPoint(hwnd, dc, s);
    RECT caret{p.x, p.y, p.x + 1, p.y + s.lineHeight};
    InvertRect(dc, &caret);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* s = ControlState<EditState>(hwnd);
  if (message == WM_NCCREATE) {
    s = CreateControlState<EditState>(hwnd);
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->text = cs->lpszName;
    if (!(static_cast<DWORD>(cs->style) & ES_MULTILINE)) {
      std::size_t cut = s->text.find_first_of(u"\r\n");
      if (cut != std::u16string::npos) s->text.resize(cut);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: EditLayout(hwnd, *s); return 0;
    case WM_NCDESTROY:
      DestroyControlState<EditState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
    case WM_STYLECHANGED: EditRefresh(hwnd, *s); return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      EditLayout(hwnd, *s);
      EditScrollToCaret(hwnd, *s);
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      s->text = text ? text : u"";
      if (!EditMulti(hwnd)) {
        std::size_t cut = s->text.find_first_of(u"\r\n");
        if (cut != std::u16string::npos) s->text.resize(cut);
      }
      if (static_cast<int>(s->text.size()) > s->limit) s->text.resize(static_cast<std::size_t>(s->limit));
      s->anchor = s->caret = 0;
      s->firstLine = s->xOffset = 0;
      s->canUndo = false;
      s->undoText.clear();
      EditRefresh(hwnd, *s);
      if (!EditMulti(hwnd)) {
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::u16string t = EditVisibleText(*s);
      std::size_t count = std::min<std::size_t>(t.size(), static_cast<std::size_t>(wParam) - 1);
      t.copy(buffer, count);
      buffer[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(EditVisibleText(*s).size());
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      if ((EditStyle(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_PAINT: EditPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
      if (static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam))) == HTCLIENT) {
        HWND parent = GetParent(hwnd);
        if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      s->focused = true;
      zurerer::window::CaretTake(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      zurerer::window::CaretDrop(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      if (message == WM_LBUTTONDBLCLK) {
        EditSelectWordAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      bool extend = (wParam & MK_SHIFT) != 0;
      EditMoveCaret(hwnd, *s, EditHit(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), extend);
      s->tracking = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking && (wParam & MK_LBUTTON))
        EditMoveCaret(hwnd, *s, EditHit(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: s->tracking = false; return 0;
    case WM_KEYDOWN: EditKey(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: EditChar(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case WM_COPY: EditCopy(hwnd, *s); return 0;
    case WM_CUT:
      if (!EditReadOnly(hwnd)) {
        EditCopy(hwnd, *s);
        EditReplace(hwnd, *s, u"", true, true);
      }
      return 0;
    case WM_CLEAR:
      if (!EditReadOnly(hwnd)) EditReplace(hwnd, *s, u"", true, true);
      return 0;
    case WM_PASTE:
      if (!EditReadOnly(hwnd)) EditPaste(hwnd, *s);
      return 0;
    case WM_UNDO:
    case EM_UNDO: {
      bool could = s->canUndo;
      EditUndo(hwnd, *s);
      return could ? TRUE : FALSE;
    }
    case EM_CANUNDO: return s->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      s->canUndo = false;
      s->undoText.clear();
      return 0;
    case EM_GETSEL: {
      DWORD a = static_cast<DWORD>(EditSelMin(*s));
      DWORD b = static_cast<DWORD>(EditSelMax(*s));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
      return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF)));
    }
    case EM_SETSEL: {
      int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      int end = static_cast<int>(lParam);
      int n = static_cast<int>(s->text.size());
      if (start < 0) {
        EditSetSel(hwnd, *s, s->caret, s->caret);
        return 0;
      }
      if (end < 0) end = n;
      EditSetSel(hwnd, *s, start, end);
      return 0;
    }
    case EM_REPLACESEL:
      EditReplace(hwnd, *s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", wParam != 0, true);
      return 0;
    case EM_SCROLLCARET:
      EditScrollToCaret(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_LIMITTEXT: {
      long long v = static_cast<long long>(wParam);
      s->limit = (v <= 0 || v > kEditMaxLimit) ? kEditMaxLimit : static_cast<int>(v);
      return 0;
    }
    case EM_GETLIMITTEXT: return s->limit;
    case EM_FMTLINES:
      s->fmtLines = wParam != 0;
      return wParam != 0 ? TRUE : FALSE;
    case EM_SETREADONLY: {
      DWORD style = EditStyle(hwnd);
      style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
      SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s->lines.size());
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls

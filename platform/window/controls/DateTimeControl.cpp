// The "SysDateTimePick32" class in its spin form: the value shown through a format of fields
// ("HH:mm:ss" by default for DTS_TIMEFORMAT), one field current at a time, changed by the arrow
// keys, by typed digits or by the up-down button at the right; every change by the user sends
// DTN_DATETIMECHANGE to the parent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Locale.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"

namespace zurerer::controls {
namespace {

// Width of the up-down button, which sits 2 pixels inside the right, top and bottom edges of the
// client area.
constexpr int kDateTimeSpinWidth = 16;
// Left margin before the first piece of text.
constexpr int kDateTimeInset = 4;

// Literal pieces are drawn as text but are never current; every other kind is an editable field.
enum class DtKind { Literal, Hour24, Hour12, Minute, Second, AmPm, Day, Month, Year };

struct DtPiece {
  DtKind kind = DtKind::Literal;
  int digits = 1;       // 2 pads with a zero ("HH"), 4 is a full year
  std::u16string text;  // the literal's text
  // DateTimePaint fills this in and DateTimeMouseDown reads it, so a click before the first paint
  // matches no field.
  RECT rect{};          // where the piece was last drawn
};

struct DateTimeState {
  SYSTEMTIME value{};
  std::u16string format;
  std::vector<DtPiece> pieces;
  // -1 when the format has no field; otherwise it is set only to the index of a non-literal piece.
  int current = -1;  // index into pieces of the current field
  int typed = 0;     // digits typed into the current field so far
  // Accumulates the typed digits, for example 1 then 5 gives 15. When typed is 0, the next digit
  // starts a new number.
  int typedValue = 0;
  HFONT font = nullptr;
  bool focused = false;
  // 0 while no half is held. It is set on mouse down and cleared on button up or when capture is
  // lost.
  int spinPressed = 0;  // 1 up, -1 down
};

DWORD DateTimeStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
// The whole DTS_TIMEFORMAT mask has to be present, not just any one of its bits.
bool DateTimeIsTime(HWND hwnd) { return (DateTimeStyle(hwnd) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }
bool DateTimeHasSpin(HWND hwnd) { return (DateTimeStyle(hwnd) & DTS_UPDOWN) != 0; }

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool DateTimeLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DateTimeDaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February of a leap year gives 29; otherwise the table gives the month's length, for example m
  // = 4 gives 30.
  return m == 2 && DateTimeLeap(y) ? 29 : days[(m - 1) % 12];
}

bool DateTimeValid(const SYSTEMTIME& t) {
  // The year bounds match the range the Year field steps through, so any accepted value can also
  // be reached by stepping.
  return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DateTimeDaysIn(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

// Splits a format into fields and literals. Quoted text ('...') is literal; a doubled quote inside
// is a quote; letters that name no field are literal as well.
std::vector<DtPiece> DateTimeParse(const std::u16string& f) {
  std::vector<DtPiece> out;
  auto literal = [&](char16_t c) {
    // Consecutive literal characters join one piece, so ", " stays a single piece rather than two.
    if (out.empty() || out.back().kind != DtKind::Literal) out.push_back(DtPiece{});
    out.back().text += c;
  };
  std::size_t i = 0;
  while (i < f.size()) {
    char16_t c = f[i];
    // Inside quotes every character is literal, even a field letter: "'at' HH" gives the literal
    // "at " and then an Hour24 field. An unclosed quote takes the rest of the format.
    if (c == u'\'') {
      ++i;
      while (i < f.size()) {
        if (f[i] == u'\'') {
          if (i + 1 < f.size() && f[i + 1] == u'\'') {
            literal(u'\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal(f[i++]);
      }
      continue;
    }
    // The run counts repeats of one letter, so "HH" is a run of 2 and "yyyy" a run of 4.
    std::size_t run = 1;
    while (i + run < f.size() && f[i + run] == c) ++run;
    DtKind kind = DtKind::Literal;
    switch (c) {
      case u'H': kind = DtKind::Hour24; break;
      case u'h': kind = DtKind::Hour12; break;
      case u'm': kind = DtKind::Minute; break;
      case u's': kind = DtKind::Second; break;
      case u't': kind = DtKind::AmPm; break;
      case u'd': kind = DtKind::Day; break;
      case u'M': kind = DtKind::Month; break;
      case u'y': kind = DtKind::Year; break;
      default: break;
    }
    if (kind == DtKind::Literal) {
      for (std::size_t k = 0; k < run; ++k) literal(c);
    } else {
      DtPiece p;
      p.kind = kind;
      // For years, 3 or more letters give 4 digits and fewer give 2, so "yy" shows 2024 as 24.
      // Other fields use 2 for runs of 2 or more, so "HHH" also gives 2. For AmPm, 1 means the
      // single letter.
      p.digits = kind == DtKind::Year ? (run >= 3 ? 4 : 2) : (run >= 2 ? 2 : 1);
      out.push_back(p);
    }
    i += run;
  }
  return out;
}

// Dates follow the user's locale (ISO under the C locale); times are always 24-hour.
std::u16string DateTimeDefaultFormat(HWND hwnd) {
  return DateTimeIsTime(hwnd) ? u"HH:mm:ss" : zurerer::UserShortDatePicture();
}

void DateTimeSetFormat(HWND hwnd, DateTimeState& s, const std::u16string& format) {
  s.format = format;
  s.pieces = DateTimeParse(format);
  // The old current index pointed into the replaced pieces, so it is reset and the first field
  // becomes current; any partial typing is dropped.
  s.current = -1;
  s.typed = 0;
  for (std::size_t i = 0; i < s.pieces.size(); ++i)
    if (s.pieces[i].kind != DtKind::Literal) {
      s.current = static_cast<int>(i);
      break;
    }
  InvalidateRect(hwnd, nullptr, TRUE);
}

std::u16string DateTimeNumber(int v, int digits) {
  std::u16string t;
  // Left-pads with zeros to digits and never cuts a longer number: 7 with 2 digits gives "07",
  // 2024 with 2 gives "2024".
  for (char c : std::to_string(v)) t += static_cast<char16_t>(c);
  while (static_cast<int>(t.size()) < digits) t.insert(t.begin(), u'0');
  return t;
}

std::u16string DateTimePieceText(const DateTimeState& s, const DtPiece& p) {
  const SYSTEMTIME& t = s.value;
  switch (p.kind) {
    case DtKind::Literal: return p.text;
    case DtKind::Hour24: return DateTimeNumber(t.wHour, p.digits);
    // Maps hour 0 to 12 and hour 13 to 1.
    case DtKind::Hour12: return DateTimeNumber(t.wHour % 12 == 0 ? 12 : t.wHour % 12, p.digits);
    case DtKind::Minute: return DateTimeNumber(t.wMinute, p.digits);
    case DtKind::Second: return DateTimeNumber(t.wSecond, p.digits);
    case DtKind::AmPm: {
      std::u16string ampm = t.wHour < 12 ? u"AM" : u"PM";
      // A single 't' shows only "A" or "P".
      return p.digits == 1 ? ampm.substr(0, 1) : ampm;
    }
    case DtKind::Day: return DateTimeNumber(t.wDay, p.digits);
    case DtKind::Month: return DateTimeNumber(t.wMonth, p.digits);
    // A 2-digit year shows only the last two digits, so 2024 appears as 24.
    case DtKind::Year: return DateTimeNumber(p.digits == 4 ? t.wYear : t.wYear % 100, p.digits);
  }
  return {};
}

// The range of a field's number as the user sees it.
void DateTimeRange(const DateTimeState& s, DtKind kind, int* lo, int* hi) {
  switch (kind) {
    case DtKind::Hour24: *lo = 0; *hi = 23; return;
    case DtKind::Hour12: *lo = 1; *hi = 12; return;
    case DtKind::Minute:
    case DtKind::Second: *lo = 0; *hi = 59; return;
    case DtKind::Day: *lo = 1; *hi = DateTimeDaysIn(s.value.wYear, s.value.wMonth); return;
    case DtKind::Month: *lo = 1; *hi = 12; return;
    case DtKind::Year: *lo = 1601; *hi = 9999; return;
    // AmPm uses 0..1, so stepping up or down from either value toggles it.
    default: *lo = 0; *hi = 1; return;
  }
}

int DateTimeGet(const DateTimeState& s, DtKind kind) {
  const SYSTEMTIME& t = s.value;
  switch (kind) {
    case DtKind::Hour24: return t.wHour;
    case DtKind::Hour12: return t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    case DtKind::Minute: return t.wMinute;
    case DtKind::Second: return t.wSecond;
    case DtKind::AmPm: return t.wHour >= 12 ? 1 : 0;
    case DtKind::Day: return t.wDay;
    case DtKind::Month: return t.wMonth;
    case DtKind::Year: return t.wYear;
    default: return 0;
  }
}

void DateTimeNotify(HWND hwnd, DateTimeState& s) {
  NMDATETIMECHANGE nm{};
  nm.dwFlags = GDT_VALID;
  nm.st = s.value;
  // Only GDT_VALID is ever reported here.
  SendNotify(hwnd, DTN_DATETIMECHANGE, &nm.nmhdr);
}

// Sets a field to v (already in its range) and tells the parent when the value changed.
void DateTimeSet(HWND hwnd, DateTimeState& s, DtKind kind, int v) {
  SYSTEMTIME t = s.value;
  switch (kind) {
    case DtKind::Hour24: t.wHour = static_cast<WORD>(v); break;
    // Keeps the current half of the day: v = 12 gives hour 0 in the morning or 12 in the
    // afternoon, and v = 3 in the afternoon gives 15.
    case DtKind::Hour12: t.wHour = static_cast<WORD>(v % 12 + (t.wHour >= 12 ? 12 : 0)); break;
    case DtKind::Minute: t.wMinute = static_cast<WORD>(v); break;
    case DtKind::Second: t.wSecond = static_cast<WORD>(v); break;
    // Moves to the other half while keeping the hour within it, for example 09 with v = 1 becomes
    // 21.
    case DtKind::AmPm: t.wHour = static_cast<WORD>(t.wHour % 12 + (v ? 12 : 0)); break;
    case DtKind::Day: t.wDay = static_cast<WORD>(v); break;
    case DtKind::Month: t.wMonth = static_cast<WORD>(v); break;
    case DtKind::Year: t.wYear = static_cast<WORD>(v); break;
    default: return;
  }
  // Clamps the day after a month or year change: 31 March set to April becomes 30 April, and 29
  // February 2024 set to 2023 becomes 28 February.
  t.wDay = static_cast<WORD>(std::min<int>(t.wDay, DateTimeDaysIn(t.wYear, t.wMonth)));
  // Milliseconds are not compared. The window repaints either way, but the parent hears only of a
  // real change.
  bool changed = t.wYear != s.value.wYear || t.wMonth != s.value.wMonth || t.wDay != s.value.wDay ||
                 t.wHour != s.value.wHour || t.wMinute != s.value.wMinute || t.wSecond != s.value.wSecond;
  s.value = t;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (changed) DateTimeNotify(hwnd, s);
}

DtKind DateTimeCurrentKind(const DateTimeState& s) {
  // No current field reads as Literal, and callers take that as nothing to edit.
  return s.current >= 0 ? s.pieces[static_cast<std::size_t>(s.current)].kind : DtKind::Literal;
}

// Steps the current field by delta, wrapping around its range.
void DateTimeStep(HWND hwnd, DateTimeState& s, int delta) {
  DtKind kind = DateTimeCurrentKind(s);
  if (kind == DtKind::Literal) return;
  s.typed = 0;
  int lo = 0;
  int hi = 0;
  DateTimeRange(s, kind, &lo, &hi);
  int span = hi - lo + 1;
  // The double modulo keeps a negative delta in range. Minute 0 stepped by -1 gives ((0 - 0 - 1) %
  // 60 + 60) % 60 = 59, and day 31 stepped by +1 wraps to 1.
  int v = lo + ((DateTimeGet(s, kind) - lo + delta) % span + span) % span;
  DateTimeSet(hwnd, s, kind, v);
}

void DateTimeMove(HWND hwnd, DateTimeState& s, int direction) {
  // Moving drops partial typing. When no field lies in that direction, current stays where it is.
  s.typed = 0;
  for (int i = s.current + direction; i >= 0 && i < static_cast<int>(s.pieces.size()); i += direction)
    if (s.pieces[static_cast<std::size_t>(i)].kind != DtKind::Literal) {
      s.current = i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
}

// A typed digit: the first one of a field replaces its number, the next ones append; the field is
// done (and the next one current) once no further digit could keep the number in range.
void DateTimeDigit(HWND hwnd, DateTimeState& s, int digit) {
  DtKind kind = DateTimeCurrentKind(s);
  if (kind == DtKind::Literal || kind == DtKind::AmPm) return;
  int lo = 0;
  int hi = 0;
  DateTimeRange(s, kind, &lo, &hi);
  // The first digit of a field starts fresh; later digits are appended to the typed number, not to
  // the shown value.
  int v = s.typed ? s.typedValue * 10 + digit : digit;
  s.typedValue = v;
  ++s.typed;
  int maxDigits = kind == DtKind::Year ? 4 : 2;
  // With a 2-digit year, the second digit completes a year in 2000..2099, so 2 then 4 gives 2024.
  // A lone first digit is outside 1601..9999 and so is not applied.
  if (kind == DtKind::Year && s.pieces[static_cast<std::size_t>(s.current)].digits == 2 && s.typed == 2) v += 2000;
  // A number outside the range is kept in typedValue but not applied, so further digits can still
  // bring it into range.
  if (v >= lo && v <= hi) DateTimeSet(hwnd, s, kind, v);
  // A field is done at its digit limit, or when one more digit would exceed hi. For Hour24, typing
  // 3 gives 30 > 23 and the field finishes at once, while typing 1 waits for a second digit.
  bool done = s.typed >= maxDigits || (kind != DtKind::Year && s.typedValue * 10 > hi) ||
              (kind == DtKind::Year && s.pieces[static_cast<std::size_t>(s.current)].digits == 2 && s.typed >= 2);
  if (done) DateTimeMove(hwnd, s, 1);
  s.typed = done ? 0 : s.typed;
}

RECT DateTimeSpinRect(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The 2-pixel inset keeps the button inside the sunken border drawn by DateTimePaint.
  return RECT{client.right - 2 - kDateTimeSpinWidth, client.top + 2, client.right - 2, client.bottom - 2};
}

// One half of the up-down button: a raised (or, held down, sunken) face with a small arrow.
void DateTimeSpinHalf(HDC dc, RECT r, bool up, bool pressed, bool enabled) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = r;
  DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // A pressed half shifts its arrow one pixel right and down.
  int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
  int top = (r.top + r.bottom) / 2 - 1 + (pressed ? 1 : 0);
  for (int row = 0; row < 3; ++row) {
    // Three rows of 1, 3 and 5 pixels form the arrow, widest at the bottom for up and at the top
    // for down.
    int half = up ? row : 2 - row;
    RECT line{cx - half, top + row - 1, cx + half + 1, top + row};
    FillRect(dc, &line, ink);
  }
}

void DateTimePaint(HWND hwnd, DateTimeState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  bool enabled = IsWindowEnabled(hwnd);
  // The whole client area is filled here because WM_ERASEBKGND does no erasing.
  FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  HGDIOBJ oldFont = SelectObject(dc, CommonControlFont(s.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Centres one line of text vertically in the client area.
  int y = (client.bottom - tm.tmHeight) / 2;
  int x = kDateTimeInset;
  SetBkMode(dc, OPAQUE);
  for (std::size_t i = 0; i < s.pieces.size(); ++i) {
    DtPiece& p = s.pieces[i];
    std::u16string text = DateTimePieceText(s, p);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // Pieces are laid out left to right on one row, and each piece's rectangle is kept for
    // hit-testing clicks.
    p.rect = RECT{x, y, x + size.cx, y + tm.tmHeight};
    // The current field is highlighted only while the control has focus.
    bool current = s.focused && static_cast<int>(i) == s.current;
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(current ? COLOR_HIGHLIGHT : enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // ETO_OPAQUE fills the piece's rectangle with the background colour set just above, which
    // draws the highlight.
    ExtTextOutW(dc, x, y, ETO_OPAQUE, &p.rect, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    x += size.cx;
  }
  if (DateTimeHasSpin(hwnd)) {
    RECT spin = DateTimeSpinRect(hwnd);
    int mid = (spin.top + spin.bottom) / 2;
    RECT up{spin.left, spin.top, spin.right, mid};
    RECT down{spin.left, mid, spin.right, spin.bottom};
    DateTimeSpinHalf(dc, up, true, s.spinPressed > 0, enabled);
    DateTimeSpinHalf(dc, down, false, s.spinPressed < 0, enabled);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

void DateTimeMouseDown(HWND hwnd, DateTimeState& s, POINT p) {
  // SetFocus can run other code that destroys this window, so IsWindow is checked before anything
  // else is done.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  RECT spin = DateTimeSpinRect(hwnd);
  if (DateTimeHasSpin(hwnd) && p.x >= spin.left && p.x < spin.right && p.y >= spin.top && p.y < spin.bottom) {
    // The upper half steps up and the lower half steps down, each by one per click.
    s.spinPressed = p.y < (spin.top + spin.bottom) / 2 ? 1 : -1;
    // Capture makes the button-up message arrive even if the pointer leaves the control, so the
    // pressed half is always released.
    SetCapture(hwnd);
    DateTimeStep(hwnd, s, s.spinPressed);
    return;
  }
  for (std::size_t i = 0; i < s.pieces.size(); ++i) {
    const DtPiece& piece = s.pieces[i];
    // Only x is tested, because all pieces share one row. A click on a literal or on empty space
    // changes nothing.
    if (piece.kind != DtKind::Literal && p.x >= piece.rect.left && p.x < piece.rect.right) {
      s.current = static_cast<int>(i);
      s.typed = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
  }
}

void DateTimeKey(HWND hwnd, DateTimeState& s, int vk) {
  int lo = 0;
  int hi = 0;
  switch (vk) {
    case VK_UP: DateTimeStep(hwnd, s, 1); break;
    case VK_DOWN: DateTimeStep(hwnd, s, -1); break;
    case VK_LEFT: DateTimeMove(hwnd, s, -1); break;
    case VK_RIGHT: DateTimeMove(hwnd, s, 1); break;
    case VK_HOME:
    case VK_END:
      if (DateTimeCurrentKind(s) == DtKind::Literal) break;
      DateTimeRange(s, DateTimeCurrentKind(s), &lo, &hi);
      s.typed = 0;
      // Home gives the field's minimum and End its maximum, for example End on Day in February
      // 2023 gives 28.
      DateTimeSet(hwnd, s, DateTimeCurrentKind(s), vk == VK_HOME ? lo : hi);
      break;
    default: break;
  }
}

void DateTimeChar(HWND hwnd, DateTimeState& s, char16_t c) {
  // Digits are typed into the current field. A or P sets the AmPm field, and only while that field
  // is current.
  if (c >= u'0' && c <= u'9') {
    DateTimeDigit(hwnd, s, c - u'0');
  } else if (DateTimeCurrentKind(s) == DtKind::AmPm && (c == u'a' || c == u'A' || c == u'p' || c == u'P')) {
    DateTimeSet(hwnd, s, DtKind::AmPm, (c == u'p' || c == u'P') ? 1 : 0);
  }
}

}  // namespace

LRESULT DateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DateTimeState* s = ControlState<DateTimeState>(hwnd);
  if (message == WM_NCCREATE) {
    s = CreateControlState<DateTimeState>(hwnd);
    // A new control starts at the current local time with milliseconds cleared.
    GetLocalTime(&s->value);
    s->value.wMilliseconds = 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    // Until the format is parsed here the pieces list is empty, so nothing is drawn or editable.
    case WM_CREATE: DateTimeSetFormat(hwnd, *s, DateTimeDefaultFormat(hwnd)); return 0;
    case WM_NCDESTROY:
      DestroyControlState<DateTimeState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: DateTimePaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    // The control asks for arrow keys and characters so that a dialog passes them on to it instead
    // of using them itself.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, NM_SETFOCUS, &hdr);
      return 0;
    }
    case WM_KILLFOCUS: {
      s->focused = false;
      s->typed = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      DateTimeMouseDown(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
    // Losing capture also releases a held spin half. ReleaseCapture is called only on button up,
    // while this window still holds the capture.
    case WM_CAPTURECHANGED:
      if (s->spinPressed) {
        s->spinPressed = 0;
        if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN: DateTimeKey(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: DateTimeChar(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case DTM_GETSYSTEMTIME:
      // A null pointer gets GDT_ERROR; otherwise the value is copied out and reported as valid.
      if (!lParam) return static_cast<LRESULT>(GDT_ERROR);
      *reinterpret_cast<SYSTEMTIME*>(lParam) = s->value;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // Only GDT_VALID with a valid full date and time is accepted. A change made this way sends
      // no DTN_DATETIMECHANGE.
      if (wParam != GDT_VALID || !t || !DateTimeValid(*t)) return FALSE;
      s->value = *t;
      s->value.wMilliseconds = 0;
      s->typed = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case DTM_SETFORMATW: {
      auto* f = reinterpret_cast<LPCWSTR>(lParam);
      // A null format restores the default for the current style.
      DateTimeSetFormat(hwnd, *s, f ? std::u16string(f) : DateTimeDefaultFormat(hwnd));
      return TRUE;
    }
    case WM_GETTEXT: {
      std::u16string text;
      for (const DtPiece& p : s->pieces) text += DateTimePieceText(*s, p);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // Copies at most wParam - 1 characters and ends them with a null: a 6-character buffer given
      // "12:34:56" receives "12:34" and the call returns 5.
      std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(wParam) - 1);
      text.copy(buffer, n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::size_t n = 0;
      // The length is rebuilt from the pieces each time, so it always matches what WM_GETTEXT
      // would return.
      for (const DtPiece& p : s->pieces) n += DateTimePieceText(*s, p).size();
      return static_cast<LRESULT>(n);
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls

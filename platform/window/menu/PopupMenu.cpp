// TrackPopupMenu: the menu in popup windows of our own, drawn with our GDI in the classic look,
// and the modal loop that reads the mouse and the keyboard until a choice or a cancel. The loop
// takes its messages with GetMessageW, so an idle step runner drives it like any other loop.
#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"
#include "platform/window/menu/MenuTable.h"

using namespace zurerer::window;

namespace {

constexpr int kPopupFrame = 3;          // the raised 3-D edge and one pixel of menu colour
constexpr int kPopupCheckColumn = 18;   // check marks, radio marks and item pictures
constexpr int kPopupArrowColumn = 16;   // the sub-menu arrow, and the right margin of every item
// Space between the widest label and the widest accelerator text; it is added to the width only
// when some item has an accelerator.
constexpr int kPopupAcceleratorGap = 16;
constexpr int kPopupSeparatorHeight = 8;
// Added to the font's line height, with kPopupMinItemHeight as the floor: a 13-pixel font gives
// max(13 + 6, 18) = 19 pixels per text row.
constexpr int kPopupItemPadding = 6;
constexpr int kPopupMinItemHeight = 18;
// PopupRegisterClass registers this class, and every level window is created with it.
constexpr char16_t kPopupClassName[] = u"#32768";
constexpr DWORD kPopupErrorAlreadyTracking = 1401;  // ERROR_INVALID_MENU_HANDLE

// One open menu window. Level 0 shows the menu passed in, and each later level is the sub-menu of
// the item lit in the level before it. highlighted is an item index, or -1 for none. itemRects
// runs parallel to the menu's items as PopupLayout measured them.
struct PopupLevel {
  HMENU menu = nullptr;
  HWND window = nullptr;
  int highlighted = -1;
  std::vector<RECT> itemRects;  // client coordinates
};

// The state of one tracking run, which lives on PopupRun's stack. done ends the loop, and chose
// and chosen carry the result out. PopupRun creates font and boldFont and deletes them when the
// run ends.
struct PopupTracker {
  HWND owner = nullptr;
  UINT flags = 0;
  std::vector<PopupLevel> levels;
  HFONT font = nullptr;
  HFONT boldFont = nullptr;
  bool done = false;
  bool chose = false;
  UINT chosen = 0;
  // WM_INITMENUPOPUP, WM_MENUSELECT and WM_COMMAND go to the owner only while this is true.
  bool Notify() const { return !(flags & TPM_NONOTIFY); }
};

// Points to the run in progress, or is null. PopupRun sets it for its whole length. The window
// procedure, EndMenu and GetMenuItemRect reach the tracker through it, and a second PopupRun is
// refused while it is set.
PopupTracker*& PopupCurrent() {
  static PopupTracker* tracker = nullptr;
  return tracker;
}

// Maps a window back to its level for painting. Returns null when no run is active or when the
// window belongs to no level.
PopupLevel* PopupLevelOf(HWND hwnd) {
  PopupTracker* t = PopupCurrent();
  if (!t) return nullptr;
  for (PopupLevel& level : t->levels)
    if (level.window == hwnd) return &level;
  return nullptr;
}

// A separator can never be lit or chosen. A disabled item can still be lit, but PopupActivate
// refuses it.
bool PopupSelectable(const MenuItem& item) { return !(item.type & MFT_SEPARATOR); }
bool PopupEnabled(const MenuItem& item) { return !(item.state & MFS_DISABLED); }

// Text before the first tab is the label; text after it is the accelerator, drawn right-aligned.
// 'Open\tCtrl+O' gives 'Open' and 'Ctrl+O', and text with no tab has an empty accelerator.
std::u16string PopupLabel(const std::u16string& text) { return text.substr(0, text.find(u'\t')); }
std::u16string PopupAccelerator(const std::u16string& text) {
  std::size_t tab = text.find(u'\t');
  return tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}

// The character after a lone '&', lower-cased; 0 when the text has none.
char16_t PopupMnemonic(const std::u16string& text) {
  // The loop stops one character short of the end, so a trailing '&' gives no mnemonic.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1] < 0x80 ? static_cast<char16_t>(std::tolower(text[i + 1])) : text[i + 1];
    // '&&' is an escaped ampersand: this ++i and the loop step skip both characters. So 'Save &&
    // &Quit' yields 'q'; a non-ASCII mnemonic is returned unchanged.
    ++i;
  }
  return 0;
}

SIZE PopupBitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null or unreadable bitmap measures 0 by 0, so it adds nothing to the width or height.
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

int PopupTextWidth(HDC dc, const std::u16string& text) {
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures into r, in the font selected into dc, and draws nothing.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

// Lays the items out from top to bottom; returns the window size.
SIZE PopupLayout(PopupTracker& t, PopupLevel& level) {
  // Measures on a memory DC, since PopupOpen calls this before the level's window exists.
  Menu* menu = GetMenuObject(level.menu);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, t.font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Every text row has the same height: the font height plus padding, but at least
  // kPopupMinItemHeight.
  int textHeight = std::max<int>(tm.tmHeight + kPopupItemPadding, kPopupMinItemHeight);
  int labelWidth = 0, acceleratorWidth = 0;
  std::vector<int> heights;
  for (const MenuItem& item : menu->items) {
    if (item.type & MFT_SEPARATOR) {
      heights.push_back(kPopupSeparatorHeight);
      continue;
    }
    // Default items are measured in the bold font they are painted in, so their wider text still
    // fits.
    SelectObject(dc, (item.state & MFS_DEFAULT) ? t.boldFont : t.font);
    SIZE picture = PopupBitmapSize(item.bitmap);
    // A bitmap item shows its picture in place of a label, so only the picture's width counts. Its
    // row is the picture's height plus a pixel above and below, or a text row if that is taller.
    if (item.type & MFT_BITMAP) {
      labelWidth = std::max<int>(labelWidth, picture.cx);
      heights.push_back(std::max<int>(picture.cy + 2, textHeight));
      continue;
    }
    labelWidth = std::max(labelWidth, PopupTextWidth(dc, PopupLabel(item.text)));
    acceleratorWidth = std::max(acceleratorWidth, PopupTextWidth(dc, PopupAccelerator(item.text)));
    // An item picture sits in the check column and adds no width, but a tall picture still makes
    // its row taller.
    heights.push_back(std::max<int>(textHeight, picture.cy + 2));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  // Columns from left to right are frame, check column, labels, optional gap and accelerators,
  // arrow column, frame. With labels 60 wide and accelerators 40 wide: 6 + 18 + 60 + 16 + 40 + 16
  // = 156.
  int width = 2 * kPopupFrame + kPopupCheckColumn + labelWidth +
              (acceleratorWidth ? kPopupAcceleratorGap + acceleratorWidth : 0) + kPopupArrowColumn;
  level.itemRects.clear();
  int y = kPopupFrame;
  for (int h : heights) {
    // Rows stack from just under the top frame and span the width between the side frames, in
    // client coordinates. The window height is the last row's bottom plus the lower frame.
    level.itemRects.push_back(RECT{kPopupFrame, y, width - kPopupFrame, y + h});
    y += h;
  }
  return SIZE{width, y + kPopupFrame};
}

void PopupFill(HDC dc, const RECT& r, int colorIndex) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void PopupLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void PopupDrawFrame(HDC dc, int w, int h) {
  // Outer edge light/dark, inner edge highlight/shadow: the classic raised border.
  PopupLine(dc, 0, h - 1, 0, 0, GetSysColor(COLOR_3DLIGHT));
  PopupLine(dc, 0, 0, w - 1, 0, GetSysColor(COLOR_3DLIGHT));
  PopupLine(dc, w - 1, 0, w - 1, h - 1, GetSysColor(COLOR_3DDKSHADOW));
  // The bottom line ends at w, not w - 1, because LineTo leaves out its end point; the same holds
  // for the inner line below.
  PopupLine(dc, 0, h - 1, w, h - 1, GetSysColor(COLOR_3DDKSHADOW));
  PopupLine(dc, 1, h - 2, 1, 1, GetSysColor(COLOR_3DHILIGHT));
  PopupLine(dc, 1, 1, w - 2, 1, GetSysColor(COLOR_3DHILIGHT));
  PopupLine(dc, w - 2, 1, w - 2, h - 2, GetSysColor(COLOR_3DSHADOW));
  PopupLine(dc, 1, h - 2, w - 1, h - 2, GetSysColor(COLOR_3DSHADOW));
}

void PopupDrawMark(HDC dc, const RECT& item, const MenuItem& it, COLORREF color) {
  // The mark is centred horizontally in the check column and vertically in the item.
  int cx = item.left + kPopupCheckColumn / 2;
  int cy = (item.top + item.bottom) / 2;
  if (it.type & MFT_RADIOCHECK) {
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Radio items get a 6 by 6 filled dot in place of the tick.
    Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    return;
  }
  // A tick three pixels thick: down-right from the left, then up-right.
  for (int d = 0; d < 3; ++d) {
    PopupLine(dc, cx - 3, cy - 1 + d, cx - 1, cy + 1 + d, color);
    PopupLine(dc, cx - 1, cy + 1 + d, cx + 4, cy - 4 + d, color);
  }
}

void PopupDrawArrow(HDC dc, const RECT& item, COLORREF color) {
  // The arrow's left edge sits 10 pixels in from the item's right edge, inside the arrow column.
  // It points right and is 4 pixels wide by 8 tall.
  int x = item.right - kPopupArrowColumn / 2 - 2;
  int cy = (item.top + item.bottom) / 2;
  POINT points[3] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Polygon(dc, points, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void PopupDrawPicture(HDC dc, HBITMAP bitmap, int x, int y) {
  SIZE size = PopupBitmapSize(bitmap);
  // Copies the whole bitmap unscaled to (x, y) through a temporary DC. The old object is selected
  // back before the DC is deleted, so the bitmap is no longer selected anywhere.
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void PopupDrawText(HDC dc, const RECT& item, const std::u16string& text, COLORREF color, bool embossed) {
  // The label area leaves out the check and arrow columns. The accelerator is right-aligned in the
  // same area, so it ends where the arrow column starts.
  RECT label{item.left + kPopupCheckColumn, item.top, item.right - kPopupArrowColumn, item.bottom};
  std::u16string left = PopupLabel(text), right = PopupAccelerator(text);
  auto draw = [&](RECT r, COLORREF c) {
    SetTextColor(dc, c);
    DrawTextW(dc, left.c_str(), static_cast<int>(left.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!right.empty())
      DrawTextW(dc, right.c_str(), static_cast<int>(right.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  };
  // Disabled text gets an embossed look: a highlight-coloured copy one pixel down and right, then
  // the grey text drawn over it.
  if (embossed) draw(RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1}, GetSysColor(COLOR_3DHILIGHT));
  draw(label, color);
}

void PopupPaint(HWND hwnd, PopupTracker& t, PopupLevel& level) {
  PAINTSTRUCT ps;
  // Each paint redraws the whole client area: the menu colour, the frame, then every item.
  // PopupHighlight invalidates the whole window, and WM_ERASEBKGND is left to this fill.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  PopupFill(dc, client, COLOR_MENU);
  PopupDrawFrame(dc, client.right, client.bottom);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, t.font);
  Menu* menu = GetMenuObject(level.menu);
  // Stops at the shorter of the item list and the laid-out rectangles.
  for (std::size_t i = 0; menu && i < menu->items.size() && i < level.itemRects.size(); ++i) {
    const MenuItem& it = menu->items[i];
    const RECT& r = level.itemRects[i];
    if (it.type & MFT_SEPARATOR) {
      // A separator is an etched line across the middle of its 8-pixel row: shadow colour above,
      // highlight below.
      int y = (r.top + r.bottom) / 2 - 1;
      PopupLine(dc, r.left + 1, y, r.right - 1, y, GetSysColor(COLOR_3DSHADOW));
      PopupLine(dc, r.left + 1, y + 1, r.right - 1, y + 1, GetSysColor(COLOR_3DHILIGHT));
      continue;
    }
    bool lit = static_cast<int>(i) == level.highlighted;
    bool enabled = PopupEnabled(it);
    if (lit) PopupFill(dc, r, COLOR_HIGHLIGHT);
    // Ink is grey for a disabled item, whether or not it is lit. Otherwise it is highlight text on
    // the lit row and menu text elsewhere.
    COLORREF ink = GetSysColor(!enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    // A check mark takes the check column in place of the item's picture.
    if (it.state & MFS_CHECKED) {
      PopupDrawMark(dc, r, it, ink);
    } else if (it.bitmap && !(it.type & MFT_BITMAP)) {
      SIZE size = PopupBitmapSize(it.bitmap);
      PopupDrawPicture(dc, it.bitmap, r.left + (kPopupCheckColumn - size.cx) / 2, (r.top + r.bottom - size.cy) / 2);
    }
    if (it.type & MFT_BITMAP) {
      PopupDrawPicture(dc, it.bitmap, r.left + kPopupCheckColumn, r.top + 1);
    } else {
      SelectObject(dc, (it.state & MFS_DEFAULT) ? t.boldFont : t.font);
      // Only a disabled row that is not lit is embossed; on the highlight it is drawn in plain
      // grey.
      PopupDrawText(dc, r, it.text, ink, !enabled && !lit);
    }
    if (it.subMenu) PopupDrawArrow(dc, r, ink);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

LRESULT PopupWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Clicks do not activate a menu window, so activation stays where it was.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // PopupPaint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      // A window that is not part of the current run falls through to DefWindowProcW.
      if (PopupLevel* level = PopupLevelOf(hwnd)) {
        PopupPaint(hwnd, *PopupCurrent(), *level);
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void PopupRegisterClass() {
  // registered stays false when registration fails, so a later call tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PopupWindowProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClassName;
  registered = RegisterClassExW(&wc) != 0;
}

// Menus are placed within the primary screen's rectangle, starting at (0,0).
RECT PopupScreen() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Keeps the span [v, v + size) inside [0, limit) where it fits. For example, v = 1900, size = 200
// and limit = 1920 gives 1720. When size exceeds limit, the result is 0, so the left or top edge
// stays visible.
LONG PopupClamp(LONG v, LONG size, LONG limit) { return std::max<LONG>(0, std::min<LONG>(v, limit - size)); }

// Opens `menu` as the next level: the owner may fill it in first. `place` gets the window size
// and returns the top-left corner. False when there is nothing to show.
template <class Place>
bool PopupOpen(PopupTracker& t, HMENU menu, UINT fromPosition, Place place) {
  // Sent before the menu is read, so the owner can add, remove or check items and the layout below
  // sees the result.
  if (t.Notify())
    SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(fromPosition, FALSE));
  Menu* m = GetMenuObject(menu);
  // t.done is checked because the owner's handler may have called EndMenu in the meantime; an
  // empty menu shows nothing.
  if (!m || m->items.empty() || t.done) return false;
  PopupLevel level;
  level.menu = menu;
  SIZE size = PopupLayout(t, level);
  POINT at = place(size);
  level.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClassName, u"", WS_POPUP, at.x, at.y, size.cx,
                                 size.cy, t.owner, nullptr, nullptr, nullptr);
  if (!level.window) return false;
  // The level is pushed before the window is shown. UpdateWindow paints at once, and the window
  // procedure finds the level only through t.levels.
  t.levels.push_back(std::move(level));
  // SWP_NOACTIVATE matches the WM_MOUSEACTIVATE answer, so showing the menu does not activate it.
  SetWindowPos(t.levels.back().window, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(t.levels.back().window);
  return true;
}

void PopupCloseFrom(PopupTracker& t, std::size_t first) {
  // Closes the deepest level first. Each level is popped before DestroyWindow, so PopupLevelOf no
  // longer finds it. Passing 0 closes every level.
  while (t.levels.size() > first) {
    HWND window = t.levels.back().window;
    t.levels.pop_back();
    DestroyWindow(window);
  }
}

// Returns null for -1 or any index outside the menu, so callers can pass a level's highlighted
// value directly.
MenuItem* PopupItem(PopupTracker& t, std::size_t levelIndex, int position) {
  Menu* m = GetMenuObject(t.levels[levelIndex].menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
  return &m->items[static_cast<std::size_t>(position)];
}

void PopupHighlight(PopupTracker& t, std::size_t levelIndex, int position, bool byMouse) {
  PopupLevel& level = t.levels[levelIndex];
  // Lighting the item already lit does nothing, so mouse moves within one item send WM_MENUSELECT
  // only once.
  if (level.highlighted == position) return;
  level.highlighted = position;
  InvalidateRect(level.window, nullptr, FALSE);
  MenuItem* item = PopupItem(t, levelIndex, position);
  if (!item || !t.Notify()) return;
  // The low word of wParam is the command id, or the position for an item with a sub-menu. The
  // high word holds the item's type and state bits plus MF_HILITE, and MF_MOUSESELECT for the
  // mouse. Clearing the light (-1) sends nothing.
  UINT flags = ((item->type | item->state) & 0xFFFF) | MF_HILITE | (byMouse ? MF_MOUSESELECT : 0);
  UINT first = item->id;
  if (item->subMenu) {
    flags |= MF_POPUP;
    first = static_cast<UINT>(position);
  }
  SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(first), static_cast<WORD>(flags)),
               reinterpret_cast<LPARAM>(t.levels[levelIndex].menu));
}

// Opens the sub-menu of the level's highlighted item beside it.
bool PopupOpenSub(PopupTracker& t, std::size_t levelIndex) {
  // Deeper levels close first, even when the lit item has no sub-menu to open.
  PopupCloseFrom(t, levelIndex + 1);
  int position = t.levels[levelIndex].highlighted;
  MenuItem* item = PopupItem(t, levelIndex, position);
  if (!item || !item->subMenu || !PopupEnabled(*item)) return false;
  RECT parent;
  GetWindowRect(t.levels[levelIndex].window, &parent);
  RECT itemRect = t.levels[levelIndex].itemRects[static_cast<std::size_t>(position)];
  return PopupOpen(t, item->subMenu, static_cast<UINT>(position), [&](SIZE size) {
    RECT screen = PopupScreen();
    // Opens to the right, overlapping the parent's frame, and opens to the left if it would run
    // off the right edge. The top lines up the first row with the item: for parent.top 100 and
    // item top 22, y = 119, so the first row starts at 122.
    LONG x = parent.right - kPopupFrame;
    if (x + size.cx > screen.right) x = parent.left - size.cx + kPopupFrame;
    LONG y = parent.top + itemRect.top - kPopupFrame;
    return POINT{PopupClamp(x, size.cx, screen.right), PopupClamp(y, size.cy, screen.bottom)};
  });
}

// Steps from `from` by step (+1 or -1), wrapping both ways, and returns the first item that is not
// a separator. Returns -1 for an empty menu or one with only separators. The double modulo keeps
// negatives in range: from 0 with step -1 and count 5 gives 4.
int PopupNextSelectable(PopupTracker& t, std::size_t levelIndex, int from, int step) {
  Menu* m = GetMenuObject(t.levels[levelIndex].menu);
  int count = m ? static_cast<int>(m->items.size()) : 0;
  int at = from;
  for (int n = 0; n < count; ++n) {
    at = ((at + step) % count + count) % count;
    if (PopupSelectable(m->items[static_cast<std::size_t>(at)])) return at;
  }
  return -1;
}

// The user chose the item: a command ends the menu, a popup opens with its first item lit.
void PopupActivate(PopupTracker& t, std::size_t levelIndex, int position) {
  MenuItem* item = PopupItem(t, levelIndex, position);
  if (!item || !PopupSelectable(*item) || !PopupEnabled(*item)) return;
  if (item->subMenu) {
    // A sub-menu opens with its first selectable item lit, found by stepping forward from -1.
    if (PopupOpenSub(t, levelIndex)) PopupHighlight(t, levelIndex + 1, PopupNextSelectable(t, levelIndex + 1, -1, 1), false);
    return;
  }
  // done alone ends the loop; chose tells PopupRun that the run ended with a command rather than a
  // cancel.
  t.chose = true;
  t.chosen = item->id;
  t.done = true;
}

void PopupKey(PopupTracker& t, int vk) {
  // Keys act on the deepest open level; PopupRun calls this only after the first level has opened.
  std::size_t deepest = t.levels.size() - 1;
  int lit = t.levels[deepest].highlighted;
  switch (vk) {
    case VK_DOWN: PopupHighlight(t, deepest, PopupNextSelectable(t, deepest, lit < 0 ? -1 : lit, 1), false); break;
    // With nothing lit, Down starts from -1 to reach the first item, and Up starts from 0 to wrap
    // to the last.
    case VK_UP: PopupHighlight(t, deepest, PopupNextSelectable(t, deepest, lit < 0 ? 0 : lit, -1), false); break;
    case VK_RIGHT:
      // Right opens the lit item only when it has a sub-menu.
      if (MenuItem* item = PopupItem(t, deepest, lit); item && item->subMenu) PopupActivate(t, deepest, lit);
      break;
    case VK_LEFT:
    case VK_ESCAPE:
      // Left and Escape close the deepest sub-menu. At the top level, Escape ends the menu as a
      // cancel and Left does nothing.
      if (deepest > 0) PopupCloseFrom(t, deepest);
      else if (vk == VK_ESCAPE) t.done = true;
      break;
    case VK_RETURN: PopupActivate(t, deepest, lit); break;
    default: break;
  }
}

void PopupMnemonicKey(PopupTracker& t, char16_t ch) {
  // Only ASCII letters are folded to lower case, the same folding PopupMnemonic applies.
  if (ch < 0x80) ch = static_cast<char16_t>(std::tolower(ch));
  std::size_t deepest = t.levels.size() - 1;
  Menu* m = GetMenuObject(t.levels[deepest].menu);
  if (!m || !ch) return;
  std::vector<int> matches;
  for (std::size_t i = 0; i < m->items.size(); ++i)
    if (PopupSelectable(m->items[i]) && PopupMnemonic(m->items[i].text) == ch) matches.push_back(static_cast<int>(i));
  // A mnemonic that only one item has chooses that item at once: a command ends the menu, and a
  // sub-menu opens.
  if (matches.size() == 1) {
    PopupHighlight(t, deepest, matches.front(), false);
    PopupActivate(t, deepest, matches.front());
  } else if (!matches.empty()) {
    // Several items share the letter: each press lights the next of them.
    int lit = t.levels[deepest].highlighted;
    // Picks the first match after the lit item, wrapping to the first match; with nothing lit
    // (-1), that is the first match.
    auto next = std::find_if(matches.begin(), matches.end(), [lit](int i) { return i > lit; });
    PopupHighlight(t, deepest, next == matches.end() ? matches.front() : *next, false);
  }
}

// The level and item under a screen point, deepest level first; false outside every level.
bool PopupHit(PopupTracker& t, POINT screen, std::size_t& levelIndex, int& position) {
  // Levels are searched deepest first, since a sub-menu may overlap its parent.
  for (std::size_t i = t.levels.size(); i-- > 0;) {
    RECT r;
    GetWindowRect(t.levels[i].window, &r);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    levelIndex = i;
    // A point inside a window but on no item, such as the frame, gives position -1.
    position = -1;
    // A borderless WS_POPUP window has its client area at its window corner, so window-relative
    // points match the client-space itemRects.
    POINT p{screen.x - r.left, screen.y - r.top};
    for (std::size_t k = 0; k < t.levels[i].itemRects.size(); ++k) {
      const RECT& ir = t.levels[i].itemRects[k];
      if (p.x >= ir.left && p.x < ir.right && p.y >= ir.top && p.y < ir.bottom) position = static_cast<int>(k);
    }
    return true;
  }
  return false;
}

void PopupMouse(PopupTracker& t, const MSG& msg) {
  std::size_t levelIndex = 0;
  int position = -1;
  bool inside = PopupHit(t, msg.pt, levelIndex, position);
  // Double clicks count as presses. Only a left release, or a right release with TPM_RIGHTBUTTON,
  // can choose.
  bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
               msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDBLCLK;
  bool release = msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (t.flags & TPM_RIGHTBUTTON));
  if (!inside) {
    if (press) {
      // A press outside every level cancels the menu, and t.chose stays false.
      t.done = true;
      return;
    }
    // Away from the menus, a lit command loses its light; a lit popup keeps its sub-menu open.
    std::size_t deepest = t.levels.size() - 1;
    MenuItem* lit = PopupItem(t, deepest, t.levels[deepest].highlighted);
    if (lit && !lit->subMenu) PopupHighlight(t, deepest, -1, true);
    return;
  }
  MenuItem* item = PopupItem(t, levelIndex, position);
  if (!item || !PopupSelectable(*item)) {
    // On a separator or the frame, deeper levels close and the level's light goes out.
    if (t.levels.size() > levelIndex + 1) PopupCloseFrom(t, levelIndex + 1);
    PopupHighlight(t, levelIndex, -1, true);
    return;
  }
  // Moving within a lit item whose sub-menu is already open changes nothing, so the sub-menu is
  // not closed and reopened on each move.
  bool sameOpen = t.levels[levelIndex].highlighted == position && t.levels.size() > levelIndex + 1;
  if (!sameOpen) {
    PopupCloseFrom(t, levelIndex + 1);
    PopupHighlight(t, levelIndex, position, true);
    if (item->subMenu) PopupOpenSub(t, levelIndex);
  }
  // A release on a command chooses it; a release over an item with a sub-menu only leaves the
  // sub-menu open.
  if (release && !item->subMenu) PopupActivate(t, levelIndex, position);
}

bool PopupIsMouse(UINT message) {
  // Client and non-client mouse ranges; every such message goes to PopupMouse instead of being
  // dispatched.
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP);
}

UINT PopupRun(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
  if (!GetMenuObject(menu)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only one menu tracks at a time, shared across the process through PopupCurrent.
  if (PopupCurrent() || (owner && !IsWindow(owner))) {
    SetLastError(PopupCurrent() ? kPopupErrorAlreadyTracking : ERROR_INVALID_PARAMETER);
    return 0;
  }
  PopupRegisterClass();
  PopupTracker t;
  t.owner = owner;
  t.flags = flags;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // Both fonts come from the system menu font; the bold copy is for default items.
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  t.font = CreateFontIndirectW(&metrics.lfMenuFont);
  metrics.lfMenuFont.lfWeight = FW_BOLD;
  t.boldFont = CreateFontIndirectW(&metrics.lfMenuFont);
  // Set before the first level opens, since the window procedure and EndMenu reach the run only
  // through it.
  PopupCurrent() = &t;

  bool shown = PopupOpen(t, menu, 0, [&](SIZE size) {
    RECT screen = PopupScreen();
    LONG left = x, top = y;
    // The alignment flags choose which point of the menu lands on (x, y). For example,
    // TPM_RIGHTALIGN with x = 500 and width 150 puts the left edge at 350.
    if (flags & TPM_CENTERALIGN) left -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN) left -= size.cx;
    if (flags & TPM_VCENTERALIGN) top -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN) top -= size.cy;
    // A menu that does not fit opens to the other side of the point.
    if (left + size.cx > screen.right && left == x) left = x - size.cx;
    // A menu flips to the other side only on an axis that no alignment flag moved.
    if (top + size.cy > screen.bottom && top == y) top = y - size.cy;
    // A menu that overlaps the exclude rectangle moves below it if it fits there, and otherwise
    // above it; the clamp then pulls it onto the screen.
    if (exclude && top < exclude->bottom && top + size.cy > exclude->top && left < exclude->right &&
        left + size.cx > exclude->left)
      top = exclude->bottom + size.cy <= screen.bottom ? exclude->bottom : exclude->top - size.cy;
    return POINT{PopupClamp(left, size.cx, screen.right), PopupClamp(top, size.cy, screen.bottom)};
  });
  if (shown) {
    HWND root = t.levels.front().window;
    // Capture on the root window brings mouse messages to this loop, and PopupHit reads their
    // screen position from msg.pt.
    SetCapture(root);
    MSG msg;
    while (!t.done) {
      // WM_QUIT ends the menu as a cancel and is posted again, so the caller's own loop still sees
      // it.
      if (!GetMessageW(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (PopupIsMouse(msg.message)) {
        PopupMouse(t, msg);
      } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        int vk = static_cast<int>(msg.wParam);
        // Alt or F10 cancels the menu. Other keys go through TranslateMessage, which turns them
        // into WM_CHAR for mnemonics.
        if (vk == VK_MENU || vk == VK_F10) t.done = true;
        else if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_ESCAPE || vk == VK_RETURN)
          PopupKey(t, vk);
        else
          TranslateMessage(&msg);
      } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        // Each character, plain or with Alt, is tried as a mnemonic of the deepest level.
        PopupMnemonicKey(t, static_cast<char16_t>(msg.wParam));
      } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
        // Key releases are dropped; paint, timers and every other message are dispatched as usual.
        DispatchMessageW(&msg);
      }
      // Someone else took the mouse, or the owner went away: the menu closes as a cancel.
      if (GetCapture() != root || (owner && !IsWindow(owner))) t.done = true;
    }
    // All levels close before the capture is released.
    PopupCloseFrom(t, 0);
    if (GetCapture() == root) ReleaseCapture();
  }
  PopupCurrent() = nullptr;
  DeleteObject(t.font);
  DeleteObject(t.boldFont);
  // The closing WM_MENUSELECT, with 0xFFFF flags and a null menu, tells the owner the menu is
  // gone.
  if (shown && t.Notify() && IsWindow(owner)) SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  if (!t.chose) return 0;
  // WM_COMMAND is posted rather than sent, so it arrives after the call returns; TPM_RETURNCMD and
  // TPM_NONOTIFY each hold it back.
  if (!(flags & (TPM_RETURNCMD | TPM_NONOTIFY)) && IsWindow(owner))
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen), 0), 0);
  // With TPM_RETURNCMD the chosen id is returned, and 0 means a cancel; otherwise the result is
  // TRUE for a choice.
  return (flags & TPM_RETURNCMD) ? t.chosen : TRUE;
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // The reserved argument and the rectangle argument play no part; no area is excluded.
  return static_cast<BOOL>(PopupRun(menu, flags, x, y, owner, nullptr));
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  // The exclude rectangle is read only when cbSize matches TPMPARAMS.
  const RECT* exclude = params && params->cbSize == sizeof(TPMPARAMS) ? &params->rcExclude : nullptr;
  return static_cast<BOOL>(PopupRun(menu, flags, x, y, owner, exclude));
}

BOOL EndMenu() {
  // Only asks the running loop to stop, so the menu returns as a cancel; returns FALSE when no
  // menu is tracking.
  PopupTracker* t = PopupCurrent();
  if (!t) return FALSE;
  t->done = true;
  // Wakes the loop, which may be waiting for input.
  if (!t->levels.empty()) PostMessageW(t->levels.front().window, WM_NULL, 0, 0);
  return TRUE;
}

BOOL GetMenuItemRect(HWND, HMENU menu, UINT position, LPRECT rect) {
  // Answers from the first open level showing this menu, in screen coordinates. Returns FALSE when
  // no run is active or the menu is not open.
  PopupTracker* t = PopupCurrent();
  if (!t || !rect) return FALSE;
  for (const PopupLevel& level : t->levels) {
    if (level.menu != menu || position >= level.itemRects.size()) continue;
    RECT window;
    GetWindowRect(level.window, &window);
    const RECT& r = level.itemRects[position];
    *rect = RECT{window.left + r.left, window.top + r.top, window.left + r.right, window.top + r.bottom};
    return TRUE;
  }
  return FALSE;
}

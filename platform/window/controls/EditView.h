// Where the "Edit" control puts its text: the styles that shape it, the text rectangle inside the
// margins, the lines laid out in the control's font, the caret's point, the character under a
// point and scrolling the caret into view.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/EditModel.h"

namespace zurerer::controls {

DWORD EditStyle(HWND hwnd);
bool EditMulti(HWND hwnd);
bool EditWraps(HWND hwnd);
bool EditReadOnly(HWND hwnd);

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

// The width of text[from, to) in the DC's font.
int EditExtent(HDC dc, const std::u16string& text, int from, int to);
// Where the text goes: the client area less a one-pixel margin left and right. Inside a border or
// a 3-D edge the text keeps one more pixel from it on every side (at the top only when the control
// is tall enough for a line and that gap below it as well).
RECT EditTextRect(HWND hwnd, const EditState& s);
// Measures the line height and breaks the text into lines.
void EditLayout(HWND hwnd, EditState& s);
// The left edge of a line's text after alignment and horizontal scrolling.
int EditLineX(HWND hwnd, HDC dc, const EditState& s, const EditLine& l);
POINT EditCaretPoint(HWND hwnd, HDC dc, const EditState& s);
// The text position nearest the point.
int EditHit(HWND hwnd, EditState& s, POINT p);
void EditScrollToCaret(HWND hwnd, EditState& s);
// Lays the text out again, keeps the caret in view and repaints.
void EditRefresh(HWND hwnd, EditState& s);

}  // namespace zurerer::controls

#include "platform/window/Caret.h"

#include "platform/base/Errors.h"
#include "platform/window/WinUser.h"

namespace {

struct CaretState {
  HWND owner = nullptr;
  int hidden = 0;  // HideCaret calls not yet undone
};

CaretState& Caret() {
  static CaretState state;
  return state;
}

// The owner draws the caret as it paints; a change shows at its next paint.
void CaretRepaint(HWND owner) { InvalidateRect(owner, nullptr, FALSE); }

// The caret's owner when `hwnd` may act on it (NULL means whichever window owns it).
HWND CaretOwnerFor(HWND hwnd) {
  CaretState& c = Caret();
  if (!c.owner || !IsWindow(c.owner) || (hwnd && hwnd != c.owner)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return c.owner;
}

}  // namespace

namespace zurerer::window {

void CaretTake(HWND owner) {
  CaretState& c = Caret();
  c.owner = owner;
  c.hidden = 0;
}

void CaretDrop(HWND owner) {
  CaretState& c = Caret();
  if (c.owner != owner) return;
  c.owner = nullptr;
  c.hidden = 0;
}

bool CaretShown(HWND owner) {
  const CaretState& c = Caret();
  return owner && c.owner == owner && c.hidden == 0;
}

}  // namespace zurerer::window

BOOL HideCaret(HWND hwnd) {
  HWND owner = CaretOwnerFor(hwnd);
  if (!owner) return FALSE;
  if (Caret().hidden++ == 0) CaretRepaint(owner);
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  HWND owner = CaretOwnerFor(hwnd);
  if (!owner) return FALSE;
  CaretState& c = Caret();
  if (c.hidden > 0 && --c.hidden == 0) CaretRepaint(owner);
  return TRUE;
}

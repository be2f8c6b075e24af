// What the common dialogs share: a top-level dialog window whose messages go to a handler object,
// control creation in pixels with the default GUI font, and the modal loop with Tab, Enter and
// Escape handling for the dialog's controls, and Alt with a letter a control's text underlines.
#pragma once

#include <string>

#include "platform/window/WinUser.h"

namespace zurerer::dialogs {

// The messages of one running dialog. Handle returns true when it answered the message.
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual bool Handle(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
};

// Sent to a dialog once it is shown, for its first focus and its "ready" notifications.
constexpr UINT kDialogShownMessage = WM_USER + 0x7F0;

// Creates a hidden dialog window of the given client size, owned by owner's top-level window and
// centred over it (or the screen); its messages go to handler first.
HWND CreateDialogFrame(HWND owner, const std::u16string& title, int width, int height, DialogHandler* handler);

// A child control at (x, y, w, h) with the default GUI font.
HWND AddControl(HWND parent, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w, int h, int id);

// Shows the dialog with its owner disabled and runs messages until *done; then destroys it and
// gives the owner back its input. A WM_QUIT ends the loop early (and is posted again).
void RunDialogFrame(HWND dlg, HWND owner, const bool* done);

// Ends the loop of RunDialogFrame: sets *done and wakes the loop.
void EndDialogFrame(HWND dlg, bool* done);

// The text of a window.
std::u16string WindowText(HWND hwnd);
// Parses a decimal number (digits only); fallback for an empty or malformed text.
int WindowNumber(HWND hwnd, int fallback);

}  // namespace zurerer::dialogs

// Message boxes. There is no dialog to show yet: each box is recorded and answered with the
// scripted answer, or with its first button.
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTesting.h"

namespace {

struct MessageBoxState {
  std::vector<zurerer::window::testing::MessageBoxRecord> shown;
  int answer = 0;
};

MessageBoxState& Boxes() {
  static MessageBoxState state;
  return state;
}

int MessageBoxFirstButton(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

}  // namespace

namespace zurerer::window::testing {

void SetMessageBoxAnswer(int answer) { Boxes().answer = answer; }
const std::vector<MessageBoxRecord>& MessageBoxesShown() { return Boxes().shown; }
void ClearMessageBoxes() { Boxes().shown.clear(); }

}  // namespace zurerer::window::testing

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxState& s = Boxes();
  s.shown.push_back({owner, text ? text : u"", caption ? caption : u"Error", type});
  return s.answer ? s.answer : MessageBoxFirstButton(type);
}

BOOL MessageBeep(UINT) { return TRUE; }

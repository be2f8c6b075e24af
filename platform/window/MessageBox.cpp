// Message boxes. Each box is recorded for the tests; a test may set the answer, and then no box
// shows. Otherwise the box is a real modal window that waits for the user.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/dialogs/MessageBoxDialog.h"

namespace {

struct MessageBoxState {
  std::vector<zurerer::window::testing::MessageBoxRecord> shown;
  int answer = 0;
};

MessageBoxState& Boxes() {
  static MessageBoxState state;
  return state;
}

}  // namespace

namespace zurerer::window::testing {

void SetMessageBoxAnswer(int answer) { Boxes().answer = answer; }
const std::vector<MessageBoxRecord>& MessageBoxesShown() { return Boxes().shown; }
void ClearMessageBoxes() { Boxes().shown.clear(); }

}  // namespace zurerer::window::testing

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxState& s = Boxes();
  std::u16string body = text ? text : u"";
  std::u16string title = caption ? caption : u"Error";
  s.shown.push_back({owner, body, title, type});
  if (s.answer) return s.answer;
  // On the virtual desktop only a running step script can answer a box; without one the box
  // would wait for ever, so the test that opened it is stopped here with what it asked.
  if (zurerer::window::testing::OnVirtualDesktop() && !zurerer::window::StepsRunning()) {
    std::string what;
    for (char16_t c : title + u": " + body) what += c < 0x80 ? static_cast<char>(c) : '?';
    std::fprintf(stderr, "a message box with no step script and no set answer can never be answered: %s\n",
                 what.c_str());
    std::abort();
  }
  return zurerer::dialogs::RunMessageBox(owner, body, title, type);
}

BOOL MessageBeep(UINT) { return TRUE; }

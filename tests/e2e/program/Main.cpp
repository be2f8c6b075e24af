// A small program of the window layer alone, for step scripts to drive on either display: a window
// titled "Step Program" in one known colour with a caption to drag, an "Ask" button opening the
// modal dialog "Question" (an edit box and OK; OK puts the text into the main title), a "Reset"
// button asking in a message box whether to go back to the start colour, a right-click menu whose items paint the window red, green or blue, and the wheel stepping through
// the colours (start, red, green, blue) a notch at a time.
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/StepScript.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/dialogs/DialogFrame.h"
#include "platform/window/menu/Menus.h"

namespace {

constexpr int kAskButton = 1;
constexpr int kResetButton = 2;
constexpr int kAnswerEdit = 100;
constexpr UINT kColourCommands[] = {11, 12, 13};
// The start colour, then the menu's red, green and blue.
constexpr COLORREF kColours[] = {RGB(0x20, 0x80, 0xC0), RGB(0xC0, 0x20, 0x20), RGB(0x20, 0xA0, 0x40),
                                 RGB(0x20, 0x40, 0xC0)};
constexpr int kColourCount = 4;
constexpr char16_t kTitle[] = u"Step Program";

int g_colour = 0;

void SetColour(HWND main, int index) {
  g_colour = (index % kColourCount + kColourCount) % kColourCount;
  InvalidateRect(main, nullptr, TRUE);
}

class QuestionHandler : public zurerer::dialogs::DialogHandler {
 public:
  bool Handle(HWND dlg, UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    if (message == zurerer::dialogs::kDialogShownMessage) {
      SetFocus(GetDlgItem(dlg, kAnswerEdit));
      return true;
    }
    if (message != WM_COMMAND) return false;
    if (LOWORD(wParam) == IDOK) {
      answer = zurerer::dialogs::WindowText(GetDlgItem(dlg, kAnswerEdit));
      accepted = true;
    } else if (LOWORD(wParam) != IDCANCEL) {
      return false;
    }
    zurerer::dialogs::EndDialogFrame(dlg, &done);
    return true;
  }

  bool done = false;
  bool accepted = false;
  std::u16string answer;
};

void AskQuestion(HWND main) {
  using namespace zurerer::dialogs;
  QuestionHandler handler;
  HWND dlg = CreateDialogFrame(main, u"Question", 240, 80, &handler);
  AddControl(dlg, u"Edit", u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 220, 22, kAnswerEdit);
  AddControl(dlg, u"Button", u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 46, 70, 24, IDOK);
  RunDialogFrame(dlg, main, &handler.done);
  if (handler.accepted) SetWindowTextW(main, (std::u16string(kTitle) + u": " + handler.answer).c_str());
}

void ShowColourMenu(HWND main, int x, int y) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kColourCommands[0], u"Red");
  AppendMenuW(menu, MF_STRING, kColourCommands[1], u"Green");
  AppendMenuW(menu, MF_STRING, kColourCommands[2], u"Blue");
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, main, nullptr);
  DestroyMenu(menu);
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateWindowExW(0, u"Button", u"Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAskButton)), nullptr, nullptr);
      CreateWindowExW(0, u"Button", u"Reset", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 10, 80, 24, hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kResetButton)), nullptr, nullptr);
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(kColours[g_colour]);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_CONTEXTMENU: ShowColourMenu(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kAskButton) {
        AskQuestion(hwnd);
        return 0;
      }
      if (LOWORD(wParam) == kResetButton) {
        if (MessageBoxW(hwnd, u"Go back to the start colour?", u"Reset", MB_YESNO | MB_ICONQUESTION) == IDYES)
          SetColour(hwnd, 0);
        return 0;
      }
      for (int i = 0; i < 3; ++i)
        if (LOWORD(wParam) == kColourCommands[i]) SetColour(hwnd, i + 1);
      return 0;
    case WM_MOUSEWHEEL: SetColour(hwnd, g_colour + static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  zurerer::window::testing::StartStepScriptFromEnvironment();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = MainProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = u"StepProgram";
  RegisterClassExW(&wc);
  HWND main = CreateWindowExW(0, u"StepProgram", kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

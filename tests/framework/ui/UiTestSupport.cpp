/*
 * Implements the shared test helpers. These write a classic dialog template with DS_SETFONT as
 * little-endian bytes, provide two minimal control procedures, and dispatch everything queued. A
 * hidden launcher window runs a stored callback when it gets WM_APP. RunLater and TestLauncherProc
 * share a single static slot, so of several RunLater calls made before the message is handled,
 * only the last callback runs.
 */
#include "tests/framework/ui/UiTestSupport.h"

#include "platform/window/WinUser.h"

namespace uitest {

namespace {

// Low byte first, as the template bytes are laid out.
void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD d) {
  PutWord(out, static_cast<WORD>(d & 0xFFFF));
  PutWord(out, static_cast<WORD>(d >> 16));
}

// Writes each UTF-16 unit as a word, then a zero word as the terminator.
void PutString(std::vector<BYTE>& out, const std::u16string& s) {
  for (char16_t c : s) PutWord(out, c);
  PutWord(out, 0);
}

LRESULT TestEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      // Asks the dialog manager to pass typed characters on as WM_CHAR.
      return DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_CHAR: {
      int length = ::GetWindowTextLengthW(hwnd);
      // The extra unit is room for the terminator GetWindowTextW writes; the resize drops it
      // again.
      std::u16string text(static_cast<size_t>(length) + 1, u'\0');
      ::GetWindowTextW(hwnd, text.data(), length + 1);
      text.resize(static_cast<size_t>(length));
      // Control characters below 0x20, such as backspace or tab, are ignored.
      if (wParam >= 0x20) text += static_cast<char16_t>(wParam);
      ::SetWindowTextW(hwnd, text.c_str());
      return 0;
    }
    default:
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT TestButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The low style bits select the kind: kTestRadio, kTestCheckBox or a push button.
  const DWORD kind = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
  switch (msg) {
    case WM_GETDLGCODE:
      if (kind == kTestRadio) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (kind == kTestCheckBox) return DLGC_BUTTON;
      return DLGC_BUTTON | (kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
      // The check state lives in the window property "check"; when that property is unset, the
      // answer is 0, meaning unchecked.
      return reinterpret_cast<LRESULT>(::GetPropW(hwnd, u"check"));
    case BM_SETCHECK:
      ::SetPropW(hwnd, u"check", reinterpret_cast<HANDLE>(wParam));
      return 0;
    default:
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

std::function<void()>& LaterSlot() {
  static std::function<void()> fn;
  return fn;
}

LRESULT TestLauncherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP) {
    // Moves the callback out and clears the slot before calling it. A callback that enters a modal
    // loop or calls RunLater again then finds an empty slot.
    std::function<void()> fn = std::move(LaterSlot());
    LaterSlot() = nullptr;
    if (fn) fn();
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void RunLater(std::function<void()> fn) {
  // The launcher is created on the first call and kept from then on.
  static HWND launcher = nullptr;
  if (!launcher) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TestLauncherProc;
    wc.lpszClassName = u"TestLauncher";
    ::RegisterClassExW(&wc);
    launcher = ::CreateWindowExW(0, u"TestLauncher", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  LaterSlot() = std::move(fn);
  ::PostMessageW(launcher, WM_APP, 0, 0);
}

std::vector<BYTE> DialogTemplateBytes(DWORD style, short cx, short cy, const std::u16string& title,
                                      const std::vector<TemplateItem>& items, WORD pointSize,
                                      const std::u16string& face) {
  std::vector<BYTE> out;
  // DS_SETFONT is always added because the point size and face follow the title.
  PutDword(out, style | DS_SETFONT);
  // Extended style 0, then the item count, and x and y both 0.
  PutDword(out, 0);
  PutWord(out, static_cast<WORD>(items.size()));
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, static_cast<WORD>(cx));
  PutWord(out, static_cast<WORD>(cy));
  PutWord(out, 0);  // no menu
  PutWord(out, 0);  // the standard class
  PutString(out, title);
  PutWord(out, pointSize);
  PutString(out, face);
  for (const TemplateItem& item : items) {
    while (out.size() % 4) out.push_back(0);
    PutDword(out, item.style);
    PutDword(out, 0);
    PutWord(out, static_cast<WORD>(item.x));
    PutWord(out, static_cast<WORD>(item.y));
    PutWord(out, static_cast<WORD>(item.cx));
    PutWord(out, static_cast<WORD>(item.cy));
    PutWord(out, item.id);
    PutString(out, item.windowClass);
    PutString(out, item.title);
    // No creation data.
    PutWord(out, 0);
  }
  return out;
}

void RegisterTestControls() {
  // Registration runs once per process.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &TestEditProc;
  wc.lpszClassName = u"TestEdit";
  ::RegisterClassExW(&wc);
  wc.lpfnWndProc = &TestButtonProc;
  wc.lpszClassName = u"TestButton";
  ::RegisterClassExW(&wc);
}

void DrainQueue() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is dropped rather than dispatched.
    if (msg.message == WM_QUIT) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace uitest

// Shared fixture for the standard control tests: a white parent window that records its
// messages, a known font, typing through the raw key path and the parent's WM_COMMAND codes.
#pragma once

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/text/Text.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/ToolTips.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace ctltest {

using namespace wintest;
namespace zc = zurerer::controls;

constexpr RECT kParentRect{100, 100, 500, 400};  // a popup without a frame: client = window

// Screen point of a control's client point.
inline POINT At(HWND control, int x, int y) {
  POINT p{x, y};
  ClientToScreen(control, &p);
  return p;
}

// WM_NOTIFY as the parent saw it: the sender and the code, with the answer the test set for that
// code (0 by default).
struct Notified {
  HWND from;
  UINT code;
};
inline std::vector<Notified>& NotifyLog() {
  static std::vector<Notified> log;
  return log;
}
inline std::vector<std::pair<UINT, LRESULT>>& NotifyAnswers() {
  static std::vector<std::pair<UINT, LRESULT>> answers;
  return answers;
}
// The text the parent gives a tooltip that asks for it.
inline std::u16string& DispInfoText() {
  static std::u16string text;
  return text;
}
inline LRESULT NotifyRecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TTN_GETDISPINFOW) {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      std::size_t n = std::min<std::size_t>(DispInfoText().size(), 79);
      std::copy_n(DispInfoText().begin(), n, info->szText);
      info->szText[n] = u'\0';
    }
    NotifyLog().push_back(Notified{hdr->hwndFrom, hdr->code});
    RecorderProc(hwnd, message, wParam, lParam);
    for (const auto& a : NotifyAnswers())
      if (a.first == hdr->code) return a.second;
    return 0;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

class ControlTest : public WindowTest {
 protected:
  void SetUp() override {
    // The classes (and the shared cursors they load) are registered once per process, before the
    // leak baseline is taken.
    zc::RegisterStandardControls();
    zc::RegisterInputControls();
    LoadCursorW(nullptr, IDC_IBEAM);
    // So are the icons a message box shows.
    for (LPCWSTR icon : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) LoadIconW(nullptr, icon);
    WindowTest::SetUp();
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, kParentRect, RGB(255, 255, 255));
    SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotifyRecorderProc));
    NotifyLog().clear();
    NotifyAnswers().clear();
    font_ = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    Log().clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    DeleteObject(font_);
    WindowTest::TearDown();
  }

  HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id) {
    HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             nullptr, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    wt::PumpMessages();
    return h;
  }

  int Extent(const std::u16string& text) {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    return size.cx;
  }

  // Types letters, digits and spaces through the raw key path.
  static void Type(const std::string& text) {
    for (char c : text) {
      int vk = c == ' ' ? VK_SPACE : std::toupper(static_cast<unsigned char>(c));
      wt::KeyDown(vk);
      wt::KeyUp(vk);
    }
    wt::PumpMessages();
  }
  static void Chord(int modifier, int vk) {
    wt::KeyDown(modifier);
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    wt::KeyUp(modifier);
    wt::PumpMessages();
  }

  static std::u16string Text(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::u16string t(static_cast<std::size_t>(n) + 1, u'\0');
    t.resize(static_cast<std::size_t>(GetWindowTextW(h, t.data(), n + 1)));
    return t;
  }

  // The WM_NOTIFY codes the parent received from one control, in order.
  static std::vector<UINT> NotifyCodes(HWND control) {
    std::vector<UINT> out;
    for (const Notified& n : NotifyLog())
      if (n.from == control) out.push_back(n.code);
    return out;
  }

  // The notification codes the parent received from one control, in order.
  static std::vector<UINT> Codes(HWND control) {
    std::vector<UINT> out;
    for (const Logged& l : LogOf(WM_COMMAND))
      if (reinterpret_cast<HWND>(l.lParam) == control) out.push_back(HIWORD(static_cast<DWORD>(l.wParam)));
    return out;
  }

  HWND parent_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace ctltest

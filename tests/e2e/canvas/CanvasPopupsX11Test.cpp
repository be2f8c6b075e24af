// The canvas's picker popups on a real X server: the colour popup hides when another program takes
// the keyboard (as a click there does on a desktop), its drop shadow darkens what another program
// shows beneath it, and the screen colour picker of the more-colours dialog reads another program's
// pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/shapes/CanvasModelClasses.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "canvas/view/CFOMoreColorsDlg.h"
#include "framework/core/CRuntimeClass.h"
#include "framework/ui/CWnd.h"
#include "res/resource.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpUntil;
using e2e::TheSession;

e2e::XTestClient& Client() { return TheSession().client; }

std::uint32_t Kept(std::uint32_t rgb, int percent) {
  const std::uint32_t r = ((rgb >> 16) & 0xFF) * percent / 100, g = ((rgb >> 8) & 0xFF) * percent / 100,
                      b = (rgb & 0xFF) * percent / 100;
  return (r << 16) | (g << 8) | b;
}

// A small window of ours that owns the popups and runs timed steps while a modal loop runs.
class Owner : public CWnd {
 public:
  Owner() {
    CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr);
  }
  ~Owner() override {
    if (m_hWnd) DestroyWindow();
  }
  // Each step waits (real time, bounded) for its condition and then acts; a step that is not ready
  // in time ends the steps with a failure and calls the give-up action.
  struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void RunSteps(std::vector<Step> steps, std::function<void()> giveUp) {
    steps_ = std::move(steps);
    giveUp_ = std::move(giveUp);
    next_ = 0;
    since_ = std::chrono::steady_clock::now();
    SetTimer(1, 20);
  }
  std::string failure;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == 1) {
      Tick();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  void Tick() {
    if (next_ >= steps_.size()) {
      KillTimer(1);
      return;
    }
    Step& step = steps_[next_];
    if (!step.ready || step.ready()) {
      if (step.act) step.act();
      ++next_;
      since_ = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since_ > std::chrono::seconds(5)) {
      failure = "step \"" + step.name + "\" never became ready";
      KillTimer(1);
      next_ = steps_.size();
      giveUp_();
    }
  }
  std::vector<Step> steps_;
  std::function<void()> giveUp_;
  std::size_t next_ = 0;
  std::chrono::steady_clock::time_point since_;
};

class CanvasPopupsX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = TheSession();
    ASSERT_TRUE(s.up) << s.error;
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    owner = std::make_unique<Owner>();
  }
  void TearDown() override {
    e2e::SaveScreenIfFailed();
    owner.reset();
    Client().HideOtherWindow();
    e2e::PumpFor(50);
  }
  bool ScreenShows(int x, int y, std::uint32_t rgb) {
    return PumpUntil([&] { return Client().Grab(x, y, 1, 1)[0] == rgb; });
  }
  std::unique_ptr<Owner> owner;
};

TEST_F(CanvasPopupsX11, ShadowDarkensWhatAnotherProgramShowsBeneathAndLosingTheKeyboardHidesThePopup) {
  constexpr std::uint32_t kOther = 0x4080C0;
  Client().ShowOtherWindow(200, 200, 400, 320, kOther);
  ASSERT_TRUE(ScreenShows(500, 450, kOther));
  CFOColorPopupWnd popup;
  popup.SetRequesterId(1046);
  // Under a button at (250, 250)-(290, 270): the palette at (250, 270), 200 x 150, its shadow beyond.
  ASSERT_TRUE(popup.Create(1, CRect(250, 250, 290, 270), owner.get(), RGB(0, 0, 0), 200, 150, 0));
  ASSERT_TRUE(ScreenShows(250, 270, 0x000000)) << "the palette's black frame";
  // Depth 1 of the right strip keeps 77 percent; depth 3 of the bottom strip, one row higher, 92.
  EXPECT_TRUE(ScreenShows(451, 300, Kept(kOther, 77)));
  EXPECT_TRUE(ScreenShows(300, 270 + 150 + 2, Kept(kOther, 92)));
  EXPECT_TRUE(ScreenShows(460, 300, kOther)) << "beyond the strip nothing changes";

  // Another program taking the keyboard deactivates the popup, which hides.
  Client().ShowOtherWindow(700, 600, 50, 50, 0x00FF00);
  EXPECT_TRUE(PumpUntil([&] { return !popup.IsWindowVisible(); })) << "another program took the keyboard";
}

TEST_F(CanvasPopupsX11, ScreenPickerReadsAnotherProgramsPixelAndEscKeepsTheDialogOpen) {
  constexpr std::uint32_t kOther = 0x123456;
  Client().ShowOtherWindow(700, 500, 120, 120, kOther);
  ASSERT_TRUE(ScreenShows(760, 560, kOther));
  CFOMoreColorsDlg dlg(owner.get());
  dlg.m_color = RGB(255, 255, 255);
  std::u16string rgb, hex;
  bool openAfterEsc = false;
  auto dialog = [&] { return ::FindWindowW(nullptr, u"More Colors"); };
  auto text = [&](int id) {
    WCHAR buffer[32] = {};
    ::GetWindowTextW(::GetDlgItem(dialog(), id), buffer, 32);
    return std::u16string(buffer);
  };
  owner->RunSteps(
      {
          {"dialog shown", [&] { return dialog() != nullptr && ::IsWindowVisible(dialog()); },
           [&] {
             RECT picker{};
             ::GetWindowRect(::GetDlgItem(dialog(), IDC_FO_MORE_PICKER), &picker);
             Client().MoveTo((picker.left + picker.right) / 2, (picker.top + picker.bottom) / 2);
             Client().Button(1, true);
           }},
          {"picking", [&] { return dlg.IsPicking() != FALSE; }, [&] { Client().MoveTo(760, 560); }},
          {"colour read", [&] { return text(IDC_FO_MORE_HEX) == u"123456"; },
           [&] {
             rgb = text(IDC_FO_MORE_RGB);
             hex = text(IDC_FO_MORE_HEX);
             Client().Key("Escape", true);
             Client().Key("Escape", false);
           }},
          {"pick ended", [&] { return dlg.IsPicking() == FALSE; },
           [&] {
             openAfterEsc = dialog() != nullptr;
             Client().Button(1, false);
           }},
          {"close", nullptr, [&] { ::PostMessageW(dialog(), WM_COMMAND, IDOK, 0); }},
      },
      [&] {
        Client().Button(1, false);
        if (dialog() != nullptr) ::PostMessageW(dialog(), WM_COMMAND, IDCANCEL, 0);
      });
  const INT_PTR result = dlg.DoModal();
  ASSERT_EQ(owner->failure, "");
  EXPECT_EQ(rgb, u"18,52,86");
  EXPECT_EQ(hex, u"123456");
  EXPECT_TRUE(openAfterEsc) << "Esc during a pick does not close the dialog";
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_color, RGB(0x12, 0x34, 0x56));
}

}  // namespace

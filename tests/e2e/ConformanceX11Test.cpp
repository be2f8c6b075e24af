// The conformance scenarios on a real X server: input through XTest, the screen read back from the
// root window, real time, and another program played by the test client's own window.
#include <cstdlib>
#include <string>

#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "tests/conformance/Desktop.h"
#include "tests/e2e/E2ESession.h"

namespace conformance {
namespace {

// The X key symbol name of each virtual key the scenarios press.
std::string KeysymName(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    return std::string(1, static_cast<char>(vk >= 'A' ? vk - 'A' + 'a' : vk));
  switch (vk) {
    case VK_CONTROL: return "Control_L";
    case VK_SHIFT: return "Shift_L";
    case VK_ESCAPE: return "Escape";
    case VK_RETURN: return "Return";
    case VK_TAB: return "Tab";
    default: ADD_FAILURE() << "no key symbol for virtual key " << vk; return "";
  }
}

class X11Desktop : public Desktop {
 public:
  bool Ready(std::string& why) override {
    e2e::Session& s = e2e::TheSession();
    if (!s.up) {
      why = s.error;
      return false;
    }
    zurerer::window::Sys();
    return true;
  }

  void MoveTo(int x, int y) override { Client().MoveTo(x, y); }
  void Button(int button, bool down) override { Client().Button(button, down); }
  void Key(int vk, bool down) override { Client().Key(KeysymName(vk), down); }

  void ShowOtherWindow(const RECT& r, std::uint32_t rgb) override {
    Client().ShowOtherWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, rgb);
  }
  int TakeOtherClicks() override { return Client().TakeOtherClicks(); }
  void HideOtherWindow() override { Client().HideOtherWindow(); }

  std::vector<std::uint32_t> Grab(const RECT& r) override {
    return Client().Grab(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  void SetBackground(std::uint32_t rgb) override { Client().SetRootColour(rgb); }
  std::string SaveScreen(const std::string& name) override {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    return Client().SaveScreen(path) ? path : "(nowhere)";
  }
  // Without a compositor, windows of constant alpha show their own pixels.
  bool BlendsAlpha() const override { return e2e::TheSession().compositor; }

  bool PumpUntil(const std::function<bool()>& done, int limitMs) override { return e2e::PumpUntil(done, limitMs); }

 private:
  static e2e::XTestClient& Client() { return e2e::TheSession().client; }
};

}  // namespace

Desktop& TheDesktop() {
  static X11Desktop desktop;
  return desktop;
}

INSTANTIATE_TEST_SUITE_P(X11, Conformance, ::testing::ValuesIn(Scenarios()), ScenarioName);

}  // namespace conformance

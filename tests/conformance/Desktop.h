// The back-end conformance suite: one list of window-system scenarios, written against the
// back-end-neutral API and a small driver for the user's input and the screen, run on the headless
// desktop and again on a real X server. Opaque scenarios compare whole screen areas with images
// they compute, so both back ends must show the same bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace conformance {

// What a scenario does as the user and reads off the screen.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // False (with the reason) when this back end's screen cannot be reached.
  virtual bool Ready(std::string& why) = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void Button(int button, bool down) = 0;  // 1 left, 3 right
  void Click(int x, int y) {
    MoveTo(x, y);
    Button(1, true);
    Button(1, false);
  }
  // A key pressed or released; it goes to whichever window has the keyboard: ours, or the other
  // program's while that one is shown. Virtual keys: letters, digits, VK_CONTROL, VK_SHIFT,
  // VK_ESCAPE, VK_RETURN, VK_TAB.
  virtual void Key(int vk, bool down) = 0;

  // Another program: a plain window of one colour that takes the keyboard focus when shown.
  virtual void ShowOtherWindow(const RECT& r, std::uint32_t rgb) = 0;
  virtual int TakeOtherClicks() = 0;  // button presses it got since the last call
  virtual void HideOtherWindow() = 0;

  // What the user sees, 0x00RRGGBB top-down; the colour of the screen where nothing is.
  virtual std::vector<std::uint32_t> Grab(const RECT& r) = 0;
  virtual void SetBackground(std::uint32_t rgb) = 0;
  // Writes the whole screen to a picture file named after the scenario (kept for a failed one);
  // answers the path.
  virtual std::string SaveScreen(const std::string& name) = 0;
  // Whether windows of constant alpha are blended on this screen (a compositor runs).
  virtual bool BlendsAlpha() const = 0;

  // Runs our message loop until done() holds or limitMs of the desktop's time have passed.
  virtual bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000) = 0;
};

// The driver of the back end this test program runs on (each runner defines it).
Desktop& TheDesktop();
// Called by the runner before and after each scenario.
void ResetScenarioState();
void DestroyScenarioWindows();

struct Scenario {
  const char* name;
  void (*run)(Desktop&);
};
const std::vector<Scenario>& Scenarios();

class Conformance : public ::testing::TestWithParam<Scenario> {};

inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

}  // namespace conformance

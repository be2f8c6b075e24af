/*
 * Drives a step script against a running program from outside it: Play walks the steps in order
 * and turns each verb into XTestClient input, a bounded wait, a pixel check or a screen dump.
 * Input steps are followed by a short pause, while waits and checks are not. A failed check adds a
 * line to failures_ and the script goes on. A failed wait adds its line through WaitFor and stops
 * Play at once. failures_ is shared by every call and is never cleared, so Play's result also
 * counts failures from earlier calls.
 */
#include "tests/e2e/ScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/window/WinUser.h"

namespace e2e {
namespace {

using zurerer::window::testing::ScriptStep;
using Verb = ScriptStep::Verb;

// What a user leaves between two actions at least.
constexpr int kPlayerPauseMs = 50;
// Gap between two tests of a wait's condition, so a wait can overrun its limit by about one poll
// plus the cost of the condition.
constexpr int kPlayerPollMs = 20;

// Six upper-case hex digits with the top byte dropped; for example 0xFF2080C0 gives "2080C0".
// Eight chars hold the six digits and the terminating zero.
std::string PlayerHex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof(text), "%06X", rgb & 0xFFFFFF);
  return text;
}

void PlayerSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// Letters become lower-case keysym names (VK 'K' gives "k"), digits stay as they are, and VK_F5
// gives "F5". Keys not listed give an empty name, which is still passed on to the client.
std::string KeysymNameOf(int vk) {
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  switch (vk) {
    case VK_RETURN: return "Return";
    case VK_ESCAPE: return "Escape";
    case VK_TAB: return "Tab";
    case VK_SPACE: return "space";
    case VK_BACK: return "BackSpace";
    case VK_DELETE: return "Delete";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_CONTROL: return "Control_L";
    case VK_SHIFT: return "Shift_L";
    case VK_MENU: return "Alt_L";
    default: return "";
  }
}

// The client is held by reference, so it must outlive the player.
ScriptPlayer::ScriptPlayer(XTestClient& client, std::string dumpFolder, std::function<std::string()> programEnded)
    : client_(client), dumpFolder_(std::move(dumpFolder)), programEnded_(std::move(programEnded)) {}

std::string ScriptPlayer::Name(const ScriptStep& step) const {
  return "line " + std::to_string(step.line) + ": " + step.source;
}

// The condition is tested before the program's end and the deadline, so a condition that is
// already true passes even with a zero limit. If the program has ended, that ends the wait before
// the limit does.
bool ScriptPlayer::WaitFor(const ScriptStep& step, const std::function<bool()>& condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.limitMs);
  for (;;) {
    if (condition()) return true;
    std::string ended = programEnded_();
    if (!ended.empty()) {
      failures_.push_back("the program ended (" + ended + ") while waiting: " + Name(step));
      return false;
    }
    if (std::chrono::steady_clock::now() >= end) {
      failures_.push_back("timed out: " + Name(step));
      return false;
    }
    PlayerSleep(kPlayerPollMs);
  }
}

bool ScriptPlayer::Play(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps) {
    bool input = true;
    switch (s.verb) {
      case Verb::Move: client_.MoveTo(s.x, s.y); break;
      case Verb::Down: client_.Button(s.button, true); break;
      case Verb::Up: client_.Button(s.button, false); break;
      case Verb::Click: client_.Click(s.x, s.y, s.button); break;
      case Verb::Wheel:
        // Each notch is one press and release of X button 4 for a positive amount or button 5 for
        // a negative one. An amount of -3 gives three clicks of button 5, and 0 gives none.
        for (int i = 0; i < (s.amount < 0 ? -s.amount : s.amount); ++i) {
          client_.Button(s.amount > 0 ? 4 : 5, true);
          client_.Button(s.amount > 0 ? 4 : 5, false);
        }
        break;
      case Verb::Key:
        client_.Key(KeysymNameOf(s.key), true);
        client_.Key(KeysymNameOf(s.key), false);
        break;
      case Verb::KeyDown: client_.Key(KeysymNameOf(s.key), true); break;
      case Verb::KeyUp: client_.Key(KeysymNameOf(s.key), false); break;
      case Verb::Type: client_.Type(s.text); break;
      case Verb::WaitWindow:
        // A failed wait ends the whole script here; WaitFor has already recorded why.
        if (!WaitFor(s, [&] { return !client_.ShownWindowsTitled(s.text).empty(); })) return false;
        input = false;
        break;
      case Verb::WaitGone:
        if (!WaitFor(s, [&] { return client_.ShownWindowsTitled(s.text).empty(); })) return false;
        input = false;
        break;
      case Verb::WaitPixel:
        // A 1x1 grab holds a single pixel, which must match exactly.
        if (!WaitFor(s, [&] { return client_.Grab(s.x, s.y, 1, 1)[0] == s.rgb; })) return false;
        input = false;
        break;
      case Verb::CheckPixel: {
        std::uint32_t seen = client_.Grab(s.x, s.y, 1, 1)[0];
        if (seen != s.rgb)
          failures_.push_back("check failed: " + Name(s) + " (the screen shows " + PlayerHex(seen) + ")");
        input = false;
        break;
      }
      case Verb::Dump:
        // The file goes to dumpFolder_/<text>.png, and a failed save is not reported.
        client_.SaveScreen(dumpFolder_ + "/" + s.text + ".png");
        input = false;
        break;
    }
    // Only steps that sent input pause, so waits and checks run right after the action before
    // them.
    if (input) PlayerSleep(kPlayerPauseMs);
  }
  return failures_.empty();
}

}  // namespace e2e

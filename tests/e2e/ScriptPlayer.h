// Plays a step script on a real X server from outside the program under test: input through the
// XTest client, windows found by title anywhere in the window tree, pixels read from the root
// window, dumps written as PNG. Waits count real time. After each input step the player pauses a
// moment, as a user would, so the program takes in one action before the next; a check reads the
// screen at once, so scripts wait for what an action changes and check what must hold already.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/StepScript.h"
#include "tests/e2e/XTestClient.h"

namespace e2e {

class ScriptPlayer {
 public:
  // programEnded: empty while the program runs, else how it ended (checked while waiting).
  ScriptPlayer(XTestClient& client, std::string dumpFolder, std::function<std::string()> programEnded);

  // Plays the steps until the end, a wait that times out or the program's end; true when every
  // step passed. A failed check is recorded and the script goes on.
  bool Play(const std::vector<zurerer::window::testing::ScriptStep>& steps);
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  bool WaitFor(const zurerer::window::testing::ScriptStep& step, const std::function<bool()>& condition);
  std::string Name(const zurerer::window::testing::ScriptStep& step) const;

  XTestClient& client_;
  std::string dumpFolder_;
  std::function<std::string()> programEnded_;
  std::vector<std::string> failures_;
};

// The X key symbol name of a virtual key a script names.
std::string KeysymNameOf(int vk);

}  // namespace e2e

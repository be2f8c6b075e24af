// Step scripts: the text form of the step runner's steps, one per line, so the same script drives
// an in-process test, the program on the virtual desktop (ZURERER_TEST_SCRIPT) and the program on a
// real display played from outside.
//
//   # a comment; blank lines are ignored
//   move X Y              click X Y [B]          down [B]   up [B]      (B: 1 left, 2 middle, 3 right)
//   wheel N               (notches, positive away from the user)
//   key NAME              keydown NAME           keyup NAME
//   type TEXT             (the rest of the line, UTF-8)
//   wait-window "TITLE" [MS]    wait-gone "TITLE" [MS]    wait-pixel X Y RRGGBB [MS]
//   check-pixel X Y RRGGBB      dump NAME
//
// Key names: A-Z, 0-9, Return, Escape, Tab, Space, Back, Delete, Left, Right, Up, Down, Control,
// Shift, Alt (or Menu), F1-F12, in any case. A wait gives up after MS milliseconds (5000 when not
// given); the windows waited for are visible top-level windows with exactly that title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::window::testing {

class StepRunner;

struct ScriptStep {
  enum class Verb {
    Move, Down, Up, Click, Wheel, Key, KeyDown, KeyUp, Type,
    WaitWindow, WaitGone, WaitPixel, CheckPixel, Dump
  };
  Verb verb = Verb::Move;
  int line = 0;           // 1-based line of the script
  std::string source;     // the line as written, for messages
  int x = 0;              // move, click, wait-pixel, check-pixel
  int y = 0;
  int button = 1;         // down, up, click
  int amount = 0;         // wheel: notches
  int key = 0;            // key, keydown, keyup: the virtual key
  std::string text;       // type: UTF-8 text; wait-window, wait-gone: the title; dump: the file name
  std::uint32_t rgb = 0;  // wait-pixel, check-pixel: 0x00RRGGBB
  DWORD limitMs = 0;      // waits
};

constexpr DWORD kDefaultStepWaitMs = 5000;

struct ParsedStepScript {
  std::vector<ScriptStep> steps;
  std::string error;  // "line N: ..." for the first bad line; empty when the script is good
};

ParsedStepScript ParseStepScript(std::string_view text);

// Appends the script's steps to a runner, played with the virtual desktop's raw input. Waits count
// the runner's time; dumps are written as dumpFolder/NAME.bmp.
void AppendScriptSteps(StepRunner& runner, const std::vector<ScriptStep>& steps, const std::string& dumpFolder);

// The program's test entry. When ZURERER_TEST_SCRIPT names a script and the display is the virtual
// desktop, the process switches to the fake clock and every idle message loop plays the script;
// when it ends, each failure is written to stderr on a line of its own and the process exits with
// 0 (all passed) or 1. A script that cannot be read or parsed exits with 2 at once. On a real
// display the variable is ignored (a player outside the program plays the script there). Call it
// early in main, before any timer starts: steps only run once a message loop is idle.
void StartStepScriptFromEnvironment();

}  // namespace zurerer::window::testing

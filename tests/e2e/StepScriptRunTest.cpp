// The step scripts in tests/e2e/scripts, each played twice on the window layer's test program: in
// the program itself on the virtual desktop (ZURERER_TEST_SCRIPT) and from outside on Xvfb. Also
// how the program reports a script that fails, cannot be read or outlives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/StepScript.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"
#include "tests/e2e/ScriptPlayer.h"
#include "tests/harness/TestEnvironment.h"

namespace {

using zurerer::window::testing::ParsedStepScript;
using zurerer::window::testing::ParseStepScript;

// Real time a program gets for a whole script before it counts as hung.
constexpr int kProgramLimitMs = 30000;
// Real time it gets to end after a close request.
constexpr int kCloseLimitMs = 5000;

// All scripts live under the source tree, so the tests do not depend on the build folder.
std::string ScriptFolder() { return std::string(zurerer::test::SourceDir()) + "/tests/e2e/scripts"; }

// Stems of the .steps files, sorted so that test order and names stay stable. A folder that cannot
// be read sets ec and gives an empty list, and then both suites have no instances.
std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScriptFolder(), ec))
    if (entry.path().extension() == ".steps") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ScriptPath(const std::string& name) { return ScriptFolder() + "/" + name + ".steps"; }

// Uses TMPDIR when it is set and non-empty, otherwise /tmp.
std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// Reads the whole file as bytes. A missing file gives an empty string, which the parser then sees.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program on the virtual desktop with a script; false when it had to be killed.
bool RunHeadless(e2e::ChildProcess& program, const std::string& script) {
  std::string error;
  // The call returns false either when the start fails, with the error added as a test failure, or
  // when the program outlives kProgramLimitMs and has to be killed.
  if (!program.Start({ZURERER_WINDOW_PROGRAM}, {"ZURERER_BACKEND=headless", "ZURERER_TEST_SCRIPT=" + script, "DISPLAY"},
                     error)) {
    ADD_FAILURE() << error;
    return false;
  }
  if (program.Wait(kProgramLimitMs)) return true;
  program.Kill();
  return false;
}

class StepScriptHeadless : public ::testing::TestWithParam<std::string> {};

TEST_P(StepScriptHeadless, PlaysInTheProgramToTheEnd) {
  e2e::ChildProcess program;
  // ASSERT, because the exit code of a program that had to be killed tells nothing.
  ASSERT_TRUE(RunHeadless(program, ScriptPath(GetParam()))) << "hung:\n" << program.Output();
  EXPECT_TRUE(program.ExitedWith(0)) << program.Ending() << "\n" << program.Output();
}

class StepScriptX11 : public ::testing::TestWithParam<std::string> {};

TEST_P(StepScriptX11, PlaysFromOutsideOnARealServer) {
  e2e::Session& session = e2e::TheSession();
  ASSERT_TRUE(session.up) << session.error;
  // The script is parsed here so the player can play its steps, and an unreadable script stops the
  // test before the program starts.
  ParsedStepScript script = ParseStepScript(ReadFile(ScriptPath(GetParam())));
  ASSERT_EQ(script.error, "");

  e2e::ChildProcess program;
  std::string error;
  ASSERT_TRUE(program.Start({ZURERER_WINDOW_PROGRAM}, {"ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"}, error)) << error;
  e2e::ScriptPlayer player(session.client, TempFolder(),
                           [&] { return program.Running() ? std::string() : program.Ending(); });
  bool passed = player.Play(script.steps);
  if (!passed) {
    // On failure the screen goes to <TMPDIR>/<script>-x11.png for later inspection.
    std::string picture = TempFolder() + "/" + GetParam() + "-x11.png";
    if (session.client.SaveScreen(picture)) std::printf("screen saved to %s\n", picture.c_str());
  }
  std::string failures;
  for (const std::string& f : player.Failures()) failures += f + "\n";
  EXPECT_TRUE(passed) << failures;

  // Closes the program the way a window manager would, with a delete request to each window shown
  // under its pid. It must then end within kCloseLimitMs and exit with 0.
  for (unsigned long window : session.client.ShownWindowsOf(program.Pid())) session.client.SendDeleteWindow(window);
  bool ended = program.Wait(kCloseLimitMs);
  // Killed so that a hung child does not outlive the test.
  if (!ended) program.Kill();
  EXPECT_TRUE(ended) << "the program did not end on a close request";
  EXPECT_TRUE(program.ExitedWith(0)) << program.Ending() << "\n" << program.Output();
}

// gtest parameter names allow only letters, digits and '_', so "wait-pixel" becomes "wait_pixel".
std::string ParamName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, StepScriptHeadless, ::testing::ValuesIn(ScriptNames()), ParamName);
INSTANTIATE_TEST_SUITE_P(Scripts, StepScriptX11, ::testing::ValuesIn(ScriptNames()), ParamName);

TEST(StepScriptHeadlessEnding, FailuresAndBadScriptsGiveTheirExitCodeAndOneLineEach) {
  struct Case {
    const char* name;
    const char* script;  // nullptr: no file at all
    int code;
    std::string output;  // stderr exactly; "@" stands for the script's path
  };
  const Case cases[] = {
      {"all passed", "wait-window \"Step Program\"\ncheck-pixel 250 250 2080C0\n", 0, ""},
      {"a failed check goes on to the end", "check-pixel 250 250 000000\ncheck-pixel 251 250 FFFFFF\n", 1,
       "check failed: line 1: check-pixel 250 250 000000 (the screen shows 2080C0)\n"
       "check failed: line 2: check-pixel 251 250 FFFFFF (the screen shows 2080C0)\n"},
      {"a wait that times out ends the script", "wait-window \"Nobody\" 100\ncheck-pixel 250 250 000000\n", 1,
       "timed out: line 1: wait-window \"Nobody\" 100\n"},
      {"the program quits first", "keydown Alt\nkey F4\nkeyup Alt\nwait-window \"Nobody\"\n", 1,
       "the program ended before its test script did\n"},
      {"a bad line", "click 1 2\n\nbogus 3\n", 2, "@: line 3: unknown step \"bogus\"\n"},
      {"no file", nullptr, 2, "cannot read the test script \"@\"\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own numbered file, so no case reads another one's script.
    std::string path = TempFolder() + "/ending-" + std::to_string(n++) + ".steps";
    // The no-file case writes nothing, so the program is given a path it cannot read.
    if (c.script) std::ofstream(path, std::ios::binary) << c.script;
    e2e::ChildProcess program;
    ASSERT_TRUE(RunHeadless(program, path)) << "hung:\n" << program.Output();
    EXPECT_TRUE(program.ExitedWith(c.code)) << program.Ending() << "\n" << program.Output();
    std::string expected = c.output;
    if (std::size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, path);
    // stderr must match exactly, with one line per failure and nothing else.
    EXPECT_EQ(program.Output(), expected);
  }
}

}  // namespace

/*
 * Tests the step-script parser and running its steps through a StepRunner. ParseStepScript turns
 * text into ScriptStep records, each with the verb, its arguments, the 1-based source line and the
 * source text. On a bad line it gives an error naming that line and no steps at all.
 * AppendScriptSteps adds parsed steps to a runner and takes the folder where dumps are written.
 */
#include "platform/window/StepScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;
using zurerer::window::testing::AppendScriptSteps;
using zurerer::window::testing::ParseStepScript;
using zurerer::window::testing::ScriptStep;

namespace {

using Verb = ScriptStep::Verb;

TEST(StepScript, EachVerbReadsItsArguments) {
  struct Case {
    const char* line;
    Verb verb;
    int x, y, button, amount, key;
    std::string text;
    std::uint32_t rgb;
    DWORD limitMs;
  };
  const Case cases[] = {
      {"move 10 -20", Verb::Move, 10, -20, 1, 0, 0, "", 0, 0},
      {"down", Verb::Down, 0, 0, 1, 0, 0, "", 0, 0},
      {"up 3", Verb::Up, 0, 0, 3, 0, 0, "", 0, 0},
      {"click 5 6 2", Verb::Click, 5, 6, 2, 0, 0, "", 0, 0},
      {"wheel -2", Verb::Wheel, 0, 0, 1, -2, 0, "", 0, 0},
      {"key return", Verb::Key, 0, 0, 1, 0, VK_RETURN, "", 0, 0},
      {"keydown F12", Verb::KeyDown, 0, 0, 1, 0, VK_F12, "", 0, 0},
      {"keyup a", Verb::KeyUp, 0, 0, 1, 0, 'A', "", 0, 0},
      {"key 7", Verb::Key, 0, 0, 1, 0, '7', "", 0, 0},
      {"key Menu", Verb::Key, 0, 0, 1, 0, VK_MENU, "", 0, 0},
      {"key BACK", Verb::Key, 0, 0, 1, 0, VK_BACK, "", 0, 0},
      {"type  two  blanks # kept ", Verb::Type, 0, 0, 1, 0, 0, " two  blanks # kept ", 0, 0},
      {"type \xC3\xA9t\xC3\xA9", Verb::Type, 0, 0, 1, 0, 0, "\xC3\xA9t\xC3\xA9", 0, 0},
      {"wait-window \"Say \\\"hi\\\" \\\\o/\"", Verb::WaitWindow, 0, 0, 1, 0, 0, "Say \"hi\" \\o/", 0, 5000},
      {"wait-gone \"\" 250", Verb::WaitGone, 0, 0, 1, 0, 0, "", 0, 250},
      {"wait-pixel 1 2 00ff80 0", Verb::WaitPixel, 1, 2, 1, 0, 0, "", 0x00FF80, 0},
      {"check-pixel 100000 -100000 ABCDEF", Verb::CheckPixel, 100000, -100000, 1, 0, 0, "", 0xABCDEF, 0},
      {"dump after-menu_1.x", Verb::Dump, 0, 0, 1, 0, 0, "after-menu_1.x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = ParseStepScript(c.line);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.steps.size(), 1u);
    const ScriptStep& s = parsed.steps[0];
    EXPECT_EQ(s.verb, c.verb);
    EXPECT_EQ(s.line, 1);
    // The source is the line as written; a type line keeps its trailing blank in the source as
    // well as in the text.
    EXPECT_EQ(s.source, c.line);
    EXPECT_EQ((std::vector<int>{s.x, s.y, s.button, s.amount, s.key}),
              (std::vector<int>{c.x, c.y, c.button, c.amount, c.key}));
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.rgb, c.rgb);
    EXPECT_EQ(s.limitMs, c.limitMs);
  }
}

TEST(StepScript, CommentsBlankLinesAndLineEndsKeepTheLineNumbers) {
  auto parsed =
      ParseStepScript("\xEF\xBB\xBF# opening\r\n\r\n   move 1 2  \r\n\t# indented comment\n\nclick 3 4\n\ntype x ");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.steps.size(), 3u);
  EXPECT_EQ(parsed.steps[0].line, 3);
  // The move line's source loses its leading and trailing blanks, while the type line's text "x "
  // keeps its blank.
  EXPECT_EQ(parsed.steps[0].source, "move 1 2");
  EXPECT_EQ(parsed.steps[1].line, 6);
  EXPECT_EQ(parsed.steps[2].line, 8);
  EXPECT_EQ(parsed.steps[2].text, "x ");
  // An empty script gives no steps and no error.
  EXPECT_TRUE(ParseStepScript("").steps.empty());
}

TEST(StepScript, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "line 1: unknown step \"jump\""},
      {"Move 1 2", "line 1: unknown step \"Move\""},
      {"move 1", "line 1: move takes X Y"},
      {"move 1 2 3", "line 1: move takes X Y"},
      {"move 1 x", "line 1: bad number \"x\""},
      {"move 1 -", "line 1: bad number \"-\""},
      {"move 1 \"2\"", "line 1: bad number \"2\""},
      {"move 1 100001", "line 1: number out of range \"100001\""},
      {"move 1 99999999999999999999999", "line 1: number out of range \"99999999999999999999999\""},
      {"down 4", "line 1: bad button \"4\" (1, 2 or 3)"},
      {"click 1 2 3 4", "line 1: click takes X Y [B]"},
      {"wheel 0", "line 1: wheel takes N"},
      {"wheel 101", "line 1: number out of range \"101\""},
      {"key", "line 1: key takes NAME"},
      {"key Enter", "line 1: unknown key \"Enter\""},
      {"keyup F13", "line 1: unknown key \"F13\""},
      {"keydown F01", "line 1: unknown key \"F01\""},
      {"key ab", "line 1: unknown key \"ab\""},
      {"type", "line 1: type takes TEXT"},
      {"type \xFF\xFE", "line 1: text is not UTF-8"},
      {"wait-window Question", "line 1: wait-window takes \"TITLE\" [MS]"},
      {"wait-window \"Question", "line 1: unterminated quote"},
      {"wait-gone \"Question\\\"", "line 1: unterminated quote"},
      {"wait-window \"Q\"x", "line 1: text after a closing quote"},
      {"wait-gone \"Q\" -1", "line 1: number out of range \"-1\""},
      {"wait-gone \"Q\" 600001", "line 1: number out of range \"600001\""},
      {"wait-pixel 1 2 12345", "line 1: bad colour \"12345\" (RRGGBB)"},
      {"wait-pixel 1 2 GG0000", "line 1: bad colour \"GG0000\" (RRGGBB)"},
      {"check-pixel 1 2 000000 10", "line 1: check-pixel takes X Y RRGGBB"},
      {"dump ../x", "line 1: bad dump name \"../x\" (letters, digits, '.', '-', '_')"},
      {"dump .hidden", "line 1: bad dump name \".hidden\" (letters, digits, '.', '-', '_')"},
      {"move 1 2\n# fine\n\nclick 1 2 # a comment", "line 4: click takes X Y [B]"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseStepScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    // Any error discards every step, including those parsed before it.
    EXPECT_TRUE(parsed.steps.empty()) << c.script;
  }
}

TEST_F(WindowTest, StepScriptsReachIntoAMoveLoopAndReportWhatTheScreenShows) {
  MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{100, 100, 300, 200}, RGB(0, 255, 0));
  wt::PumpMessages();
  // The 20-pixel drag puts the window at x 120..320, so (310, 150) turns green while the button is
  // held and (110, 150) no longer shows the window.
  auto script = ParseStepScript(
      "move 150 110\n"
      "down\n"
      "move 170 110\n"
      "wait-pixel 310 150 00FF00 50\n"  // the window follows while the loop holds the mouse
      "up\n"
      "check-pixel 110 150 00FF00\n"  // fails: the window left this place
      "dump moved\n");
  ASSERT_EQ(script.error, "");
  // The dump folder; the file is the dump name plus ".bmp".
  const char* tmp = std::getenv("TMPDIR");
  wt::StepRunner runner;
  AppendScriptSteps(runner, script.steps, tmp);
  // A failed check makes Run return false without stopping later steps: the dump is still written,
  // and exactly one failure names the line and the colour the screen showed.
  EXPECT_FALSE(runner.Run());
  EXPECT_EQ(runner.Failures(), (std::vector<std::string>{"check failed: line 6: check-pixel 110 150 00FF00 "
                                                         "(the screen shows 336699)"}));
  EXPECT_EQ(GetCapture(), nullptr);
  std::string dump = std::string(tmp) + "/moved.bmp";
  // 54 bytes of BMP headers plus 1024×768 pixels of 4 bytes each.
  EXPECT_EQ(std::filesystem::file_size(dump), 54u + 1024u * 768u * 4u);
}

}  // namespace

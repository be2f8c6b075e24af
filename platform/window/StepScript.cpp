/*
 * Turns a plain-text test script into input and check steps and plays them through a StepRunner.
 * ParseStepScript splits the text into lines, ScriptParseLine finds each line's verb in a table
 * and reads its arguments with ScriptLineReader, which keeps only the first error, and any bad
 * line rejects the whole script. AppendScriptSteps queues each step on the runner as an action or
 * a timed wait, named by its line for messages. StartStepScriptFromEnvironment reads the script
 * named by ZURERER_TEST_SCRIPT, only on the virtual desktop, and starts the runner. ScriptEnd
 * prints the failures and exits with 0 or 1, and ScriptAtExit does the same when the program ends
 * first.
 */
#include "platform/window/StepScript.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"

namespace zurerer::window::testing {
namespace {

using Verb = ScriptStep::Verb;

// A line's first word must equal name exactly, with case. usage goes into the "name takes ..."
// error.
struct ScriptVerb {
  const char* name;
  Verb verb;
  const char* usage;  // the arguments it takes, for messages
};

constexpr ScriptVerb kScriptVerbs[] = {
    {"move", Verb::Move, "X Y"},
    {"down", Verb::Down, "[B]"},
    {"up", Verb::Up, "[B]"},
    {"click", Verb::Click, "X Y [B]"},
    {"wheel", Verb::Wheel, "N"},
    {"key", Verb::Key, "NAME"},
    {"keydown", Verb::KeyDown, "NAME"},
    {"keyup", Verb::KeyUp, "NAME"},
    {"type", Verb::Type, "TEXT"},
    {"wait-window", Verb::WaitWindow, "\"TITLE\" [MS]"},
    {"wait-gone", Verb::WaitGone, "\"TITLE\" [MS]"},
    {"wait-pixel", Verb::WaitPixel, "X Y RRGGBB [MS]"},
    {"check-pixel", Verb::CheckPixel, "X Y RRGGBB"},
    {"dump", Verb::Dump, "NAME"},
};

struct ScriptKeyName {
  const char* name;
  int vk;
};

// Names are matched without case, so "Alt" and "Menu" both give VK_MENU. Single letters, digits
// and F1 to F12 are handled before this table is searched.
constexpr ScriptKeyName kScriptKeyNames[] = {
    {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},     {"Space", VK_SPACE},
    {"Back", VK_BACK},     {"Delete", VK_DELETE}, {"Left", VK_LEFT},   {"Right", VK_RIGHT},
    {"Up", VK_UP},         {"Down", VK_DOWN},     {"Control", VK_CONTROL}, {"Shift", VK_SHIFT},
    {"Alt", VK_MENU},      {"Menu", VK_MENU},
};

// A limit on every number a script gives, so none overflows on the way to the screen.
constexpr long kScriptCoordinateLimit = 100000;
// Waits are in milliseconds and wheel amounts are in notches; each has its own bound.
constexpr long kScriptWaitLimit = 600000;
constexpr long kScriptWheelLimit = 100;

// quoted marks a token read between quotes: numbers and colours reject it, and window titles
// require it.
struct ScriptToken {
  std::string text;
  bool quoted = false;
};

// Only ASCII letters are folded.
char ScriptLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ScriptSameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ScriptLower(a[i]) != ScriptLower(b[i])) return false;
  return true;
}

// Only space and tab separate words; any other character belongs to a word.
bool ScriptBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the arguments of one line. The first problem found is kept in error; reads after it give
// nothing and keep it.
class ScriptLineReader {
 public:
  std::string error;

  void Fail(std::string message) {
    if (error.empty()) error = std::move(message);
  }

  std::vector<ScriptToken> Tokens(std::string_view rest) {
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    while (i < rest.size() && error.empty()) {
      if (ScriptBlank(rest[i])) {
        ++i;
        continue;
      }
      ScriptToken token;
      if (rest[i] == '"') {
        token.quoted = true;
        bool closed = false;
        for (++i; i < rest.size(); ++i) {
          if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            token.text.push_back(rest[++i]);
          } else if (rest[i] == '"') {
            closed = true;
            ++i;
            break;
          } else {
            token.text.push_back(rest[i]);
          }
        }
        // A closing quote must be followed by a blank or the end of the line, so "ab"c fails.
        if (!closed) Fail("unterminated quote");
        else if (i < rest.size() && !ScriptBlank(rest[i])) Fail("text after a closing quote");
      } else {
        while (i < rest.size() && !ScriptBlank(rest[i])) token.text.push_back(rest[i++]);
      }
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

  long Number(const ScriptToken& token, long low, long high) {
    const std::string& t = token.text;
    // A minus counts as a sign only when something follows it; a lone "-" then fails as a
    // non-digit.
    std::size_t i = t.size() > 1 && t[0] == '-' ? 1 : 0;
    bool digits = !token.quoted && i < t.size();
    long value = 0;
    // The loop stops at the first non-digit, leaving digits false.
    for (; digits && i < t.size(); ++i) {
      digits = t[i] >= '0' && t[i] <= '9';
      // Past the largest limit the value stops growing, so a long run of digits cannot overflow.
      if (value <= 10 * kScriptWaitLimit) value = value * 10 + (t[i] - '0');
    }
    if (!digits) {
      Fail("bad number \"" + t + "\"");
      return 0;
    }
    // The sign is applied before the range check, so "-250" gives -250.
    if (t[0] == '-') value = -value;
    if (value < low || value > high) {
      Fail("number out of range \"" + t + "\"");
      return 0;
    }
    return value;
  }

  // Takes exactly six hex digits in either case: "ff8000" gives 0xFF8000.
  std::uint32_t Colour(const ScriptToken& token) {
    const std::string& t = token.text;
    std::uint32_t value = 0;
    bool good = !token.quoted && t.size() == 6;
    for (std::size_t i = 0; good && i < t.size(); ++i) {
      char c = ScriptLower(t[i]);
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      good = digit >= 0;
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (!good) Fail("bad colour \"" + t + "\" (RRGGBB)");
    return good ? value : 0;
  }

  int Button(const ScriptToken& token) {
    // A bad button returns 1, but the error it sets discards the step.
    if (token.text == "1" || token.text == "2" || token.text == "3") return token.text[0] - '0';
    Fail("bad button \"" + token.text + "\" (1, 2 or 3)");
    return 1;
  }

  // "q" gives 'Q', "7" gives '7' and "F10" gives VK_F1 + 9. "F0", "F01" and "F13" pass this test,
  // then fail against the table.
  int Key(const std::string& name) {
    if (name.size() == 1) {
      char c = ScriptLower(name[0]);
      if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
      if (c >= '0' && c <= '9') return c;
    }
    if (name.size() >= 2 && name.size() <= 3 && ScriptLower(name[0]) == 'f' && name[1] != '0') {
      int n = 0;
      for (std::size_t i = 1; i < name.size() && n >= 0; ++i)
        n = name[i] >= '0' && name[i] <= '9' ? n * 10 + name[i] - '0' : -1;
      if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    }
    for (const ScriptKeyName& k : kScriptKeyNames)
      if (ScriptSameNoCase(name, k.name)) return k.vk;
    Fail("unknown key \"" + name + "\"");
    return 0;
  }
};

// It allows letters, digits, '.', '-' and '_', and no leading dot. With no slash allowed, the dump
// path stays one file inside the dump folder.
bool ScriptPlainName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == '_'))
      return false;
  return true;
}

// Bytes that are not UTF-8 come back from FromUtf8 as lone surrogates U+DC80..U+DCFF.
bool ScriptIsUtf8(const std::string& text) {
  // Valid surrogate pairs are skipped; a lone surrogate means the input was not UTF-8.
  std::u16string wide = FromUtf8(text);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char16_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) ++i;
    else if (c >= 0xD800 && c <= 0xDFFF) return false;
  }
  return true;
}

// One line (not blank, not a comment) as a step; false with the reason in error.
bool ScriptParseLine(std::string_view line, ScriptStep& step, std::string& error) {
  // The verb is the first run of non-blanks.
  std::size_t verbEnd = 0;
  while (verbEnd < line.size() && !ScriptBlank(line[verbEnd])) ++verbEnd;
  std::string_view word = line.substr(0, verbEnd);
  const ScriptVerb* verb = nullptr;
  for (const ScriptVerb& v : kScriptVerbs)
    if (word == v.name) verb = &v;
  if (!verb) {
    error = "unknown step \"" + std::string(word) + "\"";
    return false;
  }
  step.verb = verb->verb;
  step.source = std::string(line);
  const std::string usage = std::string(verb->name) + " takes " + verb->usage;

  if (step.verb == Verb::Type) {
    // The text is the rest of the line after one blank, kept exactly.
    if (verbEnd + 1 >= line.size()) error = usage;
    else step.text = std::string(line.substr(verbEnd + 1));
    if (error.empty() && !ScriptIsUtf8(step.text)) error = "text is not UTF-8";
    return error.empty();
  }

  ScriptLineReader r;
  std::vector<ScriptToken> args = r.Tokens(line.substr(verbEnd));
  // Checks the argument count and reports whether no error has been set yet.
  auto counted = [&](std::size_t low, std::size_t high) {
    if (args.size() < low || args.size() > high) r.Fail(usage);
    return r.error.empty();
  };
  auto coordinate = [&](const ScriptToken& t) {
    return static_cast<int>(r.Number(t, -kScriptCoordinateLimit, kScriptCoordinateLimit));
  };
  auto limit = [&](std::size_t at) {
    // A missing wait argument uses kDefaultStepWaitMs.
    return at < args.size() ? static_cast<DWORD>(r.Number(args[at], 0, kScriptWaitLimit)) : kDefaultStepWaitMs;
  };
  switch (step.verb) {
    case Verb::Move:
      if (!counted(2, 2)) break;
      step.x = coordinate(args[0]);
      step.y = coordinate(args[1]);
      break;
    case Verb::Down:
    case Verb::Up:
      if (counted(0, 1) && !args.empty()) step.button = r.Button(args[0]);
      break;
    case Verb::Click:
      if (!counted(2, 3)) break;
      step.x = coordinate(args[0]);
      step.y = coordinate(args[1]);
      if (args.size() == 3) step.button = r.Button(args[2]);
      break;
    case Verb::Wheel:
      if (!counted(1, 1)) break;
      step.amount = static_cast<int>(r.Number(args[0], -kScriptWheelLimit, kScriptWheelLimit));
      // A wheel amount of 0 is rejected as well.
      if (step.amount == 0) r.Fail(usage);
      break;
    case Verb::Key:
    case Verb::KeyDown:
    case Verb::KeyUp:
      if (counted(1, 1)) step.key = r.Key(args[0].text);
      break;
    case Verb::WaitWindow:
    case Verb::WaitGone:
      if (!counted(1, 2)) break;
      // The title must be quoted, as in wait-window "Save As" 2000.
      if (!args[0].quoted) r.Fail(usage);
      step.text = args[0].text;
      step.limitMs = limit(1);
      break;
    case Verb::WaitPixel:
    case Verb::CheckPixel:
      // check-pixel takes no time limit; wait-pixel may take one.
      if (!counted(3, step.verb == Verb::WaitPixel ? 4 : 3)) break;
      step.x = coordinate(args[0]);
      step.y = coordinate(args[1]);
      step.rgb = r.Colour(args[2]);
      if (step.verb == Verb::WaitPixel) step.limitMs = limit(3);
      break;
    case Verb::Dump:
      if (!counted(1, 1)) break;
      if (!ScriptPlainName(args[0].text))
        r.Fail("bad dump name \"" + args[0].text + "\" (letters, digits, '.', '-', '_')");
      step.text = args[0].text;
      break;
    case Verb::Type: break;
  }
  // The first error from any argument is the one reported.
  error = r.error;
  return error.empty();
}

// The visible top-level windows with exactly this title.
bool ScriptWindowShown(const std::u16string& title) {
  struct Search {
    const std::u16string* title;
    bool found;
  } search{&title, false};
  // The callback returns FALSE to stop the enumeration once a match is found; Search reaches it
  // through LPARAM.
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (!IsWindowVisible(hwnd)) return TRUE;
        int n = GetWindowTextLengthW(hwnd);
        // n + 1 leaves room for the terminator, then the string is cut to the length
        // GetWindowTextW copied.
        std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), n + 1)));
        s->found = text == *s->title;
        return s->found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ScriptHex(std::uint32_t rgb) {
  char text[8];
  // Masked to 24 bits, the value fits in six uppercase digits and a terminator.
  std::snprintf(text, sizeof(text), "%06X", rgb & 0xFFFFFF);
  return text;
}

// The script the process plays, and whether its end was reported.
struct ScriptRun {
  StepRunner runner;
  bool reported = false;
};

// A single run per process, and a non-null value also stops a second start.
ScriptRun*& TheScriptRun() {
  static ScriptRun* run = nullptr;
  return run;
}

// Reports the failures and ends the process at once: its windows and loops are still alive, so
// nothing is torn down.
[[noreturn]] void ScriptEnd(ScriptRun& run) {
  // Set first, so ScriptAtExit does nothing if exit handlers run later.
  run.reported = true;
  for (const std::string& failure : run.runner.Failures()) std::fprintf(stderr, "%s\n", failure.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  // _Exit skips exit handlers and static destructors, so the streams are flushed first.
  std::_Exit(run.runner.Failures().empty() ? 0 : 1);
}

// The program ended on its own (its main loop quit) before the script's end was reported.
void ScriptAtExit() {
  ScriptRun* run = TheScriptRun();
  if (!run || run->reported) return;
  // If the steps were not finished, that is recorded as a failure before reporting.
  if (!run->runner.Done()) run->runner.Fail("the program ended before its test script did");
  ScriptEnd(*run);
}

}  // namespace

ParsedStepScript ParseStepScript(std::string_view text) {
  ParsedStepScript result;
  // A three-byte marker at the very start is dropped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Every line is counted, blank and comment lines too, so reported numbers match the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && ScriptBlank(line.front())) line.remove_prefix(1);
    // Trailing blanks are trimmed from every line except type lines.
    if (line.substr(0, 5) != "type " && line.substr(0, 5) != "type\t")
      while (!line.empty() && ScriptBlank(line.back())) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    ScriptStep step;
    std::string error;
    if (!ScriptParseLine(line, step, error)) {
      // One bad line discards every step already parsed.
      result.steps.clear();
      result.error = "line " + std::to_string(number) + ": " + error;
      break;
    }
    step.line = number;
    result.steps.push_back(std::move(step));
  }
  return result;
}

void AppendScriptSteps(StepRunner& runner, const std::vector<ScriptStep>& steps, const std::string& dumpFolder) {
  for (const ScriptStep& s : steps) {
    std::string name = "line " + std::to_string(s.line) + ": " + s.source;
    switch (s.verb) {
      // Each action copies its step, because the vector passed in can go away before the runner
      // plays it.
      case Verb::Move: runner.Do(name, [s] { MouseMove(s.x, s.y); }); break;
      case Verb::Down: runner.Do(name, [s] { MouseDown(s.button); }); break;
      case Verb::Up: runner.Do(name, [s] { MouseUp(s.button); }); break;
      case Verb::Click: runner.Do(name, [s] { Click(s.x, s.y, s.button); }); break;
      case Verb::Wheel: runner.Do(name, [s] { Wheel(s.amount * WHEEL_DELTA); }); break;
      case Verb::Key:
        runner.Do(name, [s] {
          KeyDown(s.key);
          KeyUp(s.key);
        });
        break;
      case Verb::KeyDown: runner.Do(name, [s] { KeyDown(s.key); }); break;
      case Verb::KeyUp: runner.Do(name, [s] { KeyUp(s.key); }); break;
      // The text is converted to UTF-16 once, when the step is queued.
      case Verb::Type: runner.Do(name, [text = FromUtf8(s.text)] { TypeText(text); }); break;
      case Verb::WaitWindow:
        runner.WaitUntil(name, [title = FromUtf8(s.text)] { return ScriptWindowShown(title); }, s.limitMs);
        break;
      case Verb::WaitGone:
        runner.WaitUntil(name, [title = FromUtf8(s.text)] { return !ScriptWindowShown(title); }, s.limitMs);
        break;
      case Verb::WaitPixel:
        runner.WaitUntil(name, [s] { return ScreenPixel(s.x, s.y) == s.rgb; }, s.limitMs);
        break;
      case Verb::CheckPixel:
        // A mismatch is recorded and the script goes on. The runner is captured by reference, so
        // it must outlive its steps.
        runner.Do(name, [&runner, s, name] {
          std::uint32_t seen = ScreenPixel(s.x, s.y);
          if (seen != s.rgb) runner.Fail("check failed: " + name + " (the screen shows " + ScriptHex(seen) + ")");
        });
        break;
      // The dump is written as dumpFolder/NAME.bmp.
      case Verb::Dump: runner.Dump(name, dumpFolder + "/" + s.text + ".bmp"); break;
    }
  }
}

void StartStepScriptFromEnvironment() {
  const char* path = std::getenv("ZURERER_TEST_SCRIPT");
  // An unset or empty path, or a run already started, does nothing.
  if (!path || !*path || TheScriptRun()) return;
  if (!OnVirtualDesktop()) {
    std::fprintf(stderr, "ZURERER_TEST_SCRIPT is played only on the virtual desktop (ZURERER_BACKEND=headless)\n");
    return;
  }
  std::string bytes;
  std::FILE* file = std::fopen(path, "rb");
  bool read = file != nullptr;
  // The file is read in chunks until a short read; ferror then tells a read error from the end of
  // the file.
  for (char chunk[4096]; read;) {
    std::size_t n = std::fread(chunk, 1, sizeof(chunk), file);
    bytes.append(chunk, n);
    if (n < sizeof(chunk)) {
      read = !std::ferror(file);
      break;
    }
  }
  if (file) std::fclose(file);
  if (!read) {
    std::fprintf(stderr, "cannot read the test script \"%s\"\n", path);
    // Exit code 2 marks a script that could not be read or parsed, apart from the 0 or 1 of a
    // finished run.
    std::exit(2);
  }
  ParsedStepScript script = ParseStepScript(bytes);
  if (!script.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", path, script.error.c_str());
    std::exit(2);
  }
  // The program switches to a fake clock unless one is already in use.
  if (!Clock::IsFake()) Clock::UseFakeClock(SYSTEMTIME{2026, 1, 1, 1, 9, 0, 0, 0});
  const char* tmp = std::getenv("TMPDIR");
  TheScriptRun() = new ScriptRun;
  ScriptRun& run = *TheScriptRun();
  // Dumps go to TMPDIR, or to /tmp when it is unset or empty.
  AppendScriptSteps(run.runner, script.steps, tmp && *tmp ? tmp : "/tmp");
  // Registered before Start, so an exit during the run is still reported.
  std::atexit(ScriptAtExit);
  // The runner calls ScriptEnd when the last step is done.
  run.runner.Start([&run] { ScriptEnd(run); });
}

}  // namespace zurerer::window::testing

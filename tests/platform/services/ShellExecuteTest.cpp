/*
 * Checks how ShellExecuteW turns an open request into a single program invocation, first against
 * the recorded spawns and then against an xdg-open script found on PATH. A result above 32 means
 * success; other verbs and empty targets return the SE_ERR codes. Each target reaches the opener
 * as one argument-vector entry, and relative names are joined to the folder or the working
 * directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/services/Shell.h"
#include "platform/services/ServicesTesting.h"
#include "tests/harness/TestEnvironment.h"

namespace {
using zurerer::services::testing::ClearSpawnedPrograms;
using zurerer::services::testing::SpawnedPrograms;
using Argv = std::vector<std::string>;
}  // namespace

TEST(ShellExecute, OpensTargetsWithArgumentVector) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::string here = cwd;
  // A relative target is joined to folder, or to the current directory when folder is null, so a
  // name starting with '-' becomes a path and is not taken as an option. URLs and mailto targets
  // pass unchanged, and a folder ending in '/' gets no second slash.
  struct Case {
    const char16_t* file;
    const char16_t* folder;
    Argv argv;
  } cases[] = {
      {u"/home/a b/Lecture notes.pdf", nullptr, {"xdg-open", "/home/a b/Lecture notes.pdf"}},
      {u"-rf x", nullptr, {"xdg-open", here + "/-rf x"}},
      {u"-x.txt", u"/data/slides", {"xdg-open", "/data/slides/-x.txt"}},
      {u"https://example.org/a?b=c d", nullptr, {"xdg-open", "https://example.org/a?b=c d"}},
      {u"mailto:someone@example.org", nullptr, {"xdg-open", "mailto:someone@example.org"}},
      {u"notes; rm -rf ~", u"/tmp/", {"xdg-open", "/tmp/notes; rm -rf ~"}},
  };
  // Each case clears the record, so exactly one spawn is expected from it.
  for (const Case& c : cases) {
    ClearSpawnedPrograms();
    HINSTANCE r = ShellExecuteW(nullptr, u"open", c.file, nullptr, c.folder, 5);
    EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
    ASSERT_EQ(SpawnedPrograms().size(), 1u);
    EXPECT_EQ(SpawnedPrograms()[0], c.argv);
  }
}

TEST(ShellExecute, RefusesOtherVerbsAndEmptyTargets) {
  ClearSpawnedPrograms();
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"print", u"/a.txt", nullptr, nullptr, 5)),
            SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", u"", nullptr, nullptr, 5)), SE_ERR_FNF);
  // A null verb is taken as open.
  EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"/a.txt", nullptr, nullptr, 5)), 32);
  // Only the null-verb call spawned anything.
  EXPECT_EQ(SpawnedPrograms(), std::vector<Argv>({{"xdg-open", "/a.txt"}}));
}

// The real opener: a stand-in "xdg-open" early on PATH writes the arguments it was given, one per
// NUL-terminated record, so the exact vector can be compared.
TEST(ShellExecute, RealOpenerGetsExactArgumentVector) {
  std::string bin = zurerer::test::TestRoot() + "/bin";
  std::string log = zurerer::test::TestRoot() + "/opener.log";
  ASSERT_EQ(system(("mkdir -p '" + bin + "'").c_str()), 0);
  {
    std::ofstream script(bin + "/xdg-open");
    // The script logs $0 and each argument, each one ending in NUL, into a temporary file and then
    // renames it, so the poller never reads a half-written log.
    script << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done > \"$OPENER_LOG.tmp\"\n"
              "mv \"$OPENER_LOG.tmp\" \"$OPENER_LOG\"\n";
  }
  ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
  // Prepending bin puts this script ahead of any other xdg-open.
  setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
  setenv("OPENER_LOG", log.c_str(), 1);
  zurerer::services::testing::UseRealServices(true);

  auto runOpener = [&](const char16_t* file, const char16_t* folder) {
    // Removes the previous run's log, so the poll below waits for this run's output.
    unlink(log.c_str());
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", file, nullptr, folder, 5)), 32);
    std::string bytes;
    // Polls for up to 500 waits of 10 ms until the log appears with content.
    for (int i = 0; i < 500 && bytes.empty(); ++i) {
      usleep(10000);
      std::ifstream in(log, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    Argv args;
    // Each record ends in NUL, so splitting at every NUL rebuilds the argument vector exactly.
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t end = bytes.find('\0', at);
      args.push_back(bytes.substr(at, end - at));
      at = end + 1;
    }
    return args;
  };
  EXPECT_EQ(runOpener(u"/srv/my lectures/week 1.trv", nullptr),
            (Argv{bin + "/xdg-open", "/srv/my lectures/week 1.trv"}));
  // The $(...) text arrives literally inside one argument, joined to the folder.
  EXPECT_EQ(runOpener(u"-n $(touch x).pdf", u"/srv/docs"), (Argv{bin + "/xdg-open", "/srv/docs/-n $(touch x).pdf"}));
  zurerer::services::testing::UseRealServices(false);
}

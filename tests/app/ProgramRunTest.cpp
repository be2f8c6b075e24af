// The program as a process on the virtual desktop: it opens the default lecture, shows its panel,
// and when the panel is closed it saves the named lecture and writes the options file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/OBackShape.h"
#include "tests/app/LectureTestSupport.h"
#include "tests/e2e/ChildProcess.h"

using apptest::Bytes;

namespace {

// Closing the panel ends the program, so the script's last wait is still pending when it ends: the
// script then reports exactly that, and the process exits with 1 after its own exit road ran.
const char kCloseThePanel[] =
    "wait-window \"Zurerer\"\n"
    "click 120 80\n"
    "keydown Alt\n"
    "key F4\n"
    "wait-gone \"Zurerer\"\n";
const char kEndedByThePanel[] = "the program ended before its test script did\n";

struct ProgramEnd {
  bool ended = false;
  std::string ending;
  std::string output;
};

ProgramEnd RunProgram(const std::string& home, const std::string& script, const std::vector<std::string>& arguments = {}) {
  const std::string scriptPath = home + "/run.steps";
  apptest::WriteFileBytes(scriptPath, Bytes(script.begin(), script.end()));
  std::vector<std::string> argv = {ZURERER_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  e2e::ChildProcess child;
  std::string error;
  ProgramEnd run;
  if (!child.Start(argv, {"ZURERER_HOME=" + home, "ZURERER_TEST_SCRIPT=" + scriptPath, "ZURERER_BACKEND=headless"},
                   error)) {
    run.ending = error;
    return run;
  }
  run.ended = child.Wait(120000);
  if (!run.ended) child.Kill();
  run.ending = child.Ending();
  run.output = child.Output();
  return run;
}

}  // namespace

TEST(ProgramRun, DefaultLectureIsOpenedAndSavedAgainAndTheOptionsAreWrittenAtExit) {
  const std::string home = apptest::FreshFolder("program-default-lecture");
  auto lecture = apptest::FullLecture();
  apptest::SavedBytes(*lecture, home + "/Default.trv");
  // The drawing view's first update shows the desktop layer for drawing over the screen: it edits,
  // has no background of its own, shows no ports and measures its page in thousandths of an inch.
  auto* desktop = static_cast<CExtDataModel*>(lecture->m_pDataManager->FindPageById(1000));
  const BOOL design = TRUE;
  desktop->SetDesignMode(&design);
  desktop->SetShowPorts(FALSE);
  desktop->SetPageSetupUnits(4);
  desktop->GetBack()->SetBackPicture(OBackShape::kNothing, u"");
  const Bytes saved = apptest::SavedBytes(*lecture, home + "/expected.trv");
  struct stat before {};
  ASSERT_EQ(::stat((home + "/Default.trv").c_str(), &before), 0);
  const ProgramEnd run = RunProgram(home, kCloseThePanel);
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.ending, "exit code 1") << run.output;
  EXPECT_EQ(run.output, kEndedByThePanel);
  // Written again (a new file took its place) with the same bytes.
  struct stat after {};
  ASSERT_EQ(::stat((home + "/Default.trv").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(apptest::ReadFileBytes(home + "/Default.trv"), saved);
  EXPECT_EQ(apptest::ReadFileBytes(home + "/AppOption.data").size(), 281u);
  EXPECT_TRUE(std::filesystem::is_directory(home + "/tempfile"));
}

TEST(ProgramRun, ALectureThatCannotBeOpenedEndsTheStartWithoutWritingAnything) {
  const std::string home = apptest::FreshFolder("program-missing-lecture");
  const ProgramEnd run = RunProgram(home, "", {home + "/missing.trv"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_FALSE(std::filesystem::exists(home + "/AppOption.data"));
  EXPECT_FALSE(std::filesystem::exists(home + "/missing.trv"));
}

// The program as a process on the virtual desktop, ended from its panel's File menu the way a user
// does: the Menu button, the first item ("Exit") by the keyboard. Exit saves the named lecture and
// the options on its way out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/app/LectureTestSupport.h"
#include "tests/e2e/ChildProcess.h"

namespace {

// The panel stands at the screen's top-left corner on a first run, 270 x 454; its Menu button is
// the 16 x 16 button at its bottom-left corner.
const char kExitFromTheMenu[] =
    "wait-window \"Zurerer\"\n"
    "click 10 442\n"
    "key Down\n"
    "key Return\n"
    "wait-gone \"Zurerer\"\n";

TEST(ProgramMenuExit, TheFileMenusExitSavesTheLectureAndTheOptionsAndEndsTheProgram) {
  const std::string home = apptest::FreshFolder("program-menu-exit");
  auto lecture = apptest::FullLecture();
  apptest::SavedBytes(*lecture, home + "/Default.trv");
  struct stat before {};
  ASSERT_EQ(::stat((home + "/Default.trv").c_str(), &before), 0);
  const std::string script = home + "/run.steps";
  apptest::WriteFileBytes(script, apptest::Bytes(kExitFromTheMenu, kExitFromTheMenu + sizeof kExitFromTheMenu - 1));

  e2e::ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Start({ZURERER_PROGRAM},
                          {"ZURERER_HOME=" + home, "ZURERER_TEST_SCRIPT=" + script, "ZURERER_BACKEND=headless"}, error))
      << error;
  const bool ended = child.Wait(120000);
  if (!ended) child.Kill();
  ASSERT_TRUE(ended) << child.Output();
  // The last wait is still pending when the program ends by itself.
  EXPECT_EQ(child.Output(), "the program ended before its test script did\n");
  struct stat after {};
  ASSERT_EQ(::stat((home + "/Default.trv").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the lecture was saved again";
  EXPECT_EQ(apptest::ReadFileBytes(home + "/AppOption.data").size(), 281u);
}

}  // namespace

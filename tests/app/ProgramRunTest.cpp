// The program as a process on the virtual desktop: it opens the default lecture, shows its panel,
// and when the panel is closed it saves the named lecture and writes the options file. A second
// start hands its lecture to the running one and ends; a fatal signal leaves a record in the log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CZurererApp.h"
#include "app/OBackShape.h"
#include "framework/core/CTime.h"
#include "framework/ui/AfxRes.h"
#include "platform/services/SingleInstance.h"
#include "tests/app/LectureTestSupport.h"
#include "tests/e2e/ChildProcess.h"
#include "tools/CDlgControl.h"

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

// The drawing view's first update shows the desktop layer for drawing over the screen: it edits,
// has no background of its own, shows no ports and measures its page in thousandths of an inch. A
// lecture the program opened is saved with those changes.
void ShowTheDesktopLayer(CZurererDoc& lecture) {
  auto* desktop = static_cast<CExtDataModel*>(lecture.m_pDataManager->FindPageById(1000));
  const BOOL design = TRUE;
  desktop->SetDesignMode(&design);
  desktop->SetShowPorts(FALSE);
  desktop->SetPageSetupUnits(4);
  desktop->GetBack()->SetBackPicture(OBackShape::kNothing, u"");
}

// The panel's boards pane lays out the thumbnails of the lecture it shows: every board but the
// desktop layer keeps the rectangle of its cell, which is saved with the board.
void ShowTheBoardsPane(CZurererDoc& lecture) {
  auto* panel = new CDlgControl;  // deletes itself with its window
  ASSERT_TRUE(panel->bCreate());
  panel->m_wndBoards.GetBoardList().SetPageManager(lecture.m_pDataManager);
  panel->DestroyWindow();
}

// Starts the program on the virtual desktop with the real clock and no script: it runs until it is
// told to end.
bool StartProgram(e2e::ChildProcess& child, const std::string& home, const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> argv = {ZURERER_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::string error;
  return child.Start(argv, {"ZURERER_HOME=" + home, "ZURERER_TEST_SCRIPT", "ZURERER_BACKEND=headless"}, error);
}

// Reaches the running program's panel the way a second start does; false when no panel answered
// within the limit (the program is then still starting, or gone). The running program serves one
// connection at a time, so a test lets go of its channel before another start needs it.
bool ReachPanel(zurerer::services::InstanceChannel& channel, e2e::ChildProcess& child) {
  for (int i = 0; i < 600 && child.Running(); ++i) {
    if (channel.Connect() && channel.FindWindow(kFindInstanceMessage, 200)) return true;
    ::usleep(50000);
  }
  return false;
}

// Started, with its panel up.
bool WaitForPanel(e2e::ChildProcess& child) {
  zurerer::services::InstanceChannel channel;
  return ReachPanel(channel, child);
}

// Exit from the panel's menu.
bool ExitFromThePanel(e2e::ChildProcess& child) {
  zurerer::services::InstanceChannel channel;
  return ReachPanel(channel, child) && channel.Send(WM_COMMAND, ID_APP_EXIT, nullptr, nullptr);
}

// The panel's meeting pane puts the meeting's target time on the day the lecture is saved, at the
// hour and minute it had, seconds 0. The expected bytes with the target time the saved file holds,
// when that time has the fixed target's hour and minute and no seconds; unchanged otherwise.
Bytes WithTargetTimeOfTheSave(Bytes expected, const Bytes& saved) {
  const DWORD fixed = apptest::kFixedTargetTime;
  const unsigned char pattern[4] = {static_cast<unsigned char>(fixed), static_cast<unsigned char>(fixed >> 8),
                                    static_cast<unsigned char>(fixed >> 16), static_cast<unsigned char>(fixed >> 24)};
  const auto at = std::search(expected.begin(), expected.end(), std::begin(pattern), std::end(pattern));
  if (at == expected.end() || std::search(at + 1, expected.end(), std::begin(pattern), std::end(pattern)) != expected.end())
    return expected;
  const auto offset = static_cast<std::size_t>(at - expected.begin());
  if (saved.size() != expected.size()) return expected;
  DWORD target = 0;
  for (int i = 3; i >= 0; --i) target = (target << 8) | saved[offset + static_cast<std::size_t>(i)];
  const CTime before(static_cast<LONGLONG>(fixed));
  const CTime after(static_cast<LONGLONG>(target));
  if (after.GetHour() != before.GetHour() || after.GetMinute() != before.GetMinute() || after.GetSecond() != 0)
    return expected;
  std::copy(saved.begin() + static_cast<long>(offset), saved.begin() + static_cast<long>(offset) + 4, at);
  return expected;
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(ProgramRun, DefaultLectureIsOpenedAndSavedAgainAndTheOptionsAreWrittenAtExit) {
  const std::string home = apptest::FreshFolder("program-default-lecture");
  auto lecture = apptest::FullLecture();
  apptest::SavedBytes(*lecture, home + "/Default.trv");
  ShowTheDesktopLayer(*lecture);
  ShowTheBoardsPane(*lecture);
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
  const Bytes written = apptest::ReadFileBytes(home + "/Default.trv");
  EXPECT_EQ(written, WithTargetTimeOfTheSave(saved, written));
  EXPECT_EQ(apptest::ReadFileBytes(home + "/AppOption.data").size(), 281u);
  EXPECT_TRUE(std::filesystem::is_directory(home + "/tempfile"));
}

TEST(ProgramRun, ALockFileOfAnotherUserDoesNotKeepTheProgramFromStarting) {
  const std::string home = apptest::FreshFolder("program-foreign-lock");
  const std::string runtime = home + "/runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const std::string lock = runtime + "/zurerer-Zurerer-7C1B4E90-3A2D-4F6B-9E85-D0C4A1B2F3E6.lock";
  apptest::WriteFileBytes(lock, {});
  if (::chown(lock.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give the lock file to another user";
  apptest::WriteFileBytes(home + "/Default.trv", {});  // a named lecture: closing saves it without a question
  const std::string scriptPath = home + "/run.steps";
  apptest::WriteFileBytes(scriptPath, Bytes(kCloseThePanel, kCloseThePanel + sizeof kCloseThePanel - 1));
  e2e::ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Start({ZURERER_PROGRAM}, {"ZURERER_HOME=" + home, "ZURERER_TEST_SCRIPT=" + scriptPath,
                                              "ZURERER_BACKEND=headless", "XDG_RUNTIME_DIR=" + runtime},
                          error))
      << error;
  ASSERT_TRUE(child.Wait(120000)) << child.Output();
  EXPECT_EQ(child.Ending(), "exit code 1") << child.Output();
  EXPECT_EQ(child.Output(), kEndedByThePanel);
  EXPECT_EQ(apptest::ReadFileBytes(home + "/AppOption.data").size(), 281u);
}

TEST(ProgramRun, ALectureThatCannotBeOpenedEndsTheStartWithoutWritingAnything) {
  const std::string home = apptest::FreshFolder("program-missing-lecture");
  const ProgramEnd run = RunProgram(home, "", {home + "/missing.trv"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_FALSE(std::filesystem::exists(home + "/AppOption.data"));
  EXPECT_FALSE(std::filesystem::exists(home + "/missing.trv"));
}

TEST(ProgramRun, ASecondStartHandsItsLectureToTheRunningOneAndEndsWithoutWritingAnything) {
  const std::string home = apptest::FreshFolder("program-second-start");
  auto first = apptest::FullLecture();
  apptest::SavedBytes(*first, home + "/Default.trv");
  auto second = apptest::NewLecture();
  apptest::SavedBytes(*second, home + "/second.trv");
  ShowTheDesktopLayer(*second);
  ShowTheBoardsPane(*second);
  const Bytes secondBytes = apptest::SavedBytes(*second, home + "/second-expected.trv");
  const ino_t defaultBefore = Inode(home + "/Default.trv");
  const ino_t secondBefore = Inode(home + "/second.trv");

  e2e::ChildProcess running;
  ASSERT_TRUE(StartProgram(running, home));
  ASSERT_TRUE(WaitForPanel(running)) << running.Output();

  // The second start runs in another folder and names the lecture relative to it.
  e2e::ChildProcess secondStart;
  std::string error;
  ASSERT_TRUE(secondStart.Start({"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" second.trv", "sh", home, ZURERER_PROGRAM},
                                {"ZURERER_HOME=" + home, "ZURERER_TEST_SCRIPT", "ZURERER_BACKEND=headless"}, error))
      << error;
  ASSERT_TRUE(secondStart.Wait(20000)) << secondStart.Output();
  EXPECT_EQ(secondStart.Ending(), "exit code 0") << secondStart.Output();
  EXPECT_FALSE(std::filesystem::exists(home + "/AppOption.data"));

  // The running program saved its named lecture before it opened the handed-over one, which is the
  // lecture it saves at its exit. It takes the hand-over up after answering, so the exit waits
  // until that save is done: sent before it, the exit would be served first.
  for (int i = 0; i < 400 && Inode(home + "/Default.trv") == defaultBefore; ++i) ::usleep(50000);
  ASSERT_TRUE(ExitFromThePanel(running)) << running.Ending() << running.Output();
  ASSERT_TRUE(running.Wait(20000)) << running.Output();
  EXPECT_EQ(running.Ending(), "exit code 0") << running.Output();
  EXPECT_NE(Inode(home + "/Default.trv"), defaultBefore);
  EXPECT_NE(Inode(home + "/second.trv"), secondBefore);
  const Bytes written = apptest::ReadFileBytes(home + "/second.trv");
  EXPECT_EQ(written, WithTargetTimeOfTheSave(secondBytes, written));
  EXPECT_EQ(apptest::ReadFileBytes(home + "/AppOption.data").size(), 281u);
}

TEST(ProgramRun, ASecondStartWithoutALectureLeavesTheRunningLectureOpen) {
  const std::string home = apptest::FreshFolder("program-second-start-plain");
  auto first = apptest::FullLecture();
  apptest::SavedBytes(*first, home + "/Default.trv");
  ShowTheDesktopLayer(*first);
  ShowTheBoardsPane(*first);
  const Bytes firstBytes = apptest::SavedBytes(*first, home + "/expected.trv");
  const ino_t defaultBefore = Inode(home + "/Default.trv");

  e2e::ChildProcess running;
  ASSERT_TRUE(StartProgram(running, home));
  ASSERT_TRUE(WaitForPanel(running)) << running.Output();
  e2e::ChildProcess secondStart;
  ASSERT_TRUE(StartProgram(secondStart, home));
  ASSERT_TRUE(secondStart.Wait(20000)) << secondStart.Output();
  EXPECT_EQ(secondStart.Ending(), "exit code 0") << secondStart.Output();
  // Nothing was saved for the second start.
  EXPECT_EQ(Inode(home + "/Default.trv"), defaultBefore);
  EXPECT_FALSE(std::filesystem::exists(home + "/AppOption.data"));

  ASSERT_TRUE(ExitFromThePanel(running));
  ASSERT_TRUE(running.Wait(20000)) << running.Output();
  const Bytes written = apptest::ReadFileBytes(home + "/Default.trv");
  EXPECT_EQ(written, WithTargetTimeOfTheSave(firstBytes, written));
}

TEST(ProgramRun, AFatalSignalWritesTheExceptionRecordIntoTheDaysLog) {
  const std::string home = apptest::FreshFolder("program-fatal-signal");
  e2e::ChildProcess running;
  ASSERT_TRUE(StartProgram(running, home));
  ASSERT_TRUE(WaitForPanel(running)) << running.Output();
  ASSERT_EQ(::kill(running.Pid(), SIGSEGV), 0);
  ASSERT_TRUE(running.Wait(20000));
  EXPECT_EQ(running.Ending(), "killed by signal 11");

  std::vector<std::string> logs;
  for (const auto& entry : std::filesystem::directory_iterator(home + "/Log")) logs.push_back(entry.path().string());
  ASSERT_EQ(logs.size(), 1u);
  const std::string name = std::filesystem::path(logs[0]).filename().string();
  EXPECT_EQ(name.size(), std::string("Zurerer_YYYY-MM-DD.log").size());
  EXPECT_EQ(name.rfind("Zurerer_", 0), 0u) << name;
  const Bytes bytes = apptest::ReadFileBytes(logs[0]);
  const std::string text(bytes.begin(), bytes.end());
  // A signal sent by another process has no faulting address.
  const std::string record =
      " [Exception]=Zurerer Win32 Unhandle Exceptio, Error Code: c0000005/EXCEPTION_ACCESS_VIOLATION; Address: 0;\r\n";
  ASSERT_GE(text.size(), record.size() + 8);
  EXPECT_EQ(text.substr(text.size() - record.size()), record) << text;
  const std::string time = text.substr(text.size() - record.size() - 8, 8);
  EXPECT_TRUE(std::isdigit(time[0]) && std::isdigit(time[1]) && time[2] == ':' && time[5] == ':') << time;
}

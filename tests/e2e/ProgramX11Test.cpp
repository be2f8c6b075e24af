// The `zurerer` program on a real X server: it shows its panel while another program has the
// keyboard, a second start brings that panel back, and Exit ends it cleanly with its lecture saved
// and its options written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CZurererApp.h"
#include "framework/ui/AfxRes.h"
#include "platform/services/SingleInstance.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"

namespace {

bool ReachRunningPanel(zurerer::services::InstanceChannel& channel) {
  return channel.Connect() && channel.FindWindow(kFindInstanceMessage, 200);
}

}  // namespace

TEST(ProgramX11, ShowsItsPanelAndExitsFromItsMenuWritingItsOptions) {
  e2e::Session& s = e2e::TheSession();
  ASSERT_TRUE(s.up) << s.error;
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "program-x11";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  // The default lecture, empty: it opens with the boards of a new lecture and keeps its name.
  std::ofstream(home / "Default.trv").close();
  // Another program holds the keyboard.
  s.client.ShowOtherWindow(600, 500, 200, 100, 0x3060A0);

  e2e::ChildProcess program;
  std::string error;
  ASSERT_TRUE(program.Start({ZURERER_PROGRAM}, {"ZURERER_HOME=" + home.string(), "ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"},
                            error))
      << error;
  ASSERT_TRUE(e2e::PumpUntil([&] { return !s.client.ShownWindowsTitled("Zurerer").empty() || !program.Running(); },
                             30000))
      << program.Output();
  ASSERT_TRUE(program.Running()) << program.Ending() << program.Output();
  // One panel: while it settles (docking, its rounded shape) the server may briefly show none.
  const auto onePanel = [&] { return s.client.ShownWindowsTitled("Zurerer").size() == 1u; };
  EXPECT_TRUE(e2e::PumpUntil(onePanel, 5000));

  // The panel shows before the program listens for other starts; the channel is let go again, as the
  // program serves one connection at a time.
  {
    zurerer::services::InstanceChannel listening;
    ASSERT_TRUE(e2e::PumpUntil([&] { return ReachRunningPanel(listening); }, 20000));
  }
  // A second start finds the running program, brings its panel to the front and ends.
  e2e::ChildProcess second;
  ASSERT_TRUE(second.Start({ZURERER_PROGRAM}, {"ZURERER_HOME=" + home.string(), "ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"},
                           error))
      << error;
  ASSERT_TRUE(second.Wait(20000)) << second.Output();
  EXPECT_EQ(second.Ending(), "exit code 0") << second.Output();
  EXPECT_TRUE(e2e::PumpUntil(onePanel, 5000));
  EXPECT_FALSE(std::filesystem::exists(home / "AppOption.data"));

  // Exit, the command of the panel's menu: the named lecture is saved without a question.
  zurerer::services::InstanceChannel channel;
  ASSERT_TRUE(e2e::PumpUntil([&] { return ReachRunningPanel(channel); }, 20000));
  ASSERT_TRUE(channel.Send(WM_COMMAND, ID_APP_EXIT, nullptr, nullptr));
  ASSERT_TRUE(program.Wait(20000)) << program.Output();
  EXPECT_EQ(program.Ending(), "exit code 0") << program.Output();
  EXPECT_TRUE(e2e::PumpUntil([&] { return s.client.ShownWindowsTitled("Zurerer").empty(); }, 5000));
  EXPECT_EQ(std::filesystem::file_size(home / "AppOption.data"), 281u);
  EXPECT_GT(std::filesystem::file_size(home / "Default.trv"), 0u);
  s.client.HideOtherWindow();
}

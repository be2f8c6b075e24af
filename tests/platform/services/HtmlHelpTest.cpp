/*
 * HtmlHelpW serves HH_HELP_CONTEXT by opening "<id>.html" from the help file's folder with
 * xdg-open, and HH_DISPLAY_TOPIC by opening index.html. In every case here it returns nullptr. A
 * missing page or any other command spawns nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/base/WideString.h"
#include "platform/services/HtmlHelp.h"
#include "platform/services/ServicesTesting.h"
#include "tests/harness/TestEnvironment.h"

TEST(HtmlHelp, OpensTheTopicPageBesideTheHelpFile) {
  namespace st = zurerer::services::testing;
  std::string help = zurerer::test::TestRoot() + "/Help";
  ASSERT_EQ(system(("mkdir -p '" + help + "'").c_str()), 0);
  for (const char* page : {"/4011.html", "/index.html"}) std::ofstream(help + page) << "<html></html>";
  std::u16string file = zurerer::FromUtf8(help + "/TRHelp.chm");
  using Argv = std::vector<std::string>;
  struct Case {
    UINT command;
    DWORD_PTR data;
    std::vector<Argv> spawned;
  } cases[] = {
      {HH_HELP_CONTEXT, 4011, {{"xdg-open", help + "/4011.html"}}},
      {HH_DISPLAY_TOPIC, 0, {{"xdg-open", help + "/index.html"}}},
      {HH_HELP_CONTEXT, 4003, {}},  // no such page: nothing happens
      {0x0012, 0, {}},              // a command we do not serve
  };
  for (const Case& c : cases) {
    st::ClearSpawnedPrograms();
    // Spawned programs are recorded rather than run, so each case compares the exact argument
    // lists.
    EXPECT_EQ(HtmlHelpW(nullptr, file.c_str(), c.command, c.data), nullptr);
    EXPECT_EQ(st::SpawnedPrograms(), c.spawned) << c.command << " " << c.data;
  }
}

// The committed seeds of the template fuzz target are templates our compiler makes, and they read
// back whole. With ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/resource/ResourceTemplates.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/platform/resource/RcTestSupport.h"

// Seeds are named seed-1.bin, seed-2.bin and so on, in script order, so reordering or inserting a
// script changes which file each one is compared with. Each script must compile to exactly one
// resource.
TEST(TemplateFuzzCorpus, SeedsAreCompiledTemplatesThatReadBack) {
  const char* scripts[] = {
      "1 MENU\nBEGIN\n POPUP \"&File\"\n BEGIN\n  MENUITEM \"&Open\", 1, CHECKED\n  MENUITEM SEPARATOR\n"
      "  POPUP \"More\"\n  BEGIN\n   MENUITEM \"x\", 2\n  END\n END\n MENUITEM \"&Help\", 3, HELP\nEND\n",
      "1 MENUEX\nBEGIN\n POPUP \"Ed\", 40, 0, 0, 77\n BEGIN\n  MENUITEM \"Cut\", 41, MFT_RADIOCHECK, MFS_CHECKED\n"
      "  MENUITEM SEPARATOR\n END\nEND\n",
      "1 DIALOGEX 0, 0, 180, 60, 9\nSTYLE DS_SETFONT | WS_POPUP\nMENU 3\nCLASS \"C\"\nCAPTION \"T\"\n"
      "FONT 8, \"MS Shell Dlg\", 400, 0, 1\nBEGIN\n LTEXT \"a\", -1, 1, 2, 3, 4\n"
      " CONTROL \"\", 5, \"SysListView32\", 0, 1, 2, 3, 4, 0, 6\n ICON 7, 8, 1, 2\nEND\n",
      "1 DIALOG 0, 0, 50, 20\nFONT 9, \"Tahoma\"\nBEGIN\n EDITTEXT 1, 1, 2, 3, 4\n DEFPUSHBUTTON \"OK\", 1, 5, 6, 7, 8\nEND\n",
  };
  std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_resource_templates/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  int n = 0;
  for (const char* script : scripts) {
    auto result = zurerer::test::CompileText(script);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.resources.size(), 1u);
    const std::vector<std::uint8_t>& seed = result.resources[0].data;
    std::string path = folder + "seed-" + std::to_string(++n) + ".bin";
    // Only the exact value "1" writes. The write happens before the read below, so in that mode
    // the comparison checks the file just written.
    if (write && std::string(write) == "1")
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()),
                                                  static_cast<std::streamsize>(seed.size()));
    std::ifstream in(path, std::ios::binary);
    // A missing seed file reads as empty and fails the comparison.
    std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(seed, committed) << path;
    // Type id 4 is a menu. Any other type is read as a dialog.
    bool menu = result.resources[0].type.id == 4;
    EXPECT_TRUE(menu ? zurerer::ReadMenuTemplate(seed).has_value() : zurerer::ReadDialogTemplate(seed).has_value());
  }
}

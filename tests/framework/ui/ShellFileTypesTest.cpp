/*
 * Checks that RegisterShellFileType writes a desktop entry and a MIME package under XDG_DATA_HOME.
 * The executable path is quoted because of its space, the description is XML-escaped, and the
 * extension becomes a glob. Type ids that are empty, start with a dot, contain a path step or
 * contain a space are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "framework/ui/ShellFileTypes.h"

namespace {

TEST(ShellFileTypes, RegistersMimeTypeAndDesktopEntryInUserFolders) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The test relies on XDG_DATA_HOME already being set; it never sets the variable itself.
  ASSERT_NE(data, nullptr);
  zurerer::ui::ShellFileType type{"Zurerer.Document", "Zurerer <Document>", ".trv", "Zurerer", "/opt/z r/zurerer"};
  ASSERT_TRUE(zurerer::ui::RegisterShellFileType(type));
  // The entry's file name is the type id plus ".desktop".
  std::ifstream entry(std::string(data) + "/applications/Zurerer.Document.desktop");
  std::string text((std::istreambuf_iterator<char>(entry)), {});
  EXPECT_EQ(text,
            "[Desktop Entry]\nType=Application\nName=Zurerer\nExec=\"/opt/z r/zurerer\" %f\n"
            "MimeType=application/x-zurerer-document;\nTerminal=false\n");
  std::ifstream mime(std::string(data) + "/mime/packages/Zurerer.Document.xml");
  std::string xml((std::istreambuf_iterator<char>(mime)), {});
  EXPECT_NE(xml.find("<mime-type type=\"application/x-zurerer-document\">"), std::string::npos);
  EXPECT_NE(xml.find("<comment>Zurerer &lt;Document&gt;</comment>"), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.trv\"/>"), std::string::npos);

  // Each id must make registration fail.
  for (const char* bad : {"../evil", ".hidden", "a b", ""}) {
    type.typeId = bad;
    EXPECT_FALSE(zurerer::ui::RegisterShellFileType(type)) << bad;
  }
}

}  // namespace

/*
 * Tests the freedesktop file-type registration. DesktopExecValue quotes and escapes an executable
 * path for a desktop entry's Exec key, or returns an empty string to refuse it. RegisterFileType
 * writes a shared-mime-info package and a desktop entry under XDG_DATA_HOME, then runs the two
 * database refresh tools, which this test helper records instead of running. A second identical
 * registration changes nothing and runs nothing. Relative paths and paths containing a newline are
 * refused without writing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/services/FileTypeRegistration.h"
#include "platform/services/ServicesTesting.h"
#include "tests/harness/TestEnvironment.h"

namespace {

// Reads a whole file. A missing file gives an empty string.
std::string RegistrationRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Only the executable path varies. The other fields fix the extension, MIME type, comment, file
// base name and display name that the expected outputs use.
zurerer::services::FileTypeRegistration RegistrationFor(const std::u16string& exe) {
  return {u".trv", u"application/x-zurerer-document", u"Zurerer Document", u"zurerer", u"Zurerer", exe};
}

}  // namespace

TEST(FileTypeRegistration, ExecValueQuotesAPathWithReservedCharactersOnly) {
  struct Case {
    std::string path;
    std::string exec;
  } cases[] = {
      {"/opt/zurerer/zurerer", "/opt/zurerer/zurerer %f"},
      {"/home/a b/Zurerer (new)/zurerer", "\"/home/a b/Zurerer (new)/zurerer\" %f"},
      {"/x/$HOME`id`/z", "\"/x/\\\\$HOME\\\\`id\\\\`/z\" %f"},
      {"/x/say \"hi\"/z", "\"/x/say \\\\\"hi\\\\\"/z\" %f"},
      {"/x/back\\slash/z", "\"/x/back\\\\\\\\slash/z\" %f"},
      {"/x/100%/z", "/x/100%%/z %f"},
      {"/x/line\nbreak/z", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(zurerer::services::DesktopExecValue(c.path), c.exec) << c.path;
}

TEST(FileTypeRegistration, WritesMimePackageAndDesktopEntryOnce) {
  namespace st = zurerer::services::testing;
  std::string data = zurerer::test::TestRoot() + "/registration-data";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  st::ClearSpawnedPrograms();
  ASSERT_TRUE(zurerer::services::RegisterFileType(RegistrationFor(u"/opt/my apps/zurerer")));
  EXPECT_EQ(RegistrationRead(data + "/mime/packages/zurerer.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-zurerer-document\">\n"
            "    <comment>Zurerer Document</comment>\n"
            "    <glob pattern=\"*.trv\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
  EXPECT_EQ(RegistrationRead(data + "/applications/zurerer.desktop"),
            "[Desktop Entry]\nType=Application\nName=Zurerer\nExec=\"/opt/my apps/zurerer\" %f\n"
            "MimeType=application/x-zurerer-document;\nTerminal=false\n");
  using Argv = std::vector<std::string>;
  // Both refresh tools run, in this order, each given the folder it indexes.
  EXPECT_EQ(st::SpawnedPrograms(), (std::vector<Argv>{{"update-mime-database", data + "/mime"},
                                                      {"update-desktop-database", data + "/applications"}}));
  st::ClearSpawnedPrograms();
  ASSERT_TRUE(zurerer::services::RegisterFileType(RegistrationFor(u"/opt/my apps/zurerer")));
  EXPECT_TRUE(st::SpawnedPrograms().empty());  // nothing changed, nothing refreshed
  EXPECT_FALSE(zurerer::services::RegisterFileType(RegistrationFor(u"relative/zurerer")));
  EXPECT_FALSE(zurerer::services::RegisterFileType(RegistrationFor(u"/opt/a\nExec=evil/zurerer")));
  // The refused newline path leaves the earlier desktop entry untouched.
  EXPECT_EQ(RegistrationRead(data + "/applications/zurerer.desktop").find("evil"), std::string::npos);
}

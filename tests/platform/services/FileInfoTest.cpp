/*
 * Checks SHGetFileInfoW against a private MIME database set through XDG_DATA_DIRS, using real
 * files, a folder and symlinks created under the test root. Type names come from MIME comments, or
 * fall back to "<EXT> File", "File" or "Folder". Icon indexes are checked, as is the rule that
 * every small-icon request returns the same process-wide image list while the large request
 * returns another. The last part compares pixels to show that the link overlay touches only the
 * bottom-left corner.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/base/WideString.h"
#include "platform/services/Shell.h"
#include "platform/services/SystemImageList.h"
#include "tests/harness/TestEnvironment.h"

namespace {

// A MIME database of our own: two types, one with an entity in its comment.
void FileInfoMimeDatabase(const std::string& root) {
  // In globs2 each line is weight:type:pattern. *.txt appears twice, and the expected type name
  // below shows the weight-50 text/plain winning over weight 10. The unlabeled comment is chosen
  // over the German one, and &amp; is decoded.
  ASSERT_EQ(system(("mkdir -p '" + root + "/mime/application' '" + root + "/mime/text'").c_str()), 0);
  std::ofstream(root + "/mime/globs2") << "# globs\n50:application/pdf:*.pdf\n"
                                           "50:text/plain:*.txt\n10:text/x-other:*.txt\n";
  std::ofstream(root + "/mime/application/pdf.xml")
      << "<?xml version=\"1.0\"?>\n<mime-type type=\"application/pdf\">\n"
         "  <comment>PDF document</comment>\n  <comment xml:lang=\"de\">PDF-Dokument</comment>\n</mime-type>\n";
  std::ofstream(root + "/mime/text/plain.xml")
      << "<mime-type type=\"text/plain\"><comment>plain &amp; simple text</comment></mime-type>\n";
}

}  // namespace

TEST(FileInfo, DisplayNamesTypeNamesAndIcons) {
  std::string root = zurerer::test::TestRoot() + "/fileinfo";
  FileInfoMimeDatabase(root + "/share");
  // Must be set before the first lookup, since the database is read from these folders.
  setenv("XDG_DATA_DIRS", (root + "/share").c_str(), 1);
  ASSERT_EQ(system(("mkdir -p '" + root + "/My Folder'").c_str()), 0);
  for (const char* f : {"/Report.PDF", "/notes.txt", "/week 1.trv", "/README"}) std::ofstream(root + f) << "x";
  ASSERT_EQ(symlink((root + "/notes.txt").c_str(), (root + "/link to notes").c_str()), 0);
  ASSERT_EQ(symlink((root + "/My Folder").c_str(), (root + "/folder link").c_str()), 0);

  struct Case {
    const char* name;
    const char16_t* type;
    int icon;
  } cases[] = {
      {"Report.PDF", u"PDF document", zurerer::services::kSystemIconFile},
      {"notes.txt", u"plain & simple text", zurerer::services::kSystemIconFile},
      {"week 1.trv", u"TRV File", zurerer::services::kSystemIconFile},
      {"README", u"File", zurerer::services::kSystemIconFile},
      {"My Folder", u"Folder", zurerer::services::kSystemIconFolder},
      {"link to notes", u"File", zurerer::services::kSystemIconFileLink},
      {"folder link", u"Folder", zurerer::services::kSystemIconFolderLink},
  };
  HIMAGELIST small = nullptr;
  for (const Case& c : cases) {
    std::u16string path = zurerer::FromUtf8(root + "/" + c.name);
    SHFILEINFOW info{};
    ASSERT_NE(SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME | SHGFI_TYPENAME), 0u) << c.name;
    EXPECT_EQ(std::u16string(info.szDisplayName), zurerer::FromUtf8(c.name));
    EXPECT_EQ(std::u16string(info.szTypeName), c.type) << c.name;
    DWORD_PTR list =
        SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY);
    ASSERT_NE(list, 0u);
    // The first returned list is remembered, and every later small-icon call must return that same
    // handle.
    if (!small) small = reinterpret_cast<HIMAGELIST>(list);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(list), small);  // one list for the whole process
    EXPECT_EQ(info.iIcon, c.icon) << c.name;
  }
  SHFILEINFOW info{};
  // A missing file fails unless SHGFI_USEFILEATTRIBUTES is given. With that flag only the name is
  // used, and the call returns 1.
  EXPECT_EQ(SHGetFileInfoW(zurerer::FromUtf8(root + "/missing.txt").c_str(), 0, &info, sizeof info, SHGFI_TYPENAME),
            0u);
  EXPECT_EQ(SHGetFileInfoW(u"x.txt", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME), 1u);
  EXPECT_EQ(std::u16string(info.szTypeName), u"plain & simple text");
  // Without SHGFI_SMALLICON the call returns a different list.
  DWORD_PTR large = SHGetFileInfoW(zurerer::FromUtf8(root).c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX);
  EXPECT_NE(reinterpret_cast<HIMAGELIST>(large), small);

  // The link overlay changes the bottom-left corner only.
  int size = 0;
  std::vector<std::uint32_t> plain, linked;
  ASSERT_TRUE(zurerer::services::SystemImageListImage(small, zurerer::services::kSystemIconFile, &size, &plain));
  ASSERT_TRUE(zurerer::services::SystemImageListImage(small, zurerer::services::kSystemIconFileLink, &size, &linked));
  EXPECT_EQ(size, 16);
  // Outside the region x < 7 and y >= 9 the plain and linked icons must match pixel for pixel, so
  // the overlay stays within a 7x7 corner of the 16x16 image.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x >= 7 || y < 9) EXPECT_EQ(plain[y * 16 + x], linked[y * 16 + x]) << x << "," << y;
  EXPECT_EQ(plain[0], 0u);                 // transparent corner
  EXPECT_EQ(plain[8 * 16 + 8], 0xFFFFFFFFu);  // paper
  EXPECT_EQ(linked[11 * 16 + 4], 0xFF0050C0u);  // the arrow
  // Index 4 is past the images in the list, so the read fails.
  EXPECT_FALSE(zurerer::services::SystemImageListImage(small, 4, &size, &plain));
}

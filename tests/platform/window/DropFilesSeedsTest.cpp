// The committed seeds of the file-drop fuzz target are the blocks our drop writer makes today;
// with ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/window/DropTarget.h"
#include "platform/window/WindowConstants.h"
#include "tests/harness/TestEnvironment.h"

// For each seed, builds the CF_HDROP block with DropData::FromFiles and compares it byte for byte
// with the committed file. When ZURERER_WRITE_CORPUS is exactly "1", the file is rewritten first,
// so the comparison then checks what was just written. The seeds cover zero files, one file, a
// non-ASCII name and a 300-character name.
TEST(DropFilesSeeds, CommittedSeedsMatchTheWriter) {
  using zurerer::window::DropData;
  const std::vector<std::pair<std::string, std::vector<std::u16string>>> seeds = {
      {"none.bin", {}},
      {"one.bin", {u"/home/lecturer/a.trv"}},
      {"two.bin", {u"/tmp/music/b.mp3", u"/tmp/\u6587\u4ef6.wav"}},
      {"long.bin", {u"/tmp/" + std::u16string(300, u'y') + u".trv"}},
  };
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_drop_files/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  for (const auto& [name, files] : seeds) {
    DropData data = DropData::FromFiles(files);
    // The block is dereferenced without a check, on the rule that FromFiles always supplies
    // CF_HDROP.
    const std::vector<BYTE>& bytes = *data.Get(CF_HDROP);
    const std::string path = folder + name;
    if (write && std::string(write) == "1")
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(path, std::ios::binary);
    // A missing seed file reads as an empty vector, so it fails the comparison with the seed's
    // name instead of stopping the test.
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
  }
}

TEST(DropFilesSeeds, BlockLayoutIsTheShellOne) {
  auto data = zurerer::window::DropData::FromFiles({u"ab", u"c"});
  const std::vector<BYTE>& b = *data.Get(CF_HDROP);
  // DROPFILES {pFiles 20, pt 0,0, fNC 0, fWide 1}, then "ab\0c\0\0" in UTF-16LE.
  std::vector<BYTE> expected = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                'a', 0, 'b', 0, 0, 0, 'c', 0, 0, 0, 0, 0};
  // The header is 20 bytes and pFiles points just past it. The names "ab" and "c" each end in a
  // NUL, and one more NUL ends the list: six UTF-16 units, or 12 bytes, for 32 in all.
  EXPECT_EQ(b, expected);
}

// The committed seeds of the board-archive fuzz target are what the seed writer makes today; with
// ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/BoardArchiveFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

TEST(BoardArchiveSeeds, CommittedSeedsMatchTheWriter) {
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_board_archive/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  for (const auto& [name, bytes] : MakeBoardArchiveSeeds()) {
    const std::string path = folder + name;
    if (write != nullptr && std::string(write) == "1")
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
    LoadBoardArchiveFuzzInput(bytes.data(), bytes.size());
  }
}

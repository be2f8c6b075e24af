#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/fuzz/ArchiveFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

// The committed seeds of the archive fuzz target are what our writer makes, and they load whole.
// With ZURERER_WRITE_CORPUS=1 the test writes them instead.
TEST(ArchiveFuzzCorpus, SeedsAreMadeByOurWriterAndLoadCleanly) {
  RegisterArchiveFuzzClasses();
  std::vector<std::vector<BYTE>> seeds = MakeArchiveFuzzSeeds();
  std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_archive/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::string path = folder + "seed-" + std::to_string(i + 1) + ".bin";
    if (write && std::string(write) == "1") {
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(seeds[i].data()),
                                                  static_cast<std::streamsize>(seeds[i].size()));
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(seeds[i], committed) << path;
    EXPECT_GT(LoadArchiveFuzzInput(seeds[i].data(), seeds[i].size()), 0);
    EXPECT_TRUE(CFuzzNode::LiveNodes().empty());
  }
  // Every cut of a seed loads what it can and frees the rest.
  for (std::size_t n = 0; n < seeds[0].size(); ++n) {
    LoadArchiveFuzzInput(seeds[0].data(), n);
    ASSERT_TRUE(CFuzzNode::LiveNodes().empty()) << n;
  }
}

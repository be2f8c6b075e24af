// The paste-block fuzz target's committed seeds are what its writer makes, and each reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/fuzz/PasteBlockFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

TEST(PasteBlockSeeds, CommittedSeedsMatchTheWriter) {
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_paste_block/";
  // When this is set to "1", each seed file is first rewritten from the writer, so the comparison
  // below passes by construction.
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  // counts[i] is the number of shapes read from the i-th seed, so the writer must yield its seeds
  // in this order with 0, 1 and 3 shapes.
  const std::size_t counts[] = {0, 1, 3};
  std::size_t i = 0;
  for (const auto& [name, bytes] : MakePasteBlockSeeds()) {
    const std::string path = folder + name;
    if (write != nullptr && std::string(write) == "1")
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
    std::vector<BYTE> copy = bytes;
    // Reads from a copy of the bytes; empty bytes give a null buffer of size zero.
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CFOCompList shapes;
    EXPECT_TRUE(FOReadShapeBlock(&file, shapes)) << name;
    EXPECT_EQ(static_cast<std::size_t>(shapes.GetCount()), counts[i++]) << name;
    // Each seed also goes through the fuzz entry point.
    LoadPasteBlockFuzzInput(bytes.data(), bytes.size());
  }
}

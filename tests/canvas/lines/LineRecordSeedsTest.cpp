// The committed seeds of the line-record fuzz target are what the seed writer makes today; with
// ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "canvas/shapes/CFOGlobalData.h"
#include "tests/fuzz/LineRecordFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

TEST(LineRecordSeeds, CommittedSeedsMatchTheWriter) {
  FOSetDefaultProperties(0, 0, 0, 1, 0, 0, 1, 0, TRUE, 0, 0);
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_line_record/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  for (const auto& [name, bytes] : MakeLineRecordSeeds()) {
    const std::string path = folder + name;
    if (write != nullptr && std::string(write) == "1")
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
    LoadLineRecordFuzzInput(bytes.data(), bytes.size());
  }
}

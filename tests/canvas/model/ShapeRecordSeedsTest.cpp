// The committed seeds of the shape-record fuzz target are what the seed writer makes today; with
// ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/fuzz/ShapeRecordFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

TEST(ShapeRecordSeeds, CommittedSeedsMatchTheWriter) {
  FOSetDefaultProperties(0, 0, 0, 0, 0, 0, 0, 0, FALSE, 0, 0);
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_shape_record/";
  for (const auto& [name, bytes] : MakeShapeRecordSeeds()) {
    const std::string path = folder + name;
    if (std::getenv("ZURERER_WRITE_CORPUS") != nullptr && std::string(std::getenv("ZURERER_WRITE_CORPUS")) == "1") {
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
    LoadShapeRecordFuzzInput(bytes.data(), bytes.size());
  }
}

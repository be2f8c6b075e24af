// The committed seeds of the text-record fuzz target are what the seed writer makes today; with
// ZURERER_WRITE_CORPUS=1 the test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/TextRecordFuzzModel.h"
#include "tests/harness/TestEnvironment.h"

TEST(TextRecordSeeds, CommittedSeedsMatchTheWriter) {
  // The defaults set here stay in force while every seed is made and loaded. The matching call
  // after the loop resets them, so later tests in the same process do not inherit them.
  FOSetDefaultProperties(0, 0, 0, 1, 0, 0, 1, 0, TRUE, 0, 0);
  const std::string folder = std::string(zurerer::test::SourceDir()) + "/tests/fuzz/corpus/fuzz_text_records/";
  const char* write = std::getenv("ZURERER_WRITE_CORPUS");
  for (const auto& [name, bytes] : MakeTextRecordSeeds()) {
    const std::string path = folder + name;
    // Only the exact value "1" writes the files. Any other value, or no variable at all, only
    // compares.
    if (write != nullptr && std::string(write) == "1") {
      std::filesystem::create_directories(folder);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // When writing, the file is read back right after it is written, so the comparison also checks
    // the write. A missing file reads as empty and fails for that seed's name.
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << name;
    // Each seed is also fed to the fuzz entry point, so a seed the loader cannot handle fails in
    // the ordinary test run.
    LoadTextRecordFuzzInput(bytes.data(), bytes.size());
  }
  FOSetDefaultProperties(0, 0, 0, 0, 0, 0, 0, 0, FALSE, 0, 0);
}

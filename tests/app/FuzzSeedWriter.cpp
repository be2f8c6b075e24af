// Writes the seed corpora of the lecture and options fuzz targets. Runs only when
// ZURERER_WRITE_FUZZ_CORPUS names the corpus folder (tests/fuzz/corpus); otherwise skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CZurererOption.h"
#include "tests/app/LectureTestSupport.h"

namespace {

// Creates root/target when needed, then writes the bytes as one file named by the seed.
void Seed(const std::string& root, const std::string& target, const std::string& name, const apptest::Bytes& bytes) {
  std::filesystem::create_directories(root + "/" + target);
  apptest::WriteFileBytes(root + "/" + target + "/" + name, bytes);
}

}  // namespace

TEST(ProgramCorpus, WriteSeeds) {
  // Without the variable the test is skipped, so ordinary runs write nothing.
  const char* root = std::getenv("ZURERER_WRITE_FUZZ_CORPUS");
  if (!root) GTEST_SKIP() << "set ZURERER_WRITE_FUZZ_CORPUS to write the seeds";
  // Each lecture is first saved into a scratch folder, and the saved file's bytes become the seed.
  const std::string scratch = apptest::FreshFolder("seeds");
  auto fresh = apptest::NewLecture();
  Seed(root, "fuzz_lecture", "new-lecture", apptest::SavedBytes(*fresh, scratch + "/new.trv"));
  auto full = apptest::FullLecture();
  const apptest::Bytes fullBytes = apptest::SavedBytes(*full, scratch + "/full.trv");
  Seed(root, "fuzz_lecture", "every-record", fullBytes);
  auto many = apptest::LectureOfBoards(6);
  Seed(root, "fuzz_lecture", "six-boards", apptest::SavedBytes(*many, scratch + "/six.trv"));
  // The fresh lecture is saved again with its first byte set to 1 for the version-one seed.
  apptest::Bytes v1 = apptest::SavedBytes(*fresh, scratch + "/v1.trv");
  v1[0] = 1;
  Seed(root, "fuzz_lecture", "version-one", v1);

  CZurererOption options;
  const apptest::Bytes defaults = apptest::StoreBytes([&](CArchive& ar) { options.Serialize(ar); });
  Seed(root, "fuzz_options", "defaults", defaults);
  Seed(root, "fuzz_options", "version-one",
       [&] {
         // The options version-one seed is the default stream with its last 8 bytes dropped and
         // its first byte set to 1.
         apptest::Bytes bytes(defaults.begin(), defaults.end() - 8);
         bytes[0] = 1;
         return bytes;
       }());
  // Every field changed here differs from its default, so this seed exercises stored values the
  // defaults seed leaves out.
  options.m_strPictureFile = u"/home/me/pictures/arrow.bmp";
  options.m_strPointerFile = u"/home/me/pointer.bmp";
  options.GetHotKey(3)->vSet(FALSE, FALSE, TRUE, FALSE, 0x74);
  options.m_nOpacity = 55;
  Seed(root, "fuzz_options", "changed", apptest::StoreBytes([&](CArchive& ar) { options.Serialize(ar); }));
}

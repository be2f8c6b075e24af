// The model pictures the build puts beside the program, as the program reads them: the picture
// tool's stamps and the pointer cursor's pictures, white where they are see-through.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/base/WideString.h"
#include "pictures/CDib.h"

namespace {

constexpr COLORREF kSeeThrough = RGB(255, 255, 255);

std::set<std::string> BmpFilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ModelPictures, TheProgramFolderHoldsTheStampsAndPointersItOffers) {
  const std::filesystem::path model = std::filesystem::path(ZURERER_PROGRAM).parent_path() / "model";
  const struct {
    const char* folder;
    std::set<std::string> names;
    int size;
  } folders[] = {
      {"picture", {"1-tick.bmp", "2-cross.bmp", "3-star.bmp", "4-arrow.bmp", "5-exclamation.bmp", "6-ring.bmp"}, 48},
      {"pointer", {"1-red.bmp", "2-green.bmp", "3-blue.bmp", "4-black.bmp"}, 32},
  };
  for (const auto& f : folders) {
    ASSERT_EQ(BmpFilesIn(model / f.folder), f.names) << f.folder;
    for (const std::string& name : f.names) {
      const std::string path = (model / f.folder / name).string();
      CDib picture;
      ASSERT_TRUE(picture.LoadBmpFile(zurerer::FromUtf8(path).c_str())) << path;
      EXPECT_EQ(picture.GetWidth(), f.size) << path;
      EXPECT_EQ(picture.GetHeight(), f.size) << path;
      const int last = f.size - 1;
      // White around the shape; a pointer's tip is its top-left pixel, the cursor's hot spot.
      EXPECT_EQ(picture.GetPixel(last, last), kSeeThrough) << path;
      EXPECT_EQ(picture.GetPixel(last, 0), kSeeThrough) << path;
      int shape = 0;
      for (int y = 0; y < f.size; ++y) {
        for (int x = 0; x < f.size; ++x) shape += picture.GetPixel(x, y) != kSeeThrough ? 1 : 0;
      }
      EXPECT_GT(shape, f.size * f.size / 16) << path << " draws a shape";
      if (std::string(f.folder) == "pointer") {
        EXPECT_NE(picture.GetPixel(0, 0), kSeeThrough) << path;
      } else {
        EXPECT_EQ(picture.GetPixel(0, 0), kSeeThrough) << path;
      }
    }
  }
}

}  // namespace

// Bitmaps from resources and BMP files, and PNG decoding. The fixtures come from data/make-fixtures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "tests/harness/TestEnvironment.h"

namespace {

// Reads a fixture whole; a missing fixture gives an empty vector.
std::vector<BYTE> FixtureBytes(const char* name) {
  std::ifstream in(std::string(zurerer::test::SourceDir()) + "/tests/platform/resource/data/" + name, std::ios::binary);
  return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), {});
}

// Writes the bytes to a file under the test root and returns its path as a wide string.
std::u16string TempFile(const char* name, const std::vector<BYTE>& bytes) {
  std::string path = zurerer::test::TestRoot() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return zurerer::FromUtf8(path);
}

// The pattern fixture: top row red, green, blue; bottom row white, black, grey.
void ExpectPattern(HBITMAP bitmap) {
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // GetPixel reports COLORREF values, so colours are compared in RGB() form whatever the bitmap's
  // own byte order.
  const COLORREF expected[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace

TEST(LoadBitmapW, ResourceBitmapKeepsItsPixels) {
  // The bitmap handle count must return to this value once the loaded bitmap is deleted, and the
  // failed load must add nothing.
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap);
  HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(400));
  ExpectPattern(bitmap);
  DeleteObject(bitmap);
  // With a null instance id 399 is not found, so the load returns null and sets
  // ERROR_RESOURCE_NAME_NOT_FOUND.
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(399)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap), before);
}

TEST(LoadImageW, BitmapFromFileAsDeviceBitmapOrDibSection) {
  std::u16string path = TempFile("pattern.bmp", FixtureBytes("pattern.bmp"));
  HANDLE device = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ExpectPattern(static_cast<HBITMAP>(device));
  DeleteObject(device);

  HANDLE section = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  ExpectPattern(static_cast<HBITMAP>(section));
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectW(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);  // the file's own format
  DeleteObject(section);

  // A file whose bits start after a gap, as bfOffBits says.
  std::vector<BYTE> gapped = FixtureBytes("pattern.bmp");
  // Six filler bytes go right after the 14-byte file header and 40-byte info header; bfOffBits at
  // byte 10 becomes 54 + 6 = 60, and only its low byte changes since both values are below 256.
  gapped.insert(gapped.begin() + 54, 6, 0xEE);
  gapped[10] = 60;
  std::u16string gappedPath = TempFile("gapped.bmp", gapped);
  HANDLE shifted = LoadImageW(nullptr, gappedPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ExpectPattern(static_cast<HBITMAP>(shifted));
  DeleteObject(shifted);

  // Without LR_LOADFROMFILE and with no module, resource 400 is still found and converted to a DIB
  // section.
  HANDLE resource = LoadImageW(nullptr, MAKEINTRESOURCEW(400), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  ExpectPattern(static_cast<HBITMAP>(resource));
  DeleteObject(resource);
}

TEST(LoadImageW, FilesThatAreNotBitmapsFail) {
  std::string fifo = zurerer::test::TestRoot() + "/pipe.bmp";
  // A named pipe standing where a file is expected must be refused.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<BYTE> pattern = FixtureBytes("pattern.bmp");
  struct Case {
    std::u16string path;
    DWORD error;
  } cases[] = {
      {zurerer::FromUtf8(fifo), ERROR_INVALID_DATA},  // never opened: it could block
      {zurerer::FromUtf8(zurerer::test::TestRoot() + "/missing.bmp"), ERROR_FILE_NOT_FOUND},
      {TempFile("text.bmp", {'h', 'e', 'l', 'l', 'o'}), ERROR_INVALID_DATA},
      {TempFile("cut.bmp", std::vector<BYTE>(pattern.begin(), pattern.end() - 1)), ERROR_INVALID_DATA},
  };
  for (const Case& c : cases) {
    // Clearing the error first makes each case's code come from its own call.
    SetLastError(0);
    EXPECT_EQ(LoadImageW(nullptr, c.path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(CreateBitmapFromPackedDib, EveryTruncationFailsCleanly) {
  std::vector<BYTE> file = FixtureBytes("pattern.bmp");
  // Dropping the 14-byte file header leaves a packed DIB.
  std::vector<BYTE> dib(file.begin() + 14, file.end());
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap);
  for (std::size_t n = 0; n < dib.size(); ++n)
    EXPECT_EQ(zurerer::CreateBitmapFromPackedDib(std::span<const BYTE>(dib.data(), n), n % 2 == 0), nullptr) << n;
  // Failed attempts must leave no bitmap handles behind.
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap), before);
}

TEST(CreateBitmapFromPng, LinkedPngDecodesToTopDownBgra) {
  // The PNG type has no predefined number, so it is looked up by name.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(401), u"PNG");
  ASSERT_NE(found, nullptr);
  auto data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  std::span<const BYTE> png(data, SizeofResource(nullptr, found));
  HBITMAP bitmap = zurerer::CreateBitmapFromPng(png);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBm.bmHeight, 1);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  ASSERT_NE(ds.dsBm.bmBits, nullptr);
  auto bytes = static_cast<const BYTE*>(ds.dsBm.bmBits);
  // Three pixels of 4 bytes each in blue, green, red, alpha order: the first is B 0, G 128, R 255,
  // A 255.
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 12), (std::vector<BYTE>{0, 128, 255, 255, 255, 0, 0, 128, 0, 255, 0, 0}));
  DeleteObject(bitmap);

  std::vector<BYTE> whole(png.begin(), png.end());
  // Empty input, the 8-byte signature alone, 20 bytes and half the file must all fail.
  for (std::size_t n : {std::size_t{0}, std::size_t{8}, std::size_t{20}, whole.size() / 2})
    EXPECT_EQ(zurerer::CreateBitmapFromPng(std::span<const BYTE>(whole.data(), n)), nullptr) << n;
  std::vector<BYTE> text{'n', 'o', 't', ' ', 'p', 'n', 'g'};
  // Bytes without the PNG signature fail too.
  EXPECT_EQ(zurerer::CreateBitmapFromPng(text), nullptr);
}

/*
 * Builds the test helpers: archive round trips through an in-memory file, whole-file reads and
 * writes, folder paths, a memory DC over a filled bitmap, and a bottom-up 24-bit BMP image. A
 * global gtest environment calls RegisterProgramClasses before the tests run.
 */
#include "tests/app/AppTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/ProgramClasses.h"
#include "platform/gdi/Gdi.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/pictures/PictureTestFiles.h"

namespace apptest {

namespace {
class ProgramClassesEnvironment : public testing::Environment {
 public:
  void SetUp() override { RegisterProgramClasses(); }
};
// AddGlobalTestEnvironment takes ownership of the environment. Holding the result in a
// namespace-scope constant makes the registration happen during static initialisation.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ProgramClassesEnvironment);
}  // namespace

Bytes StoreBytes(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  {
    // The archive is closed inside the block so that its buffer reaches the file before the length
    // is read.
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const UINT length = static_cast<UINT>(file.GetLength());
  Bytes bytes(length);
  file.SeekToBegin();
  if (length != 0) file.Read(bytes.data(), length);
  return bytes;
}

void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  // The archive reads from a copy, which leaves the caller's vector as it was.
  Bytes copy = bytes;
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  read(ar);
  ar.Close();
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a missing file gives empty bytes.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ProgramPath(const std::string& name) { return zurerer::test::ProgramFolder() + "/" + name; }

std::string FreshFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  // Anything left from an earlier run is removed first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

PixelCanvas::PixelCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  HDC screen = GetDC(nullptr);
  // The bitmap is made compatible with the screen and not with the memory DC, whose default bitmap
  // is monochrome.
  dc_.Attach(CreateCompatibleDC(screen));
  bitmap_ = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  // The default bitmap is kept so the destructor can select it back before the bitmap is deleted.
  old_ = SelectObject(dc_.m_hDC, bitmap_);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc_.m_hDC, &all, brush);
  DeleteObject(brush);
}

PixelCanvas::~PixelCanvas() {
  SelectObject(dc_.m_hDC, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_.Detach());
}

COLORREF PixelCanvas::Pixel(int x, int y) const { return GetPixel(dc_.m_hDC, x, y); }

Bytes Bmp24(int width, int height, const std::vector<COLORREF>& topDownPixels) {
  // BMP rows are padded to a multiple of 4 bytes: width 2 needs 6 bytes, which rounds up to 8.
  const int rowBytes = (width * 3 + 3) & ~3;
  Bytes rows(static_cast<std::size_t>(rowBytes * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = topDownPixels[static_cast<std::size_t>(y * width + x)];
      // BMP stores rows bottom-up and pixels in blue, green, red order, so input row y goes to
      // stored row height - 1 - y.
      BYTE* p = &rows[static_cast<std::size_t>((height - 1 - y) * rowBytes + x * 3)];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return MakeBmpBytes(MakeDibBytes(width, height, 24, 0, {}, rows));
}

}  // namespace apptest

/*
 * Tests CFOBitmap, which keeps a picture as a complete BMP file image: it is built from a device
 * bitmap, stored in an archive, saved to and loaded from .bmp files, turned back into a device
 * bitmap and drawn. Loading checks the file header, the image header and the pixel block. A failed
 * load either raises or returns FALSE, and the previous image stays. The helpers build a small
 * 32-bit source picture and the exact 24-bit file image it must produce.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "canvas/shapes/CFOBitmap.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "platform/base/WideString.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

// A 3 x 2 picture on a 32-bit bitmap: red, green, blue over white, black, (1, 2, 3).
struct SmallPicture {
  // A positive height makes a bottom-up DIB section; SetPixel writes through the DC, and the
  // bitmap is deselected again so the DC is back on its default bitmap when the constructor
  // returns.
  SmallPicture() {
    dc.Attach(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap.Attach(CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
    const COLORREF colours[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                    {RGB(255, 255, 255), RGB(0, 0, 0), RGB(1, 2, 3)}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) SetPixel(dc.m_hDC, x, y, colours[y][x]);
    SelectObject(dc.m_hDC, old);
  }
  // The DC handle is detached from the wrapper and deleted directly.
  ~SmallPicture() { DeleteDC(dc.Detach()); }
  CDC dc;
  CBitmap bitmap;
};

// The BMP file image of the small picture.
Bytes SmallPictureImage() {
  Expect e;
  // The file header gives a total size of 78, two zero reserved words and the pixels at offset 54
  // = 14 + 40. The info header gives 40 bytes, 3 x 2 pixels, one plane, 24 bits, no compression
  // and 24 bytes of pixels.
  e.Word(0x4D42).Dword(78).Word(0).Word(0).Dword(54);
  e.Dword(40).Dword(3).Dword(2).Word(1).Word(24).Dword(0).Dword(24).Dword(0).Dword(0).Dword(0).Dword(0);
  // Each 3-pixel row has 9 colour bytes padded to 12, the next multiple of 4, and the two rows
  // make the 24 bytes; the positive height means the rows run bottom-up.
  const BYTE rows[] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 3, 2, 1, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0};
  return e.Raw(rows, sizeof(rows)).bytes();
}

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  // Files go to TMPDIR when it is set and to /tmp otherwise.
  return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

// The file methods take a wide CString, so UTF-8 paths are converted first.
CString Wide(const std::string& path) { return CString(zurerer::FromUtf8(path).c_str()); }

Bytes ReadBitmapFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(CFOBitmap, StoredRecordIsTheCompleteBmpFileImage) {
  SmallPicture picture;
  CFOBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromBitmap(&picture.dc, &picture.bitmap));
  // The 32-bit source is stored at 24 bits per pixel.
  const Bytes record = StoreBytes([&](CArchive& ar) { ar.WriteObject(&bitmap); });
  Expect expected;
  // The record is the new-class tag followed directly by the file image, with no separate length
  // field.
  expected.NewClass("CFOBitmap");
  const Bytes image = SmallPictureImage();
  expected.Raw(image.data(), image.size());
  EXPECT_EQ(record, expected.bytes());

  CFOBitmap* loaded = nullptr;
  LoadBytes(record, [&](CArchive& ar) { loaded = static_cast<CFOBitmap*>(ar.ReadObject(RUNTIME_CLASS(CFOBitmap))); });
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetWidth(), 3);
  EXPECT_EQ(loaded->GetHeight(), 2);
  // Storing the loaded copy must reproduce the record byte for byte.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded); }), record);
  delete loaded;
}

TEST(CFOBitmap, FourBitImageHasPaddedRowsAndSixteenColours) {
  CDC dc;
  dc.Attach(CreateCompatibleDC(nullptr));
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 33;
  info.header.biHeight = 10;
  info.header.biPlanes = 1;
  info.header.biBitCount = 4;
  void* bits = nullptr;
  CBitmap device;
  ASSERT_TRUE(device.Attach(CreateDIBSection(dc.m_hDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                             nullptr, 0)));
  CFOBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromBitmap(&dc, &device));
  // Deleting the DC before GetFileImage shows that the image does not depend on the source DC.
  DeleteDC(dc.Detach());
  const Bytes image = bitmap.GetFileImage();
  // 33 pixels at 4 bits are 132 bits, or 16.5 bytes, padded to 20 bytes per row, and 10 rows give
  // 200 bytes. The pixel offset is 14 + 40 + 16 * 4 = 118, and the file size is 118 + 200 = 318.
  ASSERT_EQ(image.size(), 318u);
  DWORD fileSize = 0, offset = 0, imageSize = 0;
  std::memcpy(&fileSize, &image[2], 4);
  std::memcpy(&offset, &image[10], 4);
  std::memcpy(&imageSize, &image[14 + 20], 4);
  EXPECT_EQ(fileSize, 318u);
  EXPECT_EQ(offset, 118u);
  EXPECT_EQ(imageSize, 200u);
  EXPECT_EQ(bitmap.GetBitCount(), 4);
}

TEST(CFOBitmap, UnsoundRecordsRaiseAndKeepThePreviousImage) {
  const Bytes good = SmallPictureImage();
  struct Damage {
    const char* name;
    std::size_t at;
    DWORD value;
    int width;  // bytes written
  } cases[] = {
      {"not BM", 0, 0x4D58, 2},         {"offset inside the headers", 10, 40, 4}, {"offset too far", 10, 2000, 4},
      {"core header", 14, 12, 4},       {"zero width", 18, 0, 4},               {"wide", 18, 40000, 4},
      {"top-down", 22, 0xFFFFFFFE, 4},  {"two planes", 26, 2, 2},               {"32 bits", 28, 32, 2},
      {"16 bits", 28, 16, 2},           {"compressed", 30, 1, 4},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    Bytes bytes = good;
    // Each case overwrites one little-endian field of the good image: offset 10 is the pixel
    // offset, 14 the info header size, 18 the width, 22 the height, 26 the planes, 28 the bits per
    // pixel and 30 the compression. 0xFFFFFFFE is a height of -2, which marks a top-down image.
    std::memcpy(&bytes[d.at], &d.value, static_cast<std::size_t>(d.width));
    SmallPicture picture;
    CFOBitmap bitmap;
    // The bitmap first gets a valid image, so the state after a failed load can be compared with
    // it.
    ASSERT_TRUE(bitmap.CreateFromBitmap(&picture.dc, &picture.bitmap));
    bool raised = false;
    try {
      LoadBytes(bytes, [&](CArchive& ar) { bitmap.Serialize(ar); });
    } catch (CArchiveException* e) {
      raised = true;
      e->Delete();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(bitmap.GetFileImage(), good);
  }
  // A pixel block one byte short must raise as well; this bitmap had no image before, so it stays
  // empty.
  Bytes truncated(good.begin(), good.end() - 1);
  CFOBitmap bitmap;
  try {
    LoadBytes(truncated, [&](CArchive& ar) { bitmap.Serialize(ar); });
    ADD_FAILURE() << "a short pixel block loaded";
  } catch (CArchiveException* e) {
    e->Delete();
  }
  EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(CFOBitmap, StoringAnEmptyBitmapRaises) {
  CFOBitmap bitmap;
  try {
    // Storing a bitmap with no file image raises a CArchiveException.
    StoreBytes([&](CArchive& ar) { bitmap.Serialize(ar); });
    ADD_FAILURE() << "no exception";
  } catch (CArchiveException* e) {
    e->Delete();
  }
}

TEST(CFOBitmap, BmpFilesRoundTripAndAFileThatIsNoBmpKeepsTheImage) {
  SmallPicture picture;
  CFOBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromBitmap(&picture.dc, &picture.bitmap));
  const std::string path = TempPath("small.bmp");
  ASSERT_TRUE(bitmap.SaveBMPFile(Wide(path)));
  // The saved file holds exactly the same image that goes into an archive record.
  EXPECT_EQ(ReadBitmapFile(path), SmallPictureImage());

  CFOBitmap loaded;
  ASSERT_TRUE(loaded.LoadBMPFile(Wide(path)));
  EXPECT_EQ(loaded.GetFileImage(), SmallPictureImage());

  const std::string junk = TempPath("junk.bmp");
  std::ofstream(junk, std::ios::binary) << "BM but nothing else of a bitmap";
  // A file that starts with BM but lacks the headers and a missing file both return FALSE and keep
  // the image loaded before.
  EXPECT_FALSE(loaded.LoadBMPFile(Wide(junk)));
  EXPECT_FALSE(loaded.LoadBMPFile(Wide(TempPath("missing.bmp"))));
  EXPECT_EQ(loaded.GetFileImage(), SmallPictureImage());

  // A pixel block shorter than the rows the header promises.
  Bytes shortImage = SmallPictureImage();
  // Dropping the last 4 bytes leaves fewer pixel bytes than the 2 rows of 12 that the header
  // requires.
  shortImage.resize(shortImage.size() - 4);
  std::ofstream(junk, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(shortImage.data()), static_cast<std::streamsize>(shortImage.size()));
  EXPECT_FALSE(loaded.LoadBMPFile(Wide(junk)));
  EXPECT_EQ(loaded.GetFileImage(), SmallPictureImage());
}

TEST(CFOBitmap, DrawsItsImageStretched) {
  SmallPicture picture;
  CFOBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromBitmap(&picture.dc, &picture.bitmap));
  // InitBitmapInfo is called before CreateDeviceBitmap and Draw.
  ASSERT_TRUE(bitmap.InitBitmapInfo());
  // A DC holding a 32-bit picture, so that bitmaps compatible with it are of the screen's kind.
  SmallPicture screenLike;
  CDC& dc = screenLike.dc;
  HGDIOBJ held = SelectObject(dc.m_hDC, screenLike.bitmap);
  // The test deletes the returned CBitmap itself further down.
  CBitmap* device = bitmap.CreateDeviceBitmap(&dc);
  ASSERT_NE(device, nullptr);
  HGDIOBJ old = SelectObject(dc.m_hDC, *device);
  EXPECT_EQ(GetPixel(dc.m_hDC, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc.m_hDC, 2, 1), RGB(1, 2, 3));
  // Draw returns 2 here, the picture's row count, and paints the same pixels back onto the device
  // bitmap.
  EXPECT_EQ(bitmap.Draw(&dc, 0, 0, 3, 2, 0, 0, 3, 2, SRCCOPY), 2);
  EXPECT_EQ(GetPixel(dc.m_hDC, 1, 0), RGB(0, 255, 0));
  // The device bitmap is deselected before it is deleted, because GDI does not delete an object
  // that is still selected into a DC; the DC's first bitmap is put back last.
  SelectObject(dc.m_hDC, old);
  delete device;
  SelectObject(dc.m_hDC, held);
}

}  // namespace

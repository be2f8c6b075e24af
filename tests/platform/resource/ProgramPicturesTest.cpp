// The program's own pictures: every canvas texture and shape cursor linked from res/Zurerer.rc
// loads, and carries the same pixels as the picture file it was compiled from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/Cursors.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "tests/harness/TestEnvironment.h"

namespace {

// Builds the path of a picture file in the source tree's res/canvas folder, converted from UTF-8
// to the wide string the loader takes.
std::u16string CanvasPicture(const std::string& name) {
  return zurerer::FromUtf8(std::string(zurerer::test::SourceDir()) + "/res/canvas/" + name);
}

// Reads a bitmap's pixels row by row, so pixel (x, y) lands at index y * width + x; two results
// compare equal only when every pixel matches in the same order.
std::vector<COLORREF> PicturePixels(HBITMAP bitmap, int width, int height) {
  std::vector<COLORREF> pixels;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  // Puts the DC's previous object back before deleting the DC, so the bitmap is not left selected
  // when the caller deletes it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixels;
}

}  // namespace

TEST(ProgramPictures, EveryTextureLoadsWithItsFilePixels) {
  const int ids[] = {14000, 14001, 14002, 14003, 14004, 14005, 14006, 14007, 14008, 14009,
                     14010, 14011, 14012, 14013, 14014, 14015, 14016, 14017, 14018, 14019,
                     14020, 28021, 28022, 28023, 28079, 28080, 28081, 28082, 28083, 28084};
  // Comparing live bitmap handles before and after shows that the DeleteObject calls at the end of
  // each pass free both bitmaps.
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap);
  for (int id : ids) {
    SCOPED_TRACE(id);
    HBITMAP resource = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    std::u16string path = CanvasPicture("texture-" + std::to_string(id) + ".bmp");
    // The file copy is loaded as a plain device bitmap, the same kind LoadBitmapW gives, so
    // GetPixel reads both the same way.
    auto file = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(resource, nullptr);
    ASSERT_NE(file, nullptr);
    BITMAP bm{};
    GetObjectW(resource, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    // Sizes are checked on the resource only; the file copy is read over the same 32 by 32 area.
    EXPECT_EQ(PicturePixels(resource, 32, 32), PicturePixels(file, 32, 32));
    DeleteObject(resource);
    DeleteObject(file);
  }
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Bitmap), before);
}

TEST(ProgramPictures, ShapeCursorsAreSharedWithTheirHotSpotsAndFilePictures) {
  struct Case {
    int id;
    POINT hot;
    POINT inside;  // a pixel of the white shape
  };
  const Case cases[] = {{IDC_FO_CURSOR_HAND, {10, 1}, {10, 5}},
                        {IDC_FO_CURSOR_CROSS, {15, 15}, {15, 15}},
                        {IDC_FO_CURSOR_MOVE, {15, 15}, {15, 4}},
                        {IDC_FO_CURSOR_LINK, {1, 1}, {1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id));
    ASSERT_NE(cursor, nullptr);
    // A second load of the same id returns the very same handle, so resource cursors are shared
    // rather than created per call.
    EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id)), cursor);
    EXPECT_TRUE(DestroyCursor(cursor));  // shared: it stays
    // The image is still found after DestroyCursor, which shows the shared cursor outlived the
    // destroy call.
    const zurerer::window::CursorImage* image = zurerer::window::CursorImageOf(cursor);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->hotSpot.x, c.hot.x);
    EXPECT_EQ(image->hotSpot.y, c.hot.y);
    ASSERT_EQ(image->picture.width, 32);
    ASSERT_EQ(image->picture.height, 32);
    // Row-major index into the 32-wide picture: the hand's inside point {10, 5} gives 5 * 32 + 10
    // = 170.
    std::size_t inside = static_cast<std::size_t>(c.inside.y) * 32 + c.inside.x;
    EXPECT_EQ(image->picture.pixels[inside], 0xFFFFFFu);
    EXPECT_TRUE(image->opaque[inside]);
    // Index 31 * 32 = 992 is x 0 of the last row.
    EXPECT_FALSE(image->opaque[31 * 32]);  // the bottom-left corner is see-through everywhere

    std::u16string path = CanvasPicture("cursor-" + std::to_string(c.id) + ".cur");
    auto file = static_cast<HCURSOR>(LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    const zurerer::window::CursorImage* fromFile = zurerer::window::CursorImageOf(file);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->hotSpot.x, c.hot.x);
    EXPECT_EQ(fromFile->hotSpot.y, c.hot.y);
    EXPECT_EQ(fromFile->picture.pixels, image->picture.pixels);
    EXPECT_EQ(fromFile->opaque, image->opaque);
    EXPECT_TRUE(DestroyCursor(file));
    // A cursor loaded from a file is not shared, so destroying it removes its image and the lookup
    // then returns null.
    EXPECT_EQ(zurerer::window::CursorImageOf(file), nullptr);
  }
}

TEST(ProgramPictures, UnknownCursorsAndIconsFail) {
  EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(28358)), nullptr);
  // A missing id sets this error code as well as returning null.
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(28356)), nullptr);  // a cursor, not an icon
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(32600)), nullptr);  // no predefined icon has that number
  EXPECT_NE(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)), nullptr);  // NULL still means the system's
}

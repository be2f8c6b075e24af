// The board background: its four types on a known bitmap, the lazy picture file, the embedded
// picture's record and the version gate of old lectures.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/DocumentVersion.h"
#include "app/OBackShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "framework/ui/CBitmap.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "tests/app/AppTestSupport.h"
#include "tests/pictures/PictureTestFiles.h"

using apptest::Bytes;
using apptest::PixelCanvas;

namespace {

// Red and blue form the two halves of the test picture. kMark is the canvas fill, so any pixel
// still equal to it was not painted.
constexpr COLORREF kPictureRed = RGB(255, 0, 0), kPictureBlue = RGB(0, 0, 255), kMark = RGB(0x12, 0x34, 0x56);

// A board of 200 x 100 as the manager makes it.
std::unique_ptr<CExtDataModel> MakeBoard() {
  // The board is created by the manager and cast to its model type.
  CExtDataManager manager;
  std::unique_ptr<CExtDataModel> board(static_cast<CExtDataModel*>(manager.CreateModel()));
  board->SetCanvasRect(CRect(0, 0, 200, 100));
  return board;
}

// Paints the whole 200 x 100 board onto the canvas.
void Paint(CExtDataModel& board, PixelCanvas& canvas) { board.DrawBack(canvas.dc(), CRect(0, 0, 200, 100)); }

CString RedBluePicture(const char* name) {
  // A 2 x 1 bitmap, red then blue. Stretched over 200 pixels, it gives red for x 0 to 99 and blue
  // for 100 to 199.
  return CString(WriteTestFile(name, apptest::Bmp24(2, 1, {kPictureRed, kPictureBlue})));
}

}  // namespace

TEST(Background, PictureFileIsStretchedOverTheCanvas) {
  auto board = MakeBoard();
  board->GetBack()->SetBackPicture(OBackShape::kPictureFile, RedBluePicture("red-blue.bmp"));
  PixelCanvas canvas(200, 100, kMark);
  Paint(*board, canvas);
  // Top, middle and bottom rows are checked on both sides of the boundary between the halves.
  for (int y : {0, 50, 99}) {
    EXPECT_EQ(canvas.Pixel(0, y), kPictureRed);
    EXPECT_EQ(canvas.Pixel(99, y), kPictureRed);
    EXPECT_EQ(canvas.Pixel(100, y), kPictureBlue);
    EXPECT_EQ(canvas.Pixel(199, y), kPictureBlue);
  }
}

TEST(Background, PictureIsReadOnceAndKeptForThePathInAnyCase) {
  auto board = MakeBoard();
  const CString path = RedBluePicture("once.bmp");
  board->GetBack()->SetBackPicture(OBackShape::kPictureFile, path);
  PixelCanvas first(200, 100, kMark);
  Paint(*board, first);
  // The file is removed after the first paint, so the second paint shows that the picture was kept
  // in memory.
  std::filesystem::remove(zurerer::ToUtf8(path.str()));
  CString upper = path;
  upper.MakeUpper();
  board->GetBack()->SetBackPicture(OBackShape::kPictureFile, upper);
  // Setting the same path in upper case keeps the stored path in its original case.
  EXPECT_EQ(board->GetBack()->GetPicturePath(), path);
  PixelCanvas second(200, 100, kMark);
  Paint(*board, second);
  EXPECT_EQ(second.Pixel(10, 10), kPictureRed);
  // Another path drops the picture; a missing file draws nothing at all, not even the colour.
  board->GetBack()->SetBackPicture(OBackShape::kPictureFile, path + u"x");
  PixelCanvas third(200, 100, kMark);
  Paint(*board, third);
  EXPECT_EQ(third.Pixel(10, 10), kMark);
  EXPECT_EQ(third.Pixel(150, 90), kMark);
}

TEST(Background, ColourTypeNothingAndUnknownTypes) {
  auto board = MakeBoard();
  struct Case {
    int type;
    COLORREF formColour;
    COLORREF expected;
  };
  const Case cases[] = {{OBackShape::kBoardColour, RGB(255, 255, 255), RGB(255, 255, 255)},
                        {OBackShape::kBoardColour, RGB(0xC0, 0xC0, 0xC0), RGB(0xC0, 0xC0, 0xC0)},
                        {7, RGB(0xC0, 0xC0, 0xC0), RGB(0xC0, 0xC0, 0xC0)},
                        {OBackShape::kNothing, RGB(255, 255, 255), kMark},
                        {OBackShape::kEmbedded, RGB(255, 255, 255), kMark}};
  for (const Case& c : cases) {
    // For each case the form's brush is reset before the colour and type are set, with an empty
    // path.
    board->GetFormProperties()->ResetBackBrush();
    board->GetFormProperties()->SetBackColor(c.formColour);
    board->GetBack()->SetBackPicture(c.type, CString());
    PixelCanvas canvas(200, 100, kMark);
    Paint(*board, canvas);
    for (POINT p : {POINT{0, 0}, POINT{100, 50}, POINT{199, 99}})
      EXPECT_EQ(canvas.Pixel(p.x, p.y), c.expected) << "type " << c.type << " at " << p.x << "," << p.y;
  }
}

TEST(Background, EmbeddedPictureIsDrawnStretchedAndItsRecordRoundTrips) {
  auto board = MakeBoard();
  PixelCanvas source(4, 2, kPictureRed);
  RECT right{2, 0, 4, 2};
  HBRUSH blue = CreateSolidBrush(kPictureBlue);
  FillRect(source.hdc(), &right, blue);
  DeleteObject(blue);
  CBitmap bitmap;
  // The canvas bitmap is attached only for the call and detached afterwards, so PixelCanvas stays
  // its owner.
  bitmap.Attach(GetCurrentObject(source.hdc(), OBJ_BITMAP));
  ASSERT_TRUE(board->GetBack()->SetBackImage(source.dc(), &bitmap));
  bitmap.Detach();
  EXPECT_EQ(board->GetBack()->GetType(), OBackShape::kEmbedded);

  PixelCanvas canvas(200, 100, kMark);
  Paint(*board, canvas);
  EXPECT_EQ(canvas.Pixel(0, 0), kPictureRed);
  EXPECT_EQ(canvas.Pixel(99, 99), kPictureRed);
  EXPECT_EQ(canvas.Pixel(100, 0), kPictureBlue);
  EXPECT_EQ(canvas.Pixel(199, 99), kPictureBlue);

  const Bytes stored = apptest::StoreBytes([&](CArchive& ar) { board->GetBack()->Serialize(ar); });
  // Type, empty path, the present flag, then a BMP file image.
  ASSERT_GT(stored.size(), 16u);
  // Type 4 as a DWORD, the empty string (FF FE FF, then length 0), then the present flag 1.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 12), (Bytes{4, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 1, 0, 0, 0}));
  EXPECT_EQ(stored[12], 'B');
  EXPECT_EQ(stored[13], 'M');
  OBackShape loaded;
  apptest::LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.GetType(), OBackShape::kEmbedded);
  // Storing the loaded shape again has to give the same bytes.
  EXPECT_EQ(apptest::StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
}

TEST(Background, VersionOneLecturesStoreTypeAndPathOnly) {
  apptest::Expect e;
  // A version 1 record holds type 2 and the path. The DWORD that follows checks that loading stops
  // right after the path.
  e.Dword(2).String(u"/pictures/old.bmp").Dword(0xCAFE);
  OBackShape back;
  DWORD after = 0;
  // DocumentVersion is global, so it is set back to kLectureVersion as soon as loading is done.
  DocumentVersion() = 1;
  apptest::LoadBytes(e.bytes(), [&](CArchive& ar) {
    back.Serialize(ar);
    ar >> after;
  });
  DocumentVersion() = kLectureVersion;
  EXPECT_EQ(back.GetType(), OBackShape::kPictureFile);
  EXPECT_EQ(back.GetPicturePath(), CString(u"/pictures/old.bmp"));
  EXPECT_EQ(after, 0xCAFEu);
  // Written again, it has the version 2 form: the present flag follows the path.
  apptest::Expect now;
  // Flag 0 marks that there is no embedded picture.
  now.Dword(2).String(u"/pictures/old.bmp").Dword(0);
  EXPECT_EQ(apptest::StoreBytes([&](CArchive& ar) { back.Serialize(ar); }), now.bytes());
}

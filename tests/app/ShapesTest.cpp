// The picture and text shapes: their pixels by draw mode, the missing-file text, the line layout,
// their copies and their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/OImageShape.h"
#include "app/OTextShape.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOPtr.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "tests/app/AppTestSupport.h"
#include "tests/pictures/PictureTestFiles.h"

using apptest::Bytes;
using apptest::PixelCanvas;

namespace {

// Green fills every test canvas, so a green pixel means nothing was drawn there; the other colours
// fill the pictures.
constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
                   kGreen = RGB(0, 255, 0);
// The common bounds of the image tests: 20 wide and 10 tall, covering x 10 to 29 and y 10 to 19.
const CRect kRect(10, 10, 30, 20);

// Writes a one-row 24-bit bitmap that is as wide as the pixel list under the given file name, then
// creates a shape with the given bounds that draws that file. A two-pixel picture in the 20-wide
// kRect is stretched to 10 columns per pixel, which is why the expected rows come from Halves.
FOPtr<OImageShape> MakeImage(const std::vector<COLORREF>& pixels, const char* name, const CRect& rect = kRect) {
  FOPtr<OImageShape> shape(new OImageShape);
  shape->Create(rect, CString());
  const int width = static_cast<int>(pixels.size());
  shape->SetImageFile(CString(WriteTestFile(name, apptest::Bmp24(width, 1, pixels))));
  return shape;
}

// The shape's pixels along its middle row, left to right.
std::vector<COLORREF> MiddleRow(PixelCanvas& canvas, const CRect& r) {
  std::vector<COLORREF> row;
  // The middle row is y = (top + bottom) / 2, which is 15 for kRect. The right edge is exclusive,
  // so kRect gives 20 values.
  for (int x = r.left; x < r.right; ++x) row.push_back(canvas.Pixel(x, (r.top + r.bottom) / 2));
  return row;
}

// The first width / 2 entries take the left colour and the rest take the right one. Width 20
// splits 10 and 10, and width 5 splits 2 and 3.
std::vector<COLORREF> Halves(COLORREF left, COLORREF right, int width) {
  std::vector<COLORREF> row(static_cast<std::size_t>(width), left);
  std::fill(row.begin() + width / 2, row.end(), right);
  return row;
}

}  // namespace

// Each case stretches a two-pixel picture over kRect on a green canvas. A keyed mode lets the
// green show through wherever the picture has the key colour, while an opaque or unknown mode
// copies every pixel. In the mode 1 cases the key is the top-left pixel: blue is keyed, and so is
// red when red is the top-left pixel.
TEST(ImageShape, DrawModesKeyTheirColourOrCopyOpaque) {
  struct Case {
    const char* what;
    int mode;
    std::vector<COLORREF> picture;
    std::vector<COLORREF> expected;
  };
  const Case cases[] = {
      {"mode 2 leaves white transparent", OImageShape::kKeyColour, {kWhite, kRed}, Halves(kGreen, kRed, 20)},
      {"mode 1 keys on the top-left pixel", OImageShape::kKeyTopLeft, {kBlue, kRed}, Halves(kGreen, kRed, 20)},
      {"mode 1 keeps white", OImageShape::kKeyTopLeft, {kRed, kWhite}, Halves(kGreen, kWhite, 20)},
      {"mode 0 copies everything", OImageShape::kOpaque, {kWhite, kRed}, Halves(kWhite, kRed, 20)},
      {"other modes copy", 9, {kWhite, kBlue}, Halves(kWhite, kBlue, 20)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes its own file, mode0.bmp to mode4.bmp, so no case draws a picture left over
    // from an earlier one.
    auto shape = MakeImage(c.picture, ("mode" + std::to_string(n++) + ".bmp").c_str());
    shape->SetDrawMode(c.mode);
    PixelCanvas canvas(40, 30, kGreen);
    shape->OnDraw(canvas.dc());
    EXPECT_EQ(MiddleRow(canvas, kRect), c.expected);
    // x 9 and x 30 lie just outside kRect's left and right edges. They must stay green, so the
    // stretched picture may not spill past its bounds.
    EXPECT_EQ(canvas.Pixel(9, 15), kGreen);
    EXPECT_EQ(canvas.Pixel(30, 15), kGreen);
  }
}

TEST(ImageShape, MovingKeepsThePictureAndScalingStretchesItAgain) {
  auto shape = MakeImage({kRed, kBlue}, "moved.bmp");
  shape->SetDrawMode(OImageShape::kOpaque);
  PixelCanvas first(80, 40, kGreen);
  shape->OnDraw(first.dc());
  // The file is deleted after the first paint, so the later paints can only show the picture that
  // was loaded then.
  std::filesystem::remove(zurerer::ToUtf8(shape->GetImageFile().str()));
  shape->OffsetShape(10, 0);
  PixelCanvas moved(80, 40, kGreen);
  shape->OnDraw(moved.dc());
  // The offset of 10 moves kRect to x 20 to 40.
  EXPECT_EQ(MiddleRow(moved, CRect(20, 10, 40, 20)), Halves(kRed, kBlue, 20));
  // Scaling by 2 across with the anchor at (20, 10) keeps the left edge at 20 and moves the right
  // edge to 20 + 2 * 20 = 60. Each source pixel then covers 20 columns.
  shape->Scale(2.0, 1.0, 20, 10);
  PixelCanvas scaled(80, 40, kGreen);
  shape->OnDraw(scaled.dc());
  EXPECT_EQ(MiddleRow(scaled, CRect(20, 10, 60, 20)), Halves(kRed, kBlue, 40));
}

TEST(ImageShape, MissingFileShowsTheFrameAndItsNameCentred) {
  FOPtr<OImageShape> shape(new OImageShape);
  const CRect r(0, 0, 300, 60);
  shape->Create(r, CString());
  shape->SetImageFile(u"/nonexistent/picture.bmp");
  // The shape's name starts the message, which is checked below as "bitmap1 have no file".
  FOShapeSetString(shape.Get(), P_ID_NAME, u"bitmap1");
  CFOCompProperties* properties = shape->GetCompProperties();
  properties->SetTextColor(kRed);
  PixelCanvas canvas(300, 60, kGreen);
  shape->OnDraw(canvas.dc());
  // Measure the text with the shape's font.
  HGDIOBJ old = SelectObject(canvas.hdc(), properties->GetFont(canvas.hdc()));
  SIZE extent{};
  const CString text(u"bitmap1 have no file");
  GetTextExtentPoint32W(canvas.hdc(), text, text.GetLength(), &extent);
  SelectObject(canvas.hdc(), old);
  properties->ReleaseFont();
  ASSERT_GT(extent.cx, 40);
  // The message's centred box. For example, an extent 140 by 16 in the 300 by 60 shape gives left
  // 80 and top 22.
  const int left = (r.Width() - extent.cx) / 2, top = (r.Height() - extent.cy) / 2;
  // The text, in the shape's text colour, stays in its centred box.
  int minX = r.right, maxX = -1, textPixels = 0;
  // The scan stays 3 pixels inside each edge so that the frame is not counted as text.
  for (int y = 3; y < r.bottom - 3; ++y)
    for (int x = 3; x < r.right - 3; ++x) {
      if (canvas.Pixel(x, y) != kRed) continue;
      ++textPixels;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      EXPECT_TRUE(y >= top && y < top + extent.cy) << x << "," << y;
    }
  // More than 20 red pixels shows that real glyphs were drawn, not a few stray dots.
  EXPECT_GT(textPixels, 20);
  EXPECT_GE(minX, left);
  EXPECT_LT(maxX, left + extent.cx);
  // (0, 30) is halfway down the left edge, where the frame must have changed the green.
  EXPECT_NE(canvas.Pixel(0, 30), kGreen);  // the frame
}

// A caption of twenty W's is wider than the 20-pixel bounds. Every pixel outside kRect must stay
// green, and at least one pixel inside must differ from the white picture, so the caption is drawn
// but clipped.
TEST(ImageShape, CaptionIsClippedToTheShape) {
  auto shape = MakeImage({kWhite}, "clipped.bmp");
  shape->SetDrawMode(OImageShape::kOpaque);
  FOShapeSetString(shape.Get(), P_ID_CAPTION, u"WWWWWWWWWWWWWWWWWWWW");
  PixelCanvas canvas(60, 40, kGreen);
  shape->OnDraw(canvas.dc());
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const COLORREF c = canvas.Pixel(x, y);
      if (kRect.PtInRect(CPoint(x, y)))
        inked += c != kWhite;
      else
        EXPECT_EQ(c, kGreen) << x << "," << y;
    }
  EXPECT_GT(inked, 0);
}

// With multi-line on, the caption is cut at CR, LF and Esc, and empty pieces are dropped. With it
// off, the whole string is one line. Horizontal alignment 0, 1 and 2 picks the left edge, the
// centre or the right edge together with the matching TA_ flag. Vertical alignment picks the top,
// the centre or the bottom, using the total height of the lines.
TEST(TextShape, LinesAreCutAtDelimitersOrKeptWholeAndPlacedByAlignment) {
  struct Case {
    const char* what;
    const char16_t* caption;
    BOOL multiLine;
    int horz, vert;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"empty lines give no line", u"A\r\n\r\nB", TRUE, 0, 0, {u"A", u"B"}},
      {"Esc cuts a line too", u"A\x1B" u"B\nC", TRUE, 1, 1, {u"A", u"B", u"C"}},
      {"single line keeps the breaks", u"A\r\n\r\nB", FALSE, 2, 2, {u"A\r\n\r\nB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FOPtr<OTextShape> shape(new OTextShape);
    const CRect r(20, 10, 220, 110);
    shape->Create(r, CString());
    FOShapeSetString(shape.Get(), P_ID_CAPTION, c.caption);
    FOShapeSetBool(shape.Get(), P_ID_MULTI_LINE, c.multiLine);
    FOShapeSetInt(shape.Get(), P_ID_HORZ_ALIGN, c.horz);
    FOShapeSetInt(shape.Get(), P_ID_VERT_ALIGN, c.vert);
    PixelCanvas canvas(240, 130, kWhite);
    shape->OnDraw(canvas.dc());
    const OShapeTextLayout& layout = shape->GetTextLayout();
    // Painting must leave a fresh layout before its values are read.
    ASSERT_FALSE(layout.IsStale());
    std::vector<std::u16string> lines;
    for (const CString& line : layout.GetLines()) lines.push_back(line.str());
    EXPECT_EQ(lines, c.lines);
    const int total = layout.GetTotalHeight();
    EXPECT_GT(total, 0);
    const int expectedX[] = {r.left, (r.left + r.right) / 2, r.right};
    const UINT expectedAlign[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    // These arrays are indexed by the alignment value. For r the centre x is 120, and with a total
    // height of 32 the centred y is (10 + 110 - 32) / 2 = 44.
    const int expectedY[] = {r.top, (r.top + r.bottom - total) / 2, r.bottom - total};
    EXPECT_EQ(layout.GetX(), expectedX[c.horz]);
    EXPECT_EQ(layout.GetAlignment(), expectedAlign[c.horz]);
    EXPECT_EQ(layout.GetY(), expectedY[c.vert]);
    // Moving makes the layout stale; the next paint lays it out at the new place.
    shape->OffsetShape(5, 0);
    EXPECT_TRUE(shape->GetTextLayout().IsStale());
  }
}

TEST(TextShape, RightAlignedLinesEndAtTheRightEdge) {
  FOPtr<OTextShape> shape(new OTextShape);
  const CRect r(10, 10, 150, 80);
  shape->Create(r, CString());
  // Two lines of different widths, so only right alignment makes both end at the same x.
  FOShapeSetString(shape.Get(), P_ID_CAPTION, u"MMMM\r\nM");
  FOShapeSetBool(shape.Get(), P_ID_MULTI_LINE, TRUE);
  FOShapeSetInt(shape.Get(), P_ID_HORZ_ALIGN, 2);
  FOShapeSetInt(shape.Get(), P_ID_FILL_TYPE, 0);
  // The text colour is read from the shape, so the scan below can tell glyph pixels from
  // everything else.
  const COLORREF text = shape->GetCompProperties()->GetTextColor();
  PixelCanvas canvas(200, 100, kGreen);
  shape->OnDraw(canvas.dc());
  int rightmost = -1, leftmost = 200;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.Pixel(x, y) == text) {
        rightmost = std::max(rightmost, x);
        leftmost = std::min(leftmost, x);
      }
  ASSERT_GE(rightmost, 0);
  EXPECT_LT(rightmost, r.right);
  // The rightmost ink must lie within the last 4 columns before the right edge at 150.
  EXPECT_GE(rightmost, r.right - 4);
  // Even the wider line starts right of x 30, so the lines are not left-aligned.
  EXPECT_GT(leftmost, r.left + 20);
}

// Copy must give an object of the same class that keeps the picture file, the draw mode, the key
// colour and the type property; a copied text shape keeps its caption and type.
TEST(ProgramShapes, CopiesAreWhatTheyAre) {
  auto image = MakeImage({kRed}, "copied.bmp");
  image->SetDrawMode(OImageShape::kKeyTopLeft);
  image->SetTransparentColor(RGB(1, 2, 3));
  FOPtr<CFODrawShape> copy(image->Copy());
  auto* imageCopy = dynamic_cast<OImageShape*>(copy.Get());
  ASSERT_NE(imageCopy, nullptr);
  // Comparing runtime classes checks that the copy is exactly this class, not merely some class
  // derived from it.
  EXPECT_EQ(imageCopy->GetRuntimeClass(), RUNTIME_CLASS(OImageShape));
  EXPECT_EQ(imageCopy->GetImageFile(), image->GetImageFile());
  EXPECT_EQ(imageCopy->GetDrawMode(), OImageShape::kKeyTopLeft);
  EXPECT_EQ(imageCopy->GetTransparentColor(), RGB(1, 2, 3));
  EXPECT_EQ(FOShapeInt(imageCopy, P_ID_TYPE), 6000);

  FOPtr<OTextShape> text(new OTextShape);
  text->Create(kRect, CString());
  FOShapeSetString(text.Get(), P_ID_CAPTION, u"hello");
  FOPtr<CFODrawShape> textCopy(text->Copy());
  ASSERT_NE(dynamic_cast<OTextShape*>(textCopy.Get()), nullptr);
  EXPECT_EQ(textCopy->GetCaption(), CString(u"hello"));
  EXPECT_EQ(FOShapeInt(textCopy.Get(), P_ID_TYPE), 6301);
}

TEST(ProgramShapes, PictureShapeRecordEndsWithModeKeyAndFile) {
  auto image = MakeImage({kRed}, "record.bmp");
  image->SetDrawMode(OImageShape::kOpaque);
  image->SetTransparentColor(RGB(0x11, 0x22, 0x33));
  image->SetImageFile(u"/p/q.bmp");
  // The path set just before need not exist: storing writes only the path string.
  const Bytes stored = apptest::StoreBytes([&](CArchive& ar) { ar.WriteObject(image.Get()); });
  apptest::Expect tail;
  // The record ends with the draw mode (kOpaque, stored as 0), then the key colour and then the
  // path. RGB(0x11, 0x22, 0x33) is stored as 0x332211 because a COLORREF keeps red in its low
  // byte.
  tail.Dword(0).Dword(0x332211).String(u"/p/q.bmp");
  ASSERT_GT(stored.size(), tail.bytes().size());
  // Only the last tail-sized bytes are compared, since the fields written before the tail are not
  // spelled out here.
  EXPECT_EQ(Bytes(stored.end() - static_cast<long>(tail.bytes().size()), stored.end()), tail.bytes());
  apptest::Expect head;
  head.NewClass("OImageShape", 1);
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<long>(head.bytes().size())), head.bytes());
  CObject* loaded = nullptr;
  apptest::LoadBytes(stored, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(OImageShape)); });
  FOPtr<OImageShape> back(static_cast<OImageShape*>(loaded));
  EXPECT_EQ(back->GetImageFile(), CString(u"/p/q.bmp"));
  // Storing the loaded shape must give back exactly the first record.
  EXPECT_EQ(apptest::StoreBytes([&](CArchive& ar) { ar.WriteObject(back.Get()); }), stored);
}

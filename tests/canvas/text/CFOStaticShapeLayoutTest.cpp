/*
 * Checks how a text shape measures, wraps, sizes and draws its caption. SplitText, CalcTextLayout
 * and CalcTextRect are called directly with a DC that holds the shape's font, and their results
 * are compared with metrics measured from that same DC. FitToText is checked against NeededSize,
 * which rebuilds the expected size from those measures. DrawCaption records drawing into an
 * enhanced metafile, and TextOrigins and the font records give the positions, escapements and
 * bullet ellipses to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas/shapes/FOMatrix.h"
#include "tests/canvas/text/TextTestSupport.h"

using namespace text_test;

namespace {

// The frame whose inner width (inside the line width and the margins) leaves exactly the extent of
// `fits` available for a line.
CRect FrameFor(CFOStaticShape* shape, FontDC& dc, const std::u16string& fits) {
  int l = 0, t = 0, r = 0, b = 0;
  shape->CalcTextRect(dc.get(), l, t, r, b);
  const int lineWidth = shape->GetCompProperties()->GetLineWidth();
  // The width adds both line widths and the left and right margins to the extent less one: extent
  // 60, line width 1 and margins 3 and 4 give 60-1+2+7 = 68.
  return CRect(0, 0, dc.Extent(fits) - 1 + 2 * lineWidth + l + r, 200);
}

struct SplitCase {
  const char* name;
  bool multiLine;
  std::u16string text;
  std::u16string fits;  // the widest text a line may hold
  std::vector<std::u16string> lines;
};

TEST(CFOStaticShape, SplitTextCutsLinesAtWordsAndBreaks) {
  // The cases cover wrapping at blanks that stay on their line, words wider than the frame, CR LF,
  // a bare CR before CR LF, bare LF breaks and empty text.
  const SplitCase cases[] = {
      {"single-line text is one line whatever the width", false, u"alpha beta gamma", u"a", {u"alpha beta gamma"}},
      {"third word wraps, the blank stays with the line", true, u"alpha beta gamma", u"alpha beta ",
       {u"alpha beta ", u"gamma"}},
      {"a too-wide word is a line with its blank", true, u"extraordinary word", u"word ", {u"extraordinary ", u"word"}},
      {"a too-wide word ended by CR LF adds no empty line", true, u"extraordinary\r\nword", u"word ",
       {u"extraordinary", u"word"}},
      {"a too-wide last word", true, u"extraordinary", u"word", {u"extraordinary"}},
      {"a trailing CR LF adds an empty line", true, u"abc\r\n", u"abc def ghi", {u"abc", u""}},
      {"a soft break is two breaks", true, u"abc\r\r\ndef", u"abc def ghi", {u"abc", u"", u"def"}},
      {"a blank line between paragraphs", true, u"ab\n\ncd", u"abc def ghi", {u"ab", u"", u"cd"}},
      {"empty text has no line", true, u"", u"abc", {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextShapePtr shape = MakeText(RECT{0, 0, 100, 50}, u"");
    SetProp(shape.Get(), P_ID_MULTI_LINE, c.multiLine, CFOPropertyValue::TypeBool);
    FontDC dc(shape.Get());
    CStringArray lines;
    // SplitText fills lines and returns how many it added, which must equal the expected line
    // count.
    const int added = shape->SplitText(dc.get(), FrameFor(shape.Get(), dc, c.fits), CString(c.text.c_str()), lines);
    std::vector<std::u16string> got;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) got.emplace_back(static_cast<LPCWSTR>(lines[i]));
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(added, static_cast<int>(c.lines.size()));
  }
}

TEST(CFOStaticShape, TextLayoutMeasuresLinesAndGivesEmptyTextOneCharacter) {
  TextShapePtr shape = MakeText(RECT{0, 0, 400, 200}, u"");
  FontDC dc(shape.Get());
  const TEXTMETRICW tm = dc.Metrics();
  int first = -1;
  // Empty text measures one average character wide and one line tall including external leading,
  // with a first line height of 0.
  EXPECT_EQ(shape->CalcTextLayout(dc.get(), CRect(0, 0, 400, 200), u"", first),
            CSize(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading));
  EXPECT_EQ(first, 0);

  // The trailing CR LF adds an empty last line of tmHeight, and first receives the height of the
  // first line.
  const CSize size = shape->CalcTextLayout(dc.get(), CRect(0, 0, 400, 200), u"ab\r\nwide line\r\n", first);
  SIZE ab{}, wide{};
  GetTextExtentPoint32W(dc.hdc(), u"ab", 2, &ab);
  GetTextExtentPoint32W(dc.hdc(), u"wide line", 9, &wide);
  EXPECT_EQ(size, CSize(std::max(ab.cx, wide.cx), ab.cy + wide.cy + tm.tmHeight));  // the empty last line
  EXPECT_EQ(first, ab.cy);
}

TEST(CFOStaticShape, MarginsComeFromTheFontAndWidenForBullets) {
  TextShapePtr shape = MakeText(RECT{0, 0, 100, 50}, u"");
  FontDC dc(shape.Get());
  const TEXTMETRICW tm = dc.Metrics();
  int l = 0, t = 0, r = 0, b = 0;
  shape->CalcTextRect(dc.get(), l, t, r, b);
  const int c = tm.tmAveCharWidth, e = tm.tmExternalLeading;
  // With an average width of 7 and external leading of 3, the margins are 3, 1, 4 and 2; the odd
  // unit goes to the right and bottom.
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{c / 2, e / 2, c - c / 2, e - e / 2}));
  SetProp(shape.Get(), P_ID_BULLET_STYLE, 1);
  shape->CalcTextRect(dc.get(), l, t, r, b);
  // With a bullet style the horizontal margins use four character widths, so 28 splits into 14 and
  // 14.
  EXPECT_EQ((std::vector<int>{l, r}), (std::vector<int>{(4 * c) / 2, 4 * c - (4 * c) / 2}));
}

// The size FitToText asks for, from the measured metrics of the shape's font.
CSize NeededSize(CFOStaticShape* shape, const std::u16string& text, const CRect& frame) {
  FontDC dc(shape);
  int l = 0, t = 0, r = 0, b = 0;
  shape->CalcTextRect(dc.get(), l, t, r, b);
  int first = 0;
  const CSize size = shape->CalcTextLayout(dc.get(), frame, CString(text.c_str()), first);
  const int lw = shape->GetCompProperties()->GetLineWidth();
  // The width is the layout width plus the margins, both line widths, half the first line height
  // and 2, with a minimum of 20. For example, 40+3+4+2+8+2 gives 59. The height adds the margins,
  // the line widths and a quarter of the first line height, and any height under 15 becomes 20.
  int w = std::max(static_cast<int>(size.cx) + l + r + 2 * lw + first / 2 + 2, 20);
  int h = size.cy + t + b + 2 * lw + first / 4;
  return CSize(w, h < 15 ? 20 : h);
}

TEST(CFOStaticShape, FitToTextGrowsToMeasuredTextAndNeverShrinks) {
  {
    SCOPED_TRACE("empty caption in a tiny shape");
    TextShapePtr shape = MakeText(RECT{10, 20, 15, 25}, u"");
    const CSize need = NeededSize(shape.Get(), u"", CRect(10, 20, 15, 25));
    EXPECT_GE(need.cx, 20);
    shape->FitToText(nullptr);
    // The empty caption grows the shape from its top-left corner, and the expected height is two
    // more than NeededSize gives.
    EXPECT_EQ(shape->GetBoundRect(), CRect(10, 20, 10 + need.cx, 20 + need.cy + 2));
  }
  {
    SCOPED_TRACE("a line wider than the shape");
    TextShapePtr shape = MakeText(RECT{0, 0, 30, 200}, u"Lecture");
    const CSize need = NeededSize(shape.Get(), u"Lecture", CRect(0, 0, 30, 200));
    shape->FitToText(nullptr);
    // Only the width grows, to the needed width; the 200-pixel height already fits.
    EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, need.cx, 200));
  }
  {
    SCOPED_TRACE("a shape larger than its text keeps its size");
    TextShapePtr shape = MakeText(RECT{0, 0, 400, 300}, u"Hi");
    shape->FitToText(nullptr);
    EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, 400, 300));
  }
  {
    SCOPED_TRACE("fit to text switched off");
    TextShapePtr shape = MakeText(RECT{0, 0, 5, 5}, u"Lecture notes");
    shape->SetFitToText(0);
    shape->FitToText(nullptr);
    EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, 5, 5));
  }
}

TEST(CFOStaticShape, FittingARotatedShapeThatFitsKeepsItsFrame) {
  TextShapePtr shape = MakeText(RECT{100, 100, 400, 200}, u"Hi");
  shape->Rotate(300, 250, 150);
  std::vector<POINT> before(shape->GetPointsData(), shape->GetPointsData() + 4);
  shape->FitToText(nullptr);
  for (int i = 0; i < 4; ++i) {
    // The corners may move by one pixel of rounding when a rotated shape is refitted.
    EXPECT_NEAR(shape->GetPoint(i).x, before[i].x, 1) << i;
    EXPECT_NEAR(shape->GetPoint(i).y, before[i].y, 1) << i;
  }
  EXPECT_EQ(shape->GetRotateAngle(), 300);
}

TEST(CFOStaticShape, FittingARotatedShapeGrowsItsFrameAndKeepsTheAngleAndCorner) {
  TextShapePtr shape = MakeText(RECT{100, 100, 130, 200}, u"Lecture notes");
  // A 30-wide shape is too narrow for the caption. Fitting widens its unrotated frame to the
  // needed width and keeps its height of 100, its angle and its bound rect's top-left corner.
  shape->Rotate(300, 115, 150);
  const CRect before = shape->GetBoundRect();
  shape->FitToText(nullptr);
  const CRect after = shape->GetBoundRect();
  EXPECT_EQ(shape->GetRotateAngle(), 300);
  EXPECT_EQ(after.TopLeft(), before.TopLeft());
  POINT topLeft{}, bottomRight{};
  shape->GetUnrotatedFrame(topLeft, bottomRight);
  const CSize need = NeededSize(shape.Get(), u"Lecture notes", CRect(0, 0, 30, 100));
  EXPECT_NEAR(bottomRight.x - topLeft.x, need.cx, 1);
  EXPECT_NEAR(bottomRight.y - topLeft.y, 100, 1);
}

// Draws the shape's caption into a metafile the way the shape's painting does (the shape's font
// selected) and gives back its records.
std::vector<Record> DrawCaption(CFOStaticShape* shape) {
  // A memory DC is the metafile's reference device. The font is deselected before the metafile is
  // closed, and both handles are freed once the records are read.
  HDC reference = CreateCompatibleDC(nullptr);
  HDC recording = CreateEnhMetaFileW(reference, nullptr, nullptr, nullptr);
  const HGDIOBJ old = SelectObject(recording, shape->GetCompProperties()->GetFont(recording));
  shape->DrawShapeText(CDC::FromHandle(recording), shape->GetCaption(), shape->GetBoundRect(),
                       shape->GetDrawTextFormat());
  SelectObject(recording, old);
  HENHMETAFILE metafile = CloseEnhMetaFile(recording);
  std::vector<Record> records = Records(metafile);
  DeleteEnhMetaFile(metafile);
  DeleteDC(reference);
  return records;
}

std::vector<POINT> TextOrigins(const std::vector<Record>& records) {
  std::vector<POINT> origins;
  for (const Record& r : records)
    if (r.type == kEmrExtTextOut) origins.push_back(POINT{r.Long(36), r.Long(40)});
  return origins;
}

TEST(CFOStaticShape, RotatedTextRunsAlongTheRotatedFrameWithTheNegatedEscapement) {
  TextShapePtr shape = MakeText(RECT{100, 100, 400, 200}, u"first line\r\nsecond");
  shape->Rotate(300, 250, 150);
  SetProp(shape.Get(), P_ID_BULLET_STYLE, 1);
  ASSERT_EQ(shape->GetRotateAngle(), 300);

  const std::vector<Record> records = DrawCaption(shape.Get());
  std::vector<LONG> escapements;
  for (const Record& r : records)
    if (r.type == kEmrExtCreateFont && r.Long(20) != 0) escapements.push_back(r.Long(20)), escapements.push_back(r.Long(24));
  EXPECT_EQ(escapements, (std::vector<LONG>{-300, -300}));
  // With the shape turned, the bullet style draws no ellipses.
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const Record& r) { return r.type == kEmrEllipse; }), 0);

  // Expected origins: the frame of the shape turned upright about the centre of its bounds, shrunk
  // by the line width and the margins; each line at the frame's left, one line height lower than
  // the last, turned back with the shape.
  FontDC dc(shape.Get());
  const CPoint centre = shape->GetBoundRect().CenterPoint();
  CFOMatrix upright;
  upright.Translate(-centre.x, -centre.y);
  upright.Rotate(-300);
  upright.Translate(centre.x, centre.y);
  std::vector<POINT> corners(shape->GetPointsData(), shape->GetPointsData() + 4);
  upright.TransformPoints(corners.data(), 4);
  CRect frame(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const POINT& p : corners) {
    frame.left = std::min(frame.left, p.x);
    frame.top = std::min(frame.top, p.y);
    frame.right = std::max(frame.right, p.x);
    frame.bottom = std::max(frame.bottom, p.y);
  }
  int l = 0, t = 0, r = 0, b = 0;
  shape->CalcTextRect(dc.get(), l, t, r, b);
  frame.DeflateRect(1, 1);
  frame.DeflateRect(l, t, r, b);
  const int lineHeight = dc.Metrics().tmHeight;
  std::vector<POINT> expected = {{frame.left, frame.top}, {frame.left, frame.top + lineHeight}};
  for (POINT& p : expected) upright.InverseTransformPoint(p);
  const std::vector<POINT> origins = TextOrigins(records);
  ASSERT_EQ(origins.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(origins[i].x, expected[i].x) << i;
    EXPECT_EQ(origins[i].y, expected[i].y) << i;
  }
}

TEST(CFOStaticShape, UprightTextIsAlignedInItsFrameWithBullets) {
  struct AlignCase {
    int align;
    int (*x)(const CRect& frame, int width);
  };
  // Alignment 0 puts a line at the frame's left, 1 centres it by halving the spare width with
  // integer division, and 2 ends it at the frame's right.
  const AlignCase cases[] = {
      {0, [](const CRect& f, int) { return static_cast<int>(f.left); }},
      {1, [](const CRect& f, int w) { return static_cast<int>(f.left + (f.Width() - w) / 2); }},
      {2, [](const CRect& f, int w) { return static_cast<int>(f.right - w); }},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.align);
    TextShapePtr shape = MakeText(RECT{10, 10, 310, 110}, u"one\r\ntwo words");
    SetProp(shape.Get(), P_ID_HORZ_ALIGN, c.align);
    SetProp(shape.Get(), P_ID_BULLET_STYLE, 1);
    FontDC dc(shape.Get());
    int l = 0, t = 0, r = 0, b = 0;
    shape->CalcTextRect(dc.get(), l, t, r, b);
    CRect frame(10, 10, 310, 110);
    frame.DeflateRect(1, 1);
    frame.DeflateRect(l, t, r, b);
    const int h = dc.Metrics().tmHeight;
    const std::vector<Record> records = DrawCaption(shape.Get());
    const std::vector<POINT> origins = TextOrigins(records);
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0].x, c.x(frame, dc.Extent(u"one")));
    EXPECT_EQ(origins[1].x, c.x(frame, dc.Extent(u"two words")));
    EXPECT_EQ(origins[0].y, frame.top);
    EXPECT_EQ(origins[1].y, frame.top + h);
    // An upright shape draws one bullet ellipse per line, so two lines give two.
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const Record& r) { return r.type == kEmrEllipse; }), 2);
  }
}

TEST(CFOStaticShape, SingleLineTextIsCentredOrBottomAlignedVertically) {
  const int aligns[] = {0, 1, 2};
  for (int vertical : aligns) {
    SCOPED_TRACE(vertical);
    TextShapePtr shape = MakeText(RECT{0, 0, 300, 100}, u"one line");
    SetProp(shape.Get(), P_ID_MULTI_LINE, FALSE, CFOPropertyValue::TypeBool);
    SetProp(shape.Get(), P_ID_VERT_ALIGN, vertical);
    FontDC dc(shape.Get());
    int l = 0, t = 0, r = 0, b = 0;
    shape->CalcTextRect(dc.get(), l, t, r, b);
    CRect frame(0, 0, 300, 100);
    frame.DeflateRect(1, 1);
    frame.DeflateRect(l, t, r, b);
    const int h = dc.Metrics().tmHeight;
    const int expected[] = {frame.top, frame.top + (frame.Height() - h) / 2, frame.bottom - h};
    const std::vector<POINT> origins = TextOrigins(DrawCaption(shape.Get()));
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0].y, expected[vertical]);
  }
}

TEST(CFOStaticShape, EmptyCaptionDrawsNothing) {
  TextShapePtr shape = MakeText(RECT{0, 0, 100, 50}, u"");
  // An empty caption produces no text output records at all.
  EXPECT_TRUE(TextOrigins(DrawCaption(shape.Get())).empty());
}

}  // namespace

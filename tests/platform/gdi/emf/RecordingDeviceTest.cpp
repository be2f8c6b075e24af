// What a metafile DC records, refuses and leaves out, call by call, and that figure calls inside
// a path land between the recorded path brackets.
#include <functional>

#include "platform/base/Errors.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/platform/gdi/GdiFixture.h"
#include "tests/platform/gdi/emf/EmfScene.h"

namespace zurerer::gdi::test {
namespace {

class RecordingDeviceTest : public GdiTest {};

std::vector<BYTE> MetafileBytes(HENHMETAFILE m) {
  std::vector<BYTE> bits(GetEnhMetaFileBits(m, 0, nullptr));
  GetEnhMetaFileBits(m, static_cast<UINT>(bits.size()), bits.data());
  return bits;
}

// Records one call (with a memory source DC at hand for the blits) and returns the metafile's
// bytes; *result is what the call answered.
std::vector<BYTE> RecordCall(const std::function<long long(HDC, HDC)>& call, long long* result) {
  // An 8 by 8 red memory canvas serves as the source DC for the blit cases.
  Canvas source(8, 8, kRed);
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Cleared before the call, so the error a case reads afterwards comes from that call alone.
  SetLastError(0);
  *result = call ? call(recording, source.dc()) : 0;
  HENHMETAFILE m = CloseEnhMetaFile(recording);
  std::vector<BYTE> bytes = MetafileBytes(m);
  DeleteEnhMetaFile(m);
  return bytes;
}

// Blends with a constant alpha of 128 and no per-pixel alpha flag.
constexpr BLENDFUNCTION kHalf = {AC_SRC_OVER, 0, 128, 0};

// Each case checks three things: the call's return value, whether the metafile bytes differ from
// the empty baseline, and GetLastError right after the call.
TEST_F(RecordingDeviceTest, EachDrawingCallIsRecordedRefusedOrLeftOutAsDocumented) {
  static const POINT kPoints[] = {{1, 1}, {20, 5}, {10, 20}, {30, 30}};
  // One polygon made of the first three of kPoints.
  static const INT kCounts[] = {3};
  SceneDib dib;
  struct Case {
    const char* name;
    std::function<long long(HDC, HDC)> call;
    long long answer;
    bool recorded;
    DWORD error;  // GetLastError after the call
  };
  // The brush and region are captured by reference in several lambdas and are deleted only after
  // every case has run.
  HBRUSH brush = CreateSolidBrush(kBlue);
  HRGN rgn = CreateRectRgn(2, 2, 12, 9);
  const Case cases[] = {
      {"LineTo", [](HDC dc, HDC) { return LineTo(dc, 10, 10); }, TRUE, true, 0},
      {"Polyline", [](HDC dc, HDC) { return Polyline(dc, kPoints, 3); }, TRUE, true, 0},
      {"PolylineTo", [](HDC dc, HDC) { return PolylineTo(dc, kPoints, 3); }, TRUE, true, 0},
      {"PolyBezier", [](HDC dc, HDC) { return PolyBezier(dc, kPoints, 4); }, TRUE, true, 0},
      {"PolyBezierTo", [](HDC dc, HDC) { return PolyBezierTo(dc, kPoints, 3); }, TRUE, true, 0},
      {"Polygon", [](HDC dc, HDC) { return Polygon(dc, kPoints, 3); }, TRUE, true, 0},
      {"PolyPolygon", [](HDC dc, HDC) { return PolyPolygon(dc, kPoints, kCounts, 1); }, TRUE, true, 0},
      {"Rectangle", [](HDC dc, HDC) { return Rectangle(dc, 1, 2, 30, 20); }, TRUE, true, 0},
      {"RoundRect", [](HDC dc, HDC) { return RoundRect(dc, 1, 2, 30, 20, 6, 6); }, TRUE, true, 0},
      {"Ellipse", [](HDC dc, HDC) { return Ellipse(dc, 1, 2, 30, 20); }, TRUE, true, 0},
      {"AngleArc", [](HDC dc, HDC) { return AngleArc(dc, 20, 20, 10, 0, 90); }, TRUE, true, 0},
      {"SetPixel", [](HDC dc, HDC) { return SetPixel(dc, 3, 4, kGreen); }, kGreen, true, 0},
      {"FillRect", [&](HDC dc, HDC) { RECT r{1, 1, 9, 9}; return FillRect(dc, &r, brush); }, 1, true, 0},
      {"FrameRect", [&](HDC dc, HDC) { RECT r{1, 1, 9, 9}; return FrameRect(dc, &r, brush); }, 1, true, 0},
      {"InvertRect", [](HDC dc, HDC) { RECT r{1, 1, 9, 9}; return InvertRect(dc, &r); }, TRUE, true, 0},
      {"FillRgn", [&](HDC dc, HDC) { return FillRgn(dc, rgn, brush); }, TRUE, true, 0},
      {"FrameRgn", [&](HDC dc, HDC) { return FrameRgn(dc, rgn, brush, 2, 2); }, TRUE, true, 0},
      {"PaintRgn", [&](HDC dc, HDC) { return PaintRgn(dc, rgn); }, TRUE, true, 0},
      {"InvertRgn", [&](HDC dc, HDC) { return InvertRgn(dc, rgn); }, TRUE, true, 0},
      {"PatBlt", [](HDC dc, HDC) { return PatBlt(dc, 1, 1, 9, 9, PATCOPY); }, TRUE, true, 0},
      {"BitBlt without a source", [](HDC dc, HDC) { return BitBlt(dc, 1, 1, 9, 9, nullptr, 0, 0, PATCOPY); }, TRUE,
       true, 0},
      {"BitBlt", [](HDC dc, HDC src) { return BitBlt(dc, 1, 1, 8, 8, src, 0, 0, SRCCOPY); }, TRUE, true, 0},
      {"StretchBlt", [](HDC dc, HDC src) { return StretchBlt(dc, 1, 1, 16, 16, src, 0, 0, 8, 8, SRCCOPY); }, TRUE,
       true, 0},
      {"StretchDIBits",
       [&](HDC dc, HDC) { return StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 4, 4, dib.pixels, &dib.info, DIB_RGB_COLORS, SRCCOPY); },
       4, true, 0},
      {"ExtTextOutW", [](HDC dc, HDC) { return ExtTextOutW(dc, 2, 2, 0, nullptr, u"Ab", 2, nullptr); }, TRUE, true, 0},
      {"AlphaBlend", [](HDC dc, HDC src) { return AlphaBlend(dc, 0, 0, 8, 8, src, 0, 0, 8, 8, kHalf); }, FALSE, false,
       ERROR_NOT_SUPPORTED},
      {"SetDIBitsToDevice",
       [&](HDC dc, HDC) { return SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.pixels, &dib.info, DIB_RGB_COLORS); },
       0, false, ERROR_NOT_SUPPORTED},
      {"DrawFocusRect", [](HDC dc, HDC) { RECT r{1, 1, 9, 9}; return DrawFocusRect(dc, &r); }, TRUE, false, 0},
      {"DrawTextW", [](HDC dc, HDC) { RECT r{0, 0, 90, 40}; return static_cast<long long>(DrawTextW(dc, u"Ab", 2, &r, 0) > 0); },
       1, false, 0},
      {"GetPixel", [](HDC dc, HDC) { return GetPixel(dc, 3, 4); }, CLR_INVALID, false, 0},
  };
  long long none = 0;
  // Bytes of a metafile with no drawing call, which every case is compared against.
  const std::vector<BYTE> empty = RecordCall(nullptr, &none);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long long answer = 0;
    DWORD error = 0;
    std::vector<BYTE> bytes = RecordCall(
        [&](HDC dc, HDC src) {
          // GetLastError is read right after the call, before RecordCall closes the metafile and
          // could change it.
          long long a = c.call(dc, src);
          error = GetLastError();
          return a;
        },
        &answer);
    EXPECT_EQ(answer, c.answer);
    // Any change in bytes counts as recorded, so a call that adds any record passes as recorded.
    EXPECT_EQ(bytes != empty, c.recorded);
    EXPECT_EQ(error, c.error);
  }
  DeleteObject(rgn);
  DeleteObject(brush);
}

TEST_F(RecordingDeviceTest, ABlitWithoutASourceIsRecordedAsPatBlt) {
  long long answer = 0;
  // DSTINVERT reads no source, so each of the three calls can run with a null source DC.
  std::vector<BYTE> patBlt = RecordCall([](HDC dc, HDC) { return PatBlt(dc, 2, 3, 20, 10, DSTINVERT); }, &answer);
  std::vector<BYTE> bitBlt =
      RecordCall([](HDC dc, HDC) { return BitBlt(dc, 2, 3, 20, 10, nullptr, 0, 0, DSTINVERT); }, &answer);
  std::vector<BYTE> stretchBlt =
      RecordCall([](HDC dc, HDC) { return StretchBlt(dc, 2, 3, 20, 10, nullptr, 0, 0, 5, 5, DSTINVERT); }, &answer);
  // The source-less BitBlt and StretchBlt must produce bytes identical to the PatBlt recording.
  EXPECT_EQ(bitBlt, patBlt);
  EXPECT_EQ(stretchBlt, patBlt);
}

// A path of every figure call, stroked and filled.
void DrawPathScene(HDC dc) {
  static const POINT kLine[] = {{40, 5}, {55, 20}};
  static const POINT kBezier[] = {{60, 5}, {70, 30}, {80, 0}, {90, 25}};
  static const POINT kTriangle[] = {{5, 40}, {25, 70}, {35, 45}};
  HPEN pen = CreatePen(PS_SOLID, 3, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  BeginPath(dc);
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 30, 10);
  PolylineTo(dc, kLine, 2);
  // Closes the open figure built from MoveToEx, LineTo and PolylineTo before the closed figures
  // that follow.
  CloseFigure(dc);
  PolyBezier(dc, kBezier, 4);
  Polygon(dc, kTriangle, 3);
  Rectangle(dc, 45, 40, 70, 60);
  Ellipse(dc, 72, 40, 95, 75);
  EndPath(dc);
  StrokeAndFillPath(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(RecordingDeviceTest, FiguresInsideAPathPlayBackAsThePathDrawnDirectly) {
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  DrawPathScene(recording);
  HENHMETAFILE m = CloseEnhMetaFile(recording);
  ASSERT_NE(m, nullptr);
  ENHMETAHEADER h{};
  ASSERT_EQ(GetEnhMetaFileHeader(m, sizeof h, &h), sizeof h);
  Canvas direct(100, 80), played(100, 80);
  DrawPathScene(direct.dc());
  // rclBounds includes its right and bottom edges, so one is added to each to make the play
  // rectangle cover the recorded pixels one to one.
  RECT rect{h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), m, &rect));
  EXPECT_EQ(played.Snapshot(), direct.Snapshot());
  // More than 500 blue pixels shows the fill was played, not only the outline.
  EXPECT_GT(direct.Count(kBlue), 500);  // the fill
  DeleteEnhMetaFile(m);
}

}  // namespace
}  // namespace zurerer::gdi::test

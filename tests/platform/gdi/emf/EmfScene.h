// A scene of rectangles, ellipses, lines, polygons, text and a bitmap, drawn directly on a DC or
// written as metafile records with the same calls' arguments.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/emf/EmfWriter.h"
#include "platform/gdi/text/Text.h"

namespace zurerer::gdi::test {

using emf::EmfRecord;

// A negative lfHeight asks for a character height of 14 rather than a cell height. sizeof the
// literal includes its terminating null, so the face name is copied already terminated.
inline LOGFONTW SceneFont() {
  LOGFONTW font{};
  font.lfHeight = -14;
  font.lfWeight = 400;
  std::memcpy(font.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
  return font;
}

// A 4x4 top-down 32-bit DIB of four coloured quarters.
struct SceneDib {
  BITMAPINFO info{};
  std::uint32_t pixels[16];
  SceneDib() {
    // The negative height makes the DIB top-down. The image size is 16 pixels times 4 bytes, which
    // is 64.
    info.bmiHeader = BITMAPINFOHEADER{40, 4, -4, 1, 32, BI_RGB, 64, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
      int x = i % 4, y = i / 4;
      pixels[i] = x < 2 ? (y < 2 ? 0xFF0000u : 0x00FF00u) : (y < 2 ? 0x0000FFu : 0x000000u);
    }
  }
};

// These point arrays are shared by DrawScene and SceneMetafile, so the drawn and the hand-written
// records use the same points.
constexpr POINT kScenePolygon[] = {{10, 40}, {30, 75}, {45, 50}};
constexpr POINT kScenePolyline[] = {{60, 50}, {70, 75}, {90, 60}};

inline void DrawScene(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  LOGFONTW lf = SceneFont();
  HFONT font = CreateFontIndirectW(&lf);
  // The previous pen, brush and font are restored before the created ones are deleted, so none is
  // deleted while still selected.
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush), oldFont = SelectObject(dc, font);
  Rectangle(dc, 5, 5, 40, 30);
  Ellipse(dc, 50, 5, 95, 40);
  MoveToEx(dc, 5, 70, nullptr);
  LineTo(dc, 95, 45);
  Polygon(dc, kScenePolygon, 3);
  Polyline(dc, kScenePolyline, 3);
  RoundRect(dc, 50, 60, 95, 78, 10, 10);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 128, 0));
  ExtTextOutW(dc, 10, 32, 0, nullptr, u"Hi", 2, nullptr);
  SceneDib dib;
  // Stretches the 4x4 DIB to 8x8 at (80,2), so each source pixel becomes a 2x2 block.
  StretchDIBits(dc, 80, 2, 8, 8, 0, 0, 4, 4, dib.pixels, &dib.info, DIB_RGB_COLORS, SRCCOPY);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
}

// Clipping, a moved window origin, plain fills, a filled path, curves and blits from a bitmap.
inline void DrawClippedScene(HDC dc) {
  // Draws the fill and both blits before any clip is set, so those parts are unclipped. The clip
  // rectangle is set before the window origin moves. A window origin of (-4,-3) shifts everything
  // drawn after it by (+4,+3) on the device.
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 160, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  RECT fill{0, 0, 90, 70};
  FillSolidRect(dc, &fill, RGB(250, 240, 200));
  static const std::uint32_t kTile[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x808080};
  HBITMAP tile = CreateBitmap(3, 2, 1, 32, kTile);
  // The memory DC is made compatible with dc, which may itself be a metafile DC. The tile is
  // selected out again before the memory DC and the bitmap are deleted.
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ oldTile = SelectObject(memory, tile);
  BitBlt(dc, 70, 2, 3, 2, memory, 0, 0, SRCCOPY);
  StretchBlt(dc, 75, 2, 6, 4, memory, 0, 0, 3, 2, SRCCOPY);
  SelectObject(memory, oldTile);
  DeleteDC(memory);
  DeleteObject(tile);
  IntersectClipRect(dc, 10, 10, 70, 60);
  SetWindowOrgEx(dc, -4, -3, nullptr);
  BeginPath(dc);
  Ellipse(dc, 0, 0, 60, 40);
  EndPath(dc);
  StrokeAndFillPath(dc);
  const POINT curve[] = {{0, 60}, {20, 0}, {50, 90}, {80, 20}};
  PolyBezier(dc, curve, 4);
  RECT box{50, 40, 85, 65};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  SetPixelV(dc, 12, 12, RGB(255, 0, 255));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// Pattern brushes, region and frame fills, inversions, a full-circle arc and brush blits.
inline void DrawFillScene(HDC dc) {
  // The monochrome pattern brush takes its colours from the text and background colours set below.
  // Each 8-pixel row of the 1-bit bitmap is stored in one WORD.
  static const WORD kStripes[8] = {0xFF00, 0x0000, 0xFF00, 0x0000, 0xAA00, 0x5500, 0xFF00, 0x0000};
  HBITMAP monoBits = CreateBitmap(8, 8, 1, 1, kStripes);
  HBRUSH mono = CreatePatternBrush(monoBits);
  static const std::uint32_t kChecks[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
  HBITMAP colourBits = CreateBitmap(3, 2, 1, 32, kChecks);
  HBRUSH colour = CreatePatternBrush(colourBits);
  SetTextColor(dc, RGB(200, 0, 0));
  SetBkColor(dc, RGB(255, 255, 160));
  HGDIOBJ oldBrush = SelectObject(dc, mono);
  Rectangle(dc, 2, 2, 30, 25);
  RECT box{32, 2, 55, 25};
  FillRect(dc, &box, colour);
  HRGN ellipse = CreateEllipticRgn(58, 2, 95, 30), bar = CreateRectRgn(60, 12, 98, 18);
  // XOR of the ellipse and the bar leaves the ellipse with the bar's band removed, plus the ends
  // of the bar that stick out past the ellipse.
  CombineRgn(ellipse, ellipse, bar, RGN_XOR);
  FillRgn(dc, ellipse, colour);
  FrameRgn(dc, ellipse, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
  HRGN corner = CreateRectRgn(2, 30, 20, 45);
  // PaintRgn fills with the brush currently selected, which is the monochrome pattern here.
  PaintRgn(dc, corner);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 160));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, 5, 60, nullptr);
  // AngleArc first draws a straight line from the current position (5,60) to the start of the arc.
  // LineTo then continues from the arc's end.
  AngleArc(dc, 45, 55, 15, 0.0f, 360.0f);
  LineTo(dc, 90, 75);
  SelectObject(dc, colour);
  PatBlt(dc, 65, 35, 30, 12, PATCOPY);
  // The inverting pattern blit overlaps the PATCOPY block, so it changes pixels both inside and
  // outside that block.
  PatBlt(dc, 70, 40, 10, 20, PATINVERT);
  RECT frame{22, 30, 40, 44}, inverted{24, 32, 34, 48}, system{4, 47, 14, 52}, systemFill{15, 47, 20, 52};
  FrameRect(dc, &frame, colour);
  // A system colour index plus one, cast to a brush handle, makes FrameRect and FillRect use that
  // system colour.
  FrameRect(dc, &system, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
  FillRect(dc, &systemFill, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNSHADOW + 1)));
  InvertRect(dc, &inverted);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  // Every created pen, brush, bitmap and region is deleted only after the original pen and brush
  // have been selected back.
  for (HGDIOBJ object : std::initializer_list<HGDIOBJ>{pen, mono, colour, monoBits, colourBits, ellipse, bar, corner})
    DeleteObject(object);
}

// Builds a record whose payload is four LONGs after the record type, the layout of EMR_RECTANGLE,
// EMR_ELLIPSE and the start of EMR_ROUNDRECT.
inline EmfRecord SceneBox(DWORD type, LONG l, LONG t, LONG r, LONG b) {
  EmfRecord rec(type);
  rec.Long(l).Long(t).Long(r).Long(b);
  return rec;
}

inline EmfRecord ScenePoly16(DWORD type, const POINT* pts, int n) {
  EmfRecord rec(type);
  // The bounds are fixed at the scene's (0,0)-(99,79), followed by the point count. Each point is
  // then narrowed to 16 bits, which the scene's small coordinates survive.
  rec.Long(0).Long(0).Long(99).Long(79).Dword(static_cast<DWORD>(n));
  for (int i = 0; i < n; ++i) rec.Short(static_cast<short>(pts[i].x)).Short(static_cast<short>(pts[i].y));
  return rec;
}

// The scene's records; bounds [0,100) x [0,80) on a 1920x1080 reference device of 508x286 mm.
inline std::vector<BYTE> SceneMetafile() {
  using namespace emf;
  // Writes by hand the records DrawScene would produce. Table slots 1..3 hold the pen, brush and
  // font and are selected in that order. Stock objects are selected back in before the slots are
  // deleted.
  EmfWriter w;
  w.Add(std::move(EmfRecord(EMR_CREATEPEN).Dword(1).Dword(PS_SOLID).Long(3).Long(0).Dword(RGB(255, 0, 0))));
  w.Add(std::move(EmfRecord(EMR_CREATEBRUSHINDIRECT).Dword(2).Dword(BS_SOLID).Dword(RGB(0, 0, 255)).Dword(0)));
  LOGFONTW lf = SceneFont();
  w.Add(std::move(EmfRecord(EMR_EXTCREATEFONTINDIRECTW).Dword(3).Raw(&lf, sizeof lf)));
  for (DWORD i = 1; i <= 3; ++i) w.Add(std::move(EmfRecord(EMR_SELECTOBJECT).Dword(i)));
  w.Add(SceneBox(EMR_RECTANGLE, 5, 5, 40, 30));
  w.Add(SceneBox(EMR_ELLIPSE, 50, 5, 95, 40));
  w.Add(std::move(EmfRecord(EMR_MOVETOEX).Long(5).Long(70)));
  w.Add(std::move(EmfRecord(EMR_LINETO).Long(95).Long(45)));
  w.Add(ScenePoly16(EMR_POLYGON16, kScenePolygon, 3));
  w.Add(ScenePoly16(EMR_POLYLINE16, kScenePolyline, 3));
  w.Add(std::move(SceneBox(EMR_ROUNDRECT, 50, 60, 95, 78).Long(10).Long(10)));
  w.Add(std::move(EmfRecord(EMR_SETBKMODE).Dword(TRANSPARENT)));
  w.Add(std::move(EmfRecord(EMR_SETTEXTCOLOR).Dword(RGB(0, 128, 0))));
  EmfRecord text(EMR_EXTTEXTOUTW);
  // The text record starts with bounds, the graphics mode and two zero scale values, 28 bytes in
  // all.
  text.Long(0).Long(0).Long(99).Long(79).Dword(GM_COMPATIBLE).Dword(0).Dword(0);
  // The text's reference point is (10,32), with 2 characters. 76 is the string's offset from the
  // record start: the 8-byte record header plus 28 + 40 bytes written before it. Options, the clip
  // rectangle and the spacing offset are all zero.
  text.Long(10).Long(32).Dword(2).Dword(76).Dword(0).Long(0).Long(0).Long(0).Long(0).Dword(0);
  // 4 bytes carry the two UTF-16 characters, with no terminator.
  text.Raw(u"Hi", 4);
  w.Add(std::move(text));
  SceneDib dib;
  EmfRecord blit(EMR_STRETCHDIBITS);
  // The inclusive bounds (80,2)-(87,9) cover the 8x8 output. Next come the destination origin and
  // the 4x4 source rectangle.
  blit.Long(80).Long(2).Long(87).Long(9).Long(80).Long(2).Long(0).Long(0).Long(4).Long(4);
  // The header sits at offset 80: the 8-byte record header plus the 72 bytes of fields before it.
  // 40 header bytes place the 64 pixel bytes at 120. The 8x8 destination size comes last.
  blit.Dword(80).Dword(40).Dword(120).Dword(64).Dword(DIB_RGB_COLORS).Dword(SRCCOPY).Long(8).Long(8);
  blit.Raw(&dib.info.bmiHeader, 40).Raw(dib.pixels, 64);
  w.Add(std::move(blit));
  w.Add(std::move(EmfRecord(EMR_SELECTOBJECT).Dword(ENHMETA_STOCK_OBJECT | BLACK_PEN)));
  w.Add(std::move(EmfRecord(EMR_SELECTOBJECT).Dword(ENHMETA_STOCK_OBJECT | WHITE_BRUSH)));
  w.Add(std::move(EmfRecord(EMR_SELECTOBJECT).Dword(ENHMETA_STOCK_OBJECT | SYSTEM_FONT)));
  for (DWORD i = 1; i <= 3; ++i) w.Add(std::move(EmfRecord(EMR_DELETEOBJECT).Dword(i)));
  // The frame is in hundredths of a millimetre on the reference device. 100 pixels * 50800/1920
  // gives about 2645.8, rounded to 2646, and 80 * 28600/1080 gives about 2118.5, rounded to 2119.
  return w.Finish(RECTL{0, 0, 99, 79}, RECTL{0, 0, 2646, 2119}, EmfDevice{}, 4);
}

}  // namespace zurerer::gdi::test

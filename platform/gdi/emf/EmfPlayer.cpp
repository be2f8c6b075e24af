// Plays metafile records into a DC through the public GDI calls. The picture frame is mapped
// onto the destination rectangle by composing the metafile's own mapping with the frame scale
// into one anisotropic mapping of the destination, so lines and fills round exactly as they
// would when drawn through that mapping directly.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/base/IntMath.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EmfRecords.h"
#include "platform/gdi/emf/EnhMetaFileData.h"
#include "platform/gdi/text/Text.h"
#include "platform/gdi/DibFormat.h"

using namespace zurerer;
using namespace zurerer::gdi::emf;

namespace {

// Holds the metafile's own mapping as its records set it. It is kept apart from the DC, whose
// mapping is the composition made by ApplyPage.
struct EmfPageState {
  int mapMode = MM_TEXT;
  POINT windowOrg = {0, 0};
  POINT viewportOrg = {0, 0};
  SIZE windowExt = {1, 1};
  SIZE viewportExt = {1, 1};
};

// Bounds composed extents and origins to plus or minus 2^30, so products of metafile values and
// scale factors fit an int.
int EmfClampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

// Plays one metafile onto one DC. The constructor fixes the frame-to-destination scale; Play then
// dispatches each record, and page records update page_ and reapply the composed mapping. GDI
// objects the metafile creates live in objects_, indexed by the metafile's handle numbers. They
// are deleted when replaced, when a delete record arrives, or when the player is destroyed.
class EmfPlayer {
 public:
  // a/b and c/d convert hundredths of a millimetre, the unit of rclFrame, into pixels of the
  // reference device. Example: a device 1920 pixels and 320 mm wide gives a = 1920 and b = 32000,
  // so a frame right edge of 32000 maps to pixel 1920.
  EmfPlayer(HDC dc, const ENHMETAHEADER& header, const RECT& deviceRect) : dc_(dc), header_(header) {
    // The frame in reference-device pixels.
    long long a = std::max<LONG>(header.szlDevice.cx, 1), b = std::max<LONG>(header.szlMillimeters.cx, 1) * 100LL;
    long long c = std::max<LONG>(header.szlDevice.cy, 1), d = std::max<LONG>(header.szlMillimeters.cy, 1) * 100LL;
    frameLeft_ = RoundDiv<long long>(header.rclFrame.left * a, b);
    frameTop_ = RoundDiv<long long>(header.rclFrame.top * c, d);
    long long fw = RoundDiv<long long>(header.rclFrame.right * a, b) - frameLeft_;
    long long fh = RoundDiv<long long>(header.rclFrame.bottom * c, d) - frameTop_;
    // The scale is destination pixels per frame pixel. An empty frame counts as one pixel wide, so
    // the denominator is never zero.
    Reduce(deviceRect.right - deviceRect.left, fw == 0 ? 1 : fw, &scaleXNum_, &scaleXDen_);
    Reduce(deviceRect.bottom - deviceRect.top, fh == 0 ? 1 : fh, &scaleYNum_, &scaleYDen_);
    destLeft_ = deviceRect.left;
    destTop_ = deviceRect.top;
    // One slot per handle number the header declares, all empty at first.
    objects_.assign(header.nHandles, nullptr);
    // The DC's starting clip is kept so clip records can return to it or intersect with it. When
    // the DC has no clip region, the temporary region is deleted and startClip_ stays null.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc, clip) == 1) {
      startClip_ = clip;
    } else {
      DeleteObject(clip);
    }
  }

  ~EmfPlayer() {
    for (HGDIOBJ object : objects_) {
      if (object) DeleteObject(object);
    }
    if (startClip_) DeleteObject(startClip_);
  }

  void Play(const std::vector<BYTE>& bytes) {
    ApplyPage();
    // Every record starts with its type and total size as 32-bit little-endian words; the size
    // advances to the next record.
    for (std::size_t at = 0; at < bytes.size();) {
      const BYTE* r = bytes.data() + at;
      Record(ReadLe32(r), r);
      at += ReadLe32(r + 4);
    }
  }

 private:
  HDC dc_;
  const ENHMETAHEADER& header_;
  // Frame origin in reference-device pixels, subtracted before scaling.
  long long frameLeft_ = 0, frameTop_ = 0;
  // Frame scale as reduced fractions, with the numerator in destination pixels and the denominator
  // in frame pixels.
  long long scaleXNum_ = 1, scaleXDen_ = 1, scaleYNum_ = 1, scaleYDen_ = 1;
  long long destLeft_ = 0, destTop_ = 0;
  EmfPageState page_;
  // Mirrors the DC's SaveDC stack, so a restore brings back the page mapping as well.
  std::vector<EmfPageState> savedPages_;
  std::vector<HGDIOBJ> objects_;
  // The clip region in force when playback started, or null for none; owned and deleted by the
  // destructor.
  HRGN startClip_ = nullptr;

  // Divides by the greatest common divisor, then halves both terms until each is within 2^20,
  // trading a little precision for headroom when multiplied by extents. Example: 800 over 1920
  // reduces to 5/12. g is 0 only when both terms are 0, and the final check stops a denominator
  // halved to 0 from being used.
  static void Reduce(long long num, long long den, long long* outNum, long long* outDen) {
    long long g = std::gcd(num, den);
    if (g == 0) g = 1;
    num /= g;
    den /= g;
    while (std::llabs(num) > (1LL << 20) || std::llabs(den) > (1LL << 20)) {
      num /= 2;
      den /= 2;
    }
    *outNum = num;
    *outDen = den == 0 ? 1 : den;
  }

  // The metafile's page mapping composed with the frame scale, set on the destination.
  void ApplyPage() {
    SIZE wExt = page_.windowExt, vExt = page_.viewportExt;
    // Under MM_TEXT one logical unit is one reference pixel, so only the frame scale remains.
    if (page_.mapMode == MM_TEXT) wExt = vExt = SIZE{1, 1};
    // The mode is set to anisotropic first, because GDI ignores extents in other modes.
    SetMapMode(dc_, MM_ANISOTROPIC);
    // Window extents are multiplied by the scale denominator and viewport extents by the
    // numerator. Logical-to-device scaling then becomes (vExt * num) / (wExt * den): the
    // metafile's mapping followed by the frame scale.
    SetWindowExtEx(dc_, EmfClampInt(static_cast<long long>(wExt.cx) * scaleXDen_),
                   EmfClampInt(static_cast<long long>(wExt.cy) * scaleYDen_), nullptr);
    SetViewportExtEx(dc_, EmfClampInt(static_cast<long long>(vExt.cx) * scaleXNum_),
                     EmfClampInt(static_cast<long long>(vExt.cy) * scaleYNum_), nullptr);
    SetWindowOrgEx(dc_, page_.windowOrg.x, page_.windowOrg.y, nullptr);
    // The recorded viewport origin is a reference-device pixel, so it goes through the frame
    // offset and scale into destination pixels; the window origin stays in logical units.
    SetViewportOrgEx(dc_, EmfClampInt(DeviceX(page_.viewportOrg.x)), EmfClampInt(DeviceY(page_.viewportOrg.y)),
                     nullptr);
  }

  long long DeviceX(long long x) const { return destLeft_ + RoundDiv<long long>((x - frameLeft_) * scaleXNum_, scaleXDen_); }
  long long DeviceY(long long y) const { return destTop_ + RoundDiv<long long>((y - frameTop_) * scaleYNum_, scaleYDen_); }

  void SetMode(int mode) {
    // Indexed by the map-mode constant: units per millimetre for MM_LOMETRIC through MM_TWIPS,
    // after unused leading entries.
    static constexpr double kUnitsPerMm[] = {0, 0, 10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
    page_.mapMode = mode;
    if (mode >= MM_LOMETRIC && mode <= MM_TWIPS) {
      // The window covers the reference device in the mode's units and the viewport covers its
      // pixels, with y negated because these modes count upward. Example: MM_LOMETRIC on a 320 mm,
      // 1920-pixel-wide device gives a window of 3200 and a viewport of 1920.
      page_.windowExt = SIZE{static_cast<LONG>(std::lround(header_.szlMillimeters.cx * kUnitsPerMm[mode])),
                             static_cast<LONG>(std::lround(header_.szlMillimeters.cy * kUnitsPerMm[mode]))};
      page_.viewportExt = SIZE{header_.szlDevice.cx, -header_.szlDevice.cy};
      // A zero extent would make the mapping divide by zero, so such a header falls back to
      // one-to-one.
      if (page_.windowExt.cx == 0 || page_.windowExt.cy == 0 || page_.viewportExt.cx == 0 ||
          page_.viewportExt.cy == 0)
        page_.windowExt = page_.viewportExt = SIZE{1, 1};
    } else if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
      // Isotropic and anisotropic modes keep the extents they had; any other mode is treated as
      // MM_TEXT.
      page_.mapMode = MM_TEXT;
    }
  }

  // Points are pairs of signed 16-bit values, 4 bytes each, or of signed 32-bit values, 8 bytes
  // each.
  static std::vector<POINT> Points(const BYTE* p, std::size_t count, bool small) {
    std::vector<POINT> out(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (small) {
        out[i] = POINT{ReadLeS16(p + i * 4), ReadLeS16(p + i * 4 + 2)};
      } else {
        out[i] = POINT{ReadLeS32(p + i * 8), ReadLeS32(p + i * 8 + 4)};
      }
    }
    return out;
  }

  void Poly(DWORD type, const BYTE* r, bool small) {
    // The point count is at offset 24 and the points start at 28, after the record's bounds
    // rectangle.
    std::vector<POINT> pts = Points(r + 28, ReadLe32(r + 24), small);
    DWORD count = static_cast<DWORD>(pts.size());
    switch (type) {
      case EMR_POLYBEZIER: case EMR_POLYBEZIER16: PolyBezier(dc_, pts.data(), count); break;
      case EMR_POLYGON: case EMR_POLYGON16: Polygon(dc_, pts.data(), static_cast<int>(count)); break;
      case EMR_POLYLINE: case EMR_POLYLINE16: Polyline(dc_, pts.data(), static_cast<int>(count)); break;
      case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: PolyBezierTo(dc_, pts.data(), count); break;
      // The remaining dispatched types, EMR_POLYLINETO and its 16-bit form, land here.
      default: PolylineTo(dc_, pts.data(), count); break;
    }
  }

  void PolyPoly(const BYTE* r, bool small, bool polygon) {
    std::size_t polys = ReadLe32(r + 24);
    std::vector<INT> counts(polys);
    for (std::size_t i = 0; i < polys; ++i) counts[i] = static_cast<INT>(ReadLe32(r + 32 + i * 4));
    // Per-figure counts start at offset 32 and the points follow them; the total point count is at
    // 28.
    std::vector<POINT> pts = Points(r + 32 + polys * 4, ReadLe32(r + 28), small);
    if (polygon) {
      PolyPolygon(dc_, pts.data(), counts.data(), static_cast<int>(polys));
      return;
    }
    // Polylines are drawn one figure at a time, each taking the next run of points given by its
    // count.
    std::size_t at = 0;
    for (INT c : counts) {
      Polyline(dc_, pts.data() + at, c);
      at += static_cast<std::size_t>(c);
    }
  }

  void Store(DWORD index, HGDIOBJ object) {
    // A handle number reused without a delete record frees the object it held; storing nullptr is
    // how a delete record frees one.
    if (objects_[index]) DeleteObject(objects_[index]);
    objects_[index] = object;
  }

  void ClipRegion(const BYTE* r) {
    std::size_t cb = ReadLe32(r + 8);
    int mode = ReadLeS32(r + 12);
    // A region record with no data returns the clip to the one in force at the start, or to none.
    if (cb == 0) {
      SelectClipRgn(dc_, startClip_);
      return;
    }
    // Region data rectangles are in reference-device pixels, so each corner goes through DeviceX
    // and DeviceY before the rectangles are combined.
    const BYTE* rects = r + 16 + sizeof(RGNDATAHEADER);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (DWORD i = 0, n = ReadLe32(r + 16 + 8); i < n; ++i) {
      const BYTE* q = rects + i * 16;
      HRGN one = CreateRectRgn(EmfClampInt(DeviceX(ReadLeS32(q))), EmfClampInt(DeviceY(ReadLeS32(q + 4))),
                               EmfClampInt(DeviceX(ReadLeS32(q + 8))), EmfClampInt(DeviceY(ReadLeS32(q + 12))));
      CombineRgn(region, region, one, RGN_OR);
      DeleteObject(one);
    }
    if (mode == RGN_COPY) {
      // A copy still stays inside the caller's starting clip, so playback cannot paint outside it.
      if (startClip_) CombineRgn(region, region, startClip_, RGN_AND);
      SelectClipRgn(dc_, region);
    } else {
      ExtSelectClipRgn(dc_, region, mode);
    }
    // Selecting a clip region takes a copy, so the region built here is deleted.
    DeleteObject(region);
  }

  void TextOut(const BYTE* r) {
    // Offsets from the record start: character count at 44, string offset at 48, options at 52,
    // clip rectangle from 56 to 68, and the offset of the advance array at 72. A zero advance
    // offset means no advances.
    std::size_t chars = ReadLe32(r + 44);
    std::u16string text(chars, u'\0');
    std::memcpy(text.data(), r + ReadLe32(r + 48), chars * 2);
    std::vector<INT> dx;
    if (DWORD offDx = ReadLe32(r + 72)) {
      dx.resize(chars);
      std::memcpy(dx.data(), r + offDx, chars * 4);
    }
    UINT options = ReadLe32(r + 52);
    RECT box{ReadLeS32(r + 56), ReadLeS32(r + 60), ReadLeS32(r + 64), ReadLeS32(r + 68)};
    // The rectangle is passed only when the options say it is used.
    ExtTextOutW(dc_, ReadLeS32(r + 36), ReadLeS32(r + 40), options, (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &box : nullptr,
                text.c_str(), static_cast<UINT>(chars), dx.empty() ? nullptr : dx.data());
  }

  void StretchDib(const BYTE* r) {
    // The bitmap header is copied out of the record into its own buffer before it is read as
    // BITMAPINFO.
    std::vector<BYTE> info(r + ReadLe32(r + 48), r + ReadLe32(r + 48) + ReadLe32(r + 52));
    // Destination position and size come from offsets 24, 28, 72 and 76, and the source rectangle
    // from 32 to 44. The bits, colour usage and raster code come from 56, 64 and 68.
    StretchDIBits(dc_, ReadLeS32(r + 24), ReadLeS32(r + 28), ReadLeS32(r + 72), ReadLeS32(r + 76), ReadLeS32(r + 32),
                  ReadLeS32(r + 36), ReadLeS32(r + 40), ReadLeS32(r + 44), r + ReadLe32(r + 56),
                  reinterpret_cast<const BITMAPINFO*>(info.data()), ReadLe32(r + 64), ReadLe32(r + 68));
  }

  void PatternBrush(const BYTE* r, bool mono) {
    std::vector<BYTE> info(r + ReadLe32(r + 16), r + ReadLe32(r + 16) + ReadLe32(r + 20));
    BITMAPINFOHEADER h;
    std::memcpy(&h, info.data(), sizeof h);
    // A negative height marks a top-down bitmap; only the row count is taken here, and an empty
    // bitmap makes no brush.
    int w = h.biWidth, rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (w <= 0 || rows <= 0) return;
    const BYTE* bits = r + ReadLe32(r + 24);
    HBITMAP bitmap = nullptr;
    if (mono) {
      // A monochrome pattern keeps its bits, which take the colours of the DC it paints on.
      if (h.biBitCount != 1 || h.biCompression != BI_RGB) return;
      const auto in = static_cast<std::size_t>(gdi::DibRowBytes(static_cast<std::uint32_t>(w), 1));
      const auto out = static_cast<std::size_t>(gdi::DeviceBitmapRowBytes(static_cast<std::uint32_t>(w), 1));
      std::vector<BYTE> plane(out * static_cast<std::size_t>(rows));
      // DIB rows run bottom-up unless the height is negative, and the device bitmap's rows run
      // top-down. Rows are therefore reordered while being repacked from DIB stride to device
      // stride.
      for (int y = 0; y < rows; ++y) {
        int from = h.biHeight < 0 ? y : rows - 1 - y;
        std::memcpy(plane.data() + out * static_cast<std::size_t>(y), bits + in * static_cast<std::size_t>(from), out);
      }
      bitmap = CreateBitmap(w, rows, 1, 1, plane.data());
    } else {
      // A colour pattern goes into a 32-bit bitmap filled by SetDIBits; if that fails, no brush is
      // stored.
      bitmap = CreateBitmap(w, rows, 1, 32, nullptr);
      if (bitmap && !SetDIBits(dc_, bitmap, 0, static_cast<UINT>(rows), bits,
                               reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS)) {
        DeleteObject(bitmap);
        bitmap = nullptr;
      }
    }
    if (!bitmap) return;
    // The pattern brush is stored under the record's handle number before the bitmap is deleted.
    Store(ReadLe32(r + 8), CreatePatternBrush(bitmap));
    DeleteObject(bitmap);
  }

  HGDIOBJ ObjectAt(DWORD index) const {
    // A handle number with the stock flag names a stock object by its index; any other number is a
    // slot in objects_.
    return (index & ENHMETA_STOCK_OBJECT) ? GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT))
                                          : objects_[index];
  }

  // FillRgn, FrameRgn, PaintRgn and InvertRgn; the region is in the logical units of the recording.
  void RegionFill(DWORD type, const BYTE* r) {
    // The region data begins after each record's fields: at 28 for paint and invert, 32 for fill
    // (brush at 28), and 40 for frame (brush at 28, frame width and height at 32 and 36).
    std::size_t at = type == EMR_FRAMERGN ? 40 : type == EMR_FILLRGN ? 32 : 28;
    bool brushed = type == EMR_FILLRGN || type == EMR_FRAMERGN;
    std::vector<BYTE> data(r + at, r + at + ReadLe32(r + 24));
    // No transform is given, so the region stays in the recording's logical units and the DC's
    // mapping places it.
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (!region) return;
    HBRUSH brush = brushed ? static_cast<HBRUSH>(ObjectAt(ReadLe32(r + 28))) : nullptr;
    if (type == EMR_PAINTRGN) PaintRgn(dc_, region);
    else if (type == EMR_INVERTRGN) InvertRgn(dc_, region);
    else if (brush && type == EMR_FILLRGN) FillRgn(dc_, region, brush);
    else if (brush) FrameRgn(dc_, region, brush, ReadLeS32(r + 32), ReadLeS32(r + 36));
    DeleteObject(region);
  }

  void Record(DWORD type, const BYTE* r) {
    switch (type) {
      case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
        Poly(type, r, false);
        break;
      case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
      case EMR_POLYLINETO16:
        Poly(type, r, true);
        break;
      case EMR_POLYPOLYLINE: PolyPoly(r, false, false); break;
      case EMR_POLYPOLYGON: PolyPoly(r, false, true); break;
      case EMR_POLYPOLYLINE16: PolyPoly(r, true, false); break;
      case EMR_POLYPOLYGON16: PolyPoly(r, true, true); break;
      case EMR_SETWINDOWEXTEX:
      case EMR_SETVIEWPORTEXTEX: {
        SIZE ext{ReadLeS32(r + 8), ReadLeS32(r + 12)};
        // Extents are kept only in the isotropic and anisotropic modes, and zero extents are
        // dropped.
        if (ext.cx == 0 || ext.cy == 0 || (page_.mapMode != MM_ISOTROPIC && page_.mapMode != MM_ANISOTROPIC)) break;
        (type == EMR_SETWINDOWEXTEX ? page_.windowExt : page_.viewportExt) = ext;
        ApplyPage();
        break;
      }
      case EMR_SETWINDOWORGEX: page_.windowOrg = POINT{ReadLeS32(r + 8), ReadLeS32(r + 12)}; ApplyPage(); break;
      case EMR_SETVIEWPORTORGEX: page_.viewportOrg = POINT{ReadLeS32(r + 8), ReadLeS32(r + 12)}; ApplyPage(); break;
      case EMR_SETMAPMODE: SetMode(ReadLeS32(r + 8)); ApplyPage(); break;
      case EMR_SETBRUSHORGEX: SetBrushOrgEx(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), nullptr); break;
      case EMR_SETPIXELV: SetPixelV(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLe32(r + 16)); break;
      case EMR_SETBKMODE: SetBkMode(dc_, ReadLeS32(r + 8)); break;
      case EMR_SETPOLYFILLMODE: SetPolyFillMode(dc_, ReadLeS32(r + 8)); break;
      case EMR_SETROP2: SetROP2(dc_, ReadLeS32(r + 8)); break;
      case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(dc_, ReadLeS32(r + 8)); break;
      case EMR_SETTEXTALIGN: SetTextAlign(dc_, ReadLe32(r + 8)); break;
      case EMR_SETTEXTCOLOR: SetTextColor(dc_, ReadLe32(r + 8)); break;
      case EMR_SETBKCOLOR: SetBkColor(dc_, ReadLe32(r + 8)); break;
      case EMR_MOVETOEX: MoveToEx(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), nullptr); break;
      case EMR_LINETO: LineTo(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12)); break;
      case EMR_EXCLUDECLIPRECT:
        ExcludeClipRect(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLeS32(r + 16), ReadLeS32(r + 20));
        break;
      case EMR_INTERSECTCLIPRECT:
        IntersectClipRect(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLeS32(r + 16), ReadLeS32(r + 20));
        break;
      case EMR_SAVEDC:
        // The page is pushed only when the DC actually saved, so the two stacks stay the same
        // depth.
        if (SaveDC(dc_)) savedPages_.push_back(page_);
        break;
      case EMR_RESTOREDC: {
        LONG relative = ReadLeS32(r + 8);
        // Only relative restores are played, and only when that many saved pages exist. Example:
        // three saved pages and relative -1 restore savedPages_[2] and leave two.
        if (relative >= 0 || static_cast<std::size_t>(-static_cast<long long>(relative)) > savedPages_.size()) break;
        RestoreDC(dc_, relative);
        page_ = savedPages_[savedPages_.size() + relative];
        savedPages_.resize(savedPages_.size() + relative);
        break;
      }
      case EMR_SELECTOBJECT: {
        DWORD index = ReadLe32(r + 8);
        HGDIOBJ object = ObjectAt(index);
        if (object) SelectObject(dc_, object);
        break;
      }
      case EMR_DELETEOBJECT: Store(ReadLe32(r + 8), nullptr); break;
      case EMR_CREATEPEN: {
        LOGPEN pen{ReadLe32(r + 12), POINT{ReadLeS32(r + 16), ReadLeS32(r + 20)}, ReadLe32(r + 24)};
        Store(ReadLe32(r + 8), CreatePenIndirect(&pen));
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        LOGBRUSH brush{ReadLe32(r + 12), ReadLe32(r + 16), ReadLe32(r + 20)};
        // Other brush styles are not created, and the slot keeps what it held.
        if (brush.lbStyle == BS_SOLID || brush.lbStyle == BS_NULL || brush.lbStyle == BS_HATCHED)
          Store(ReadLe32(r + 8), CreateBrushIndirect(&brush));
        break;
      }
      case EMR_EXTCREATEPEN: {
        LOGBRUSH brush{ReadLe32(r + 36), ReadLe32(r + 40), ReadLe32(r + 44)};
        // The pen's brush style must be one the player creates; otherwise the record is skipped.
        if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) break;
        DWORD entries = ReadLe32(r + 48);
        std::vector<DWORD> styles(entries);
        if (entries) std::memcpy(styles.data(), r + 52, entries * 4);
        Store(ReadLe32(r + 8), ExtCreatePen(ReadLe32(r + 28), ReadLe32(r + 32), &brush, entries,
                                            entries ? styles.data() : nullptr));
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        LOGFONTW font;
        static_assert(sizeof font == kEmfLogFontSize, "font record");
        std::memcpy(&font, r + 12, sizeof font);
        // The face name is forced to end within its buffer in case the record filled all of it.
        font.lfFaceName[LF_FACESIZE - 1] = 0;
        Store(ReadLe32(r + 8), CreateFontIndirectW(&font));
        break;
      }
      case EMR_ELLIPSE: Ellipse(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLeS32(r + 16), ReadLeS32(r + 20)); break;
      case EMR_RECTANGLE: Rectangle(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLeS32(r + 16), ReadLeS32(r + 20)); break;
      case EMR_ROUNDRECT:
        RoundRect(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLeS32(r + 16), ReadLeS32(r + 20), ReadLeS32(r + 24),
                  ReadLeS32(r + 28));
        break;
      case EMR_BEGINPATH: BeginPath(dc_); break;
      case EMR_ENDPATH: EndPath(dc_); break;
      case EMR_CLOSEFIGURE: CloseFigure(dc_); break;
      case EMR_ABORTPATH: AbortPath(dc_); break;
      case EMR_FILLPATH: FillPath(dc_); break;
      case EMR_STROKEPATH: StrokePath(dc_); break;
      case EMR_STROKEANDFILLPATH: StrokeAndFillPath(dc_); break;
      case EMR_SELECTCLIPPATH: SelectClipPath(dc_, ReadLeS32(r + 8)); break;
      case EMR_EXTSELECTCLIPRGN: ClipRegion(r); break;
      case EMR_EXTTEXTOUTW: TextOut(r); break;
      case EMR_STRETCHDIBITS: StretchDib(r); break;
      case EMR_CREATEMONOBRUSH: PatternBrush(r, true); break;
      case EMR_CREATEDIBPATTERNBRUSHPT: PatternBrush(r, false); break;
      case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_PAINTRGN: case EMR_INVERTRGN: RegionFill(type, r); break;
      case EMR_ANGLEARC: {
        FLOAT start, sweep;
        // The angles are stored as raw 32-bit floats and copied bytewise.
        std::memcpy(&start, r + 20, 4);
        std::memcpy(&sweep, r + 24, 4);
        AngleArc(dc_, ReadLeS32(r + 8), ReadLeS32(r + 12), ReadLe32(r + 16), start, sweep);
        break;
      }
      case EMR_BITBLT:
        // Only the form without a source: the selected brush alone.
        if (ReadLe32(r + 96) == 0)
          PatBlt(dc_, ReadLeS32(r + 24), ReadLeS32(r + 28), ReadLeS32(r + 32), ReadLeS32(r + 36), ReadLe32(r + 40));
        break;
      default: break;  // header, end, and records we do not play
    }
  }
};

}  // namespace

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  const EnhMetaFileData* m = EnhMetaFileOf(metafile);
  if (!m || !rect) return FALSE;
  // The destination rectangle is given in the DC's logical units and is converted to device pixels
  // before the mapping is replaced.
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  if (!LPtoDP(dc, corners, 2)) return FALSE;
  int saved = SaveDC(dc);
  if (!saved) return FALSE;
  ENHMETAHEADER header = EnhMetaFileHeaderOf(*m);
  // World transforms can only be reset in advanced mode, so the DC switches there to clear the
  // transform and then switches back.
  SetGraphicsMode(dc, GM_ADVANCED);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc, GM_COMPATIBLE);
  {
    EmfPlayer player(dc, header, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    player.Play(m->bytes);
    // RestoreDC runs inside the block, before the player's destructor deletes the metafile's
    // objects, so none of them is still selected into the DC when deleted.
    RestoreDC(dc, saved);
  }
  // Reports that playback ran; records that failed or were skipped do not change the result.
  return TRUE;
}

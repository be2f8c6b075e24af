// Plays metafile records into a DC through the public GDI calls. The picture frame is mapped
// onto the destination rectangle by composing the metafile's own mapping with the frame scale
// into one anisotropic mapping of the destination, so lines and fills round exactly as they
// would when drawn through that mapping directly.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EmfRecords.h"
#include "platform/gdi/emf/EnhMetaFileData.h"
#include "platform/gdi/text/Text.h"

using namespace zurerer::gdi::emf;

namespace {

struct EmfPageState {
  int mapMode = MM_TEXT;
  POINT windowOrg = {0, 0};
  POINT viewportOrg = {0, 0};
  SIZE windowExt = {1, 1};
  SIZE viewportExt = {1, 1};
};

long long EmfRoundDiv(long long num, long long den) {
  if (den < 0) num = -num, den = -den;
  return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

int EmfClampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

class EmfPlayer {
 public:
  EmfPlayer(HDC dc, const ENHMETAHEADER& header, const RECT& deviceRect) : dc_(dc), header_(header) {
    // The frame in reference-device pixels.
    long long a = std::max<LONG>(header.szlDevice.cx, 1), b = std::max<LONG>(header.szlMillimeters.cx, 1) * 100LL;
    long long c = std::max<LONG>(header.szlDevice.cy, 1), d = std::max<LONG>(header.szlMillimeters.cy, 1) * 100LL;
    frameLeft_ = EmfRoundDiv(header.rclFrame.left * a, b);
    frameTop_ = EmfRoundDiv(header.rclFrame.top * c, d);
    long long fw = EmfRoundDiv(header.rclFrame.right * a, b) - frameLeft_;
    long long fh = EmfRoundDiv(header.rclFrame.bottom * c, d) - frameTop_;
    Reduce(deviceRect.right - deviceRect.left, fw == 0 ? 1 : fw, &scaleXNum_, &scaleXDen_);
    Reduce(deviceRect.bottom - deviceRect.top, fh == 0 ? 1 : fh, &scaleYNum_, &scaleYDen_);
    destLeft_ = deviceRect.left;
    destTop_ = deviceRect.top;
    objects_.assign(header.nHandles, nullptr);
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
    for (std::size_t at = 0; at < bytes.size();) {
      const BYTE* r = bytes.data() + at;
      Record(EmfDword(r), r);
      at += EmfDword(r + 4);
    }
  }

 private:
  HDC dc_;
  const ENHMETAHEADER& header_;
  long long frameLeft_ = 0, frameTop_ = 0;
  long long scaleXNum_ = 1, scaleXDen_ = 1, scaleYNum_ = 1, scaleYDen_ = 1;
  long long destLeft_ = 0, destTop_ = 0;
  EmfPageState page_;
  std::vector<EmfPageState> savedPages_;
  std::vector<HGDIOBJ> objects_;
  HRGN startClip_ = nullptr;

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
    if (page_.mapMode == MM_TEXT) wExt = vExt = SIZE{1, 1};
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExtEx(dc_, EmfClampInt(static_cast<long long>(wExt.cx) * scaleXDen_),
                   EmfClampInt(static_cast<long long>(wExt.cy) * scaleYDen_), nullptr);
    SetViewportExtEx(dc_, EmfClampInt(static_cast<long long>(vExt.cx) * scaleXNum_),
                     EmfClampInt(static_cast<long long>(vExt.cy) * scaleYNum_), nullptr);
    SetWindowOrgEx(dc_, page_.windowOrg.x, page_.windowOrg.y, nullptr);
    SetViewportOrgEx(dc_, EmfClampInt(DeviceX(page_.viewportOrg.x)), EmfClampInt(DeviceY(page_.viewportOrg.y)),
                     nullptr);
  }

  long long DeviceX(long long x) const { return destLeft_ + EmfRoundDiv((x - frameLeft_) * scaleXNum_, scaleXDen_); }
  long long DeviceY(long long y) const { return destTop_ + EmfRoundDiv((y - frameTop_) * scaleYNum_, scaleYDen_); }

  void SetMode(int mode) {
    static constexpr double kUnitsPerMm[] = {0, 0, 10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
    page_.mapMode = mode;
    if (mode >= MM_LOMETRIC && mode <= MM_TWIPS) {
      page_.windowExt = SIZE{static_cast<LONG>(std::lround(header_.szlMillimeters.cx * kUnitsPerMm[mode])),
                             static_cast<LONG>(std::lround(header_.szlMillimeters.cy * kUnitsPerMm[mode]))};
      page_.viewportExt = SIZE{header_.szlDevice.cx, -header_.szlDevice.cy};
      if (page_.windowExt.cx == 0 || page_.windowExt.cy == 0 || page_.viewportExt.cx == 0 ||
          page_.viewportExt.cy == 0)
        page_.windowExt = page_.viewportExt = SIZE{1, 1};
    } else if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
      page_.mapMode = MM_TEXT;
    }
  }

  static std::vector<POINT> Points(const BYTE* p, std::size_t count, bool small) {
    std::vector<POINT> out(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (small) {
        out[i] = POINT{EmfShort(p + i * 4), EmfShort(p + i * 4 + 2)};
      } else {
        out[i] = POINT{EmfLong(p + i * 8), EmfLong(p + i * 8 + 4)};
      }
    }
    return out;
  }

  void Poly(DWORD type, const BYTE* r, bool small) {
    std::vector<POINT> pts = Points(r + 28, EmfDword(r + 24), small);
    DWORD count = static_cast<DWORD>(pts.size());
    switch (type) {
      case EMR_POLYBEZIER: case EMR_POLYBEZIER16: PolyBezier(dc_, pts.data(), count); break;
      case EMR_POLYGON: case EMR_POLYGON16: Polygon(dc_, pts.data(), static_cast<int>(count)); break;
      case EMR_POLYLINE: case EMR_POLYLINE16: Polyline(dc_, pts.data(), static_cast<int>(count)); break;
      case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: PolyBezierTo(dc_, pts.data(), count); break;
      default: PolylineTo(dc_, pts.data(), count); break;
    }
  }

  void PolyPoly(const BYTE* r, bool small, bool polygon) {
    std::size_t polys = EmfDword(r + 24);
    std::vector<INT> counts(polys);
    for (std::size_t i = 0; i < polys; ++i) counts[i] = static_cast<INT>(EmfDword(r + 32 + i * 4));
    std::vector<POINT> pts = Points(r + 32 + polys * 4, EmfDword(r + 28), small);
    if (polygon) {
      PolyPolygon(dc_, pts.data(), counts.data(), static_cast<int>(polys));
      return;
    }
    std::size_t at = 0;
    for (INT c : counts) {
      Polyline(dc_, pts.data() + at, c);
      at += static_cast<std::size_t>(c);
    }
  }

  void Store(DWORD index, HGDIOBJ object) {
    if (objects_[index]) DeleteObject(objects_[index]);
    objects_[index] = object;
  }

  void ClipRegion(const BYTE* r) {
    std::size_t cb = EmfDword(r + 8);
    int mode = EmfLong(r + 12);
    if (cb == 0) {
      SelectClipRgn(dc_, startClip_);
      return;
    }
    const BYTE* rects = r + 16 + sizeof(RGNDATAHEADER);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (DWORD i = 0, n = EmfDword(r + 16 + 8); i < n; ++i) {
      const BYTE* q = rects + i * 16;
      HRGN one = CreateRectRgn(EmfClampInt(DeviceX(EmfLong(q))), EmfClampInt(DeviceY(EmfLong(q + 4))),
                               EmfClampInt(DeviceX(EmfLong(q + 8))), EmfClampInt(DeviceY(EmfLong(q + 12))));
      CombineRgn(region, region, one, RGN_OR);
      DeleteObject(one);
    }
    if (mode == RGN_COPY) {
      if (startClip_) CombineRgn(region, region, startClip_, RGN_AND);
      SelectClipRgn(dc_, region);
    } else {
      ExtSelectClipRgn(dc_, region, mode);
    }
    DeleteObject(region);
  }

  void TextOut(const BYTE* r) {
    std::size_t chars = EmfDword(r + 44);
    std::u16string text(chars, u'\0');
    std::memcpy(text.data(), r + EmfDword(r + 48), chars * 2);
    std::vector<INT> dx;
    if (DWORD offDx = EmfDword(r + 72)) {
      dx.resize(chars);
      std::memcpy(dx.data(), r + offDx, chars * 4);
    }
    UINT options = EmfDword(r + 52);
    RECT box{EmfLong(r + 56), EmfLong(r + 60), EmfLong(r + 64), EmfLong(r + 68)};
    ExtTextOutW(dc_, EmfLong(r + 36), EmfLong(r + 40), options, (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &box : nullptr,
                text.c_str(), static_cast<UINT>(chars), dx.empty() ? nullptr : dx.data());
  }

  void StretchDib(const BYTE* r) {
    std::vector<BYTE> info(r + EmfDword(r + 48), r + EmfDword(r + 48) + EmfDword(r + 52));
    StretchDIBits(dc_, EmfLong(r + 24), EmfLong(r + 28), EmfLong(r + 72), EmfLong(r + 76), EmfLong(r + 32),
                  EmfLong(r + 36), EmfLong(r + 40), EmfLong(r + 44), r + EmfDword(r + 56),
                  reinterpret_cast<const BITMAPINFO*>(info.data()), EmfDword(r + 64), EmfDword(r + 68));
  }

  void PatternBrush(const BYTE* r, bool mono) {
    std::vector<BYTE> info(r + EmfDword(r + 16), r + EmfDword(r + 16) + EmfDword(r + 20));
    BITMAPINFOHEADER h;
    std::memcpy(&h, info.data(), sizeof h);
    int w = h.biWidth, rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (w <= 0 || rows <= 0) return;
    const BYTE* bits = r + EmfDword(r + 24);
    HBITMAP bitmap = nullptr;
    if (mono) {
      // A monochrome pattern keeps its bits, which take the colours of the DC it paints on.
      if (h.biBitCount != 1 || h.biCompression != BI_RGB) return;
      std::size_t in = static_cast<std::size_t>((w + 31) / 32) * 4, out = static_cast<std::size_t>((w + 15) / 16) * 2;
      std::vector<BYTE> plane(out * static_cast<std::size_t>(rows));
      for (int y = 0; y < rows; ++y) {
        int from = h.biHeight < 0 ? y : rows - 1 - y;
        std::memcpy(plane.data() + out * static_cast<std::size_t>(y), bits + in * static_cast<std::size_t>(from), out);
      }
      bitmap = CreateBitmap(w, rows, 1, 1, plane.data());
    } else {
      bitmap = CreateBitmap(w, rows, 1, 32, nullptr);
      if (bitmap && !SetDIBits(dc_, bitmap, 0, static_cast<UINT>(rows), bits,
                               reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS)) {
        DeleteObject(bitmap);
        bitmap = nullptr;
      }
    }
    if (!bitmap) return;
    Store(EmfDword(r + 8), CreatePatternBrush(bitmap));
    DeleteObject(bitmap);
  }

  HGDIOBJ ObjectAt(DWORD index) const {
    return (index & ENHMETA_STOCK_OBJECT) ? GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT))
                                          : objects_[index];
  }

  // FillRgn, FrameRgn, PaintRgn and InvertRgn; the region is in the logical units of the recording.
  void RegionFill(DWORD type, const BYTE* r) {
    std::size_t at = type == EMR_FRAMERGN ? 40 : type == EMR_FILLRGN ? 32 : 28;
    bool brushed = type == EMR_FILLRGN || type == EMR_FRAMERGN;
    std::vector<BYTE> data(r + at, r + at + EmfDword(r + 24));
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (!region) return;
    HBRUSH brush = brushed ? static_cast<HBRUSH>(ObjectAt(EmfDword(r + 28))) : nullptr;
    if (type == EMR_PAINTRGN) PaintRgn(dc_, region);
    else if (type == EMR_INVERTRGN) InvertRgn(dc_, region);
    else if (brush && type == EMR_FILLRGN) FillRgn(dc_, region, brush);
    else if (brush) FrameRgn(dc_, region, brush, EmfLong(r + 32), EmfLong(r + 36));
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
        SIZE ext{EmfLong(r + 8), EmfLong(r + 12)};
        if (ext.cx == 0 || ext.cy == 0 || (page_.mapMode != MM_ISOTROPIC && page_.mapMode != MM_ANISOTROPIC)) break;
        (type == EMR_SETWINDOWEXTEX ? page_.windowExt : page_.viewportExt) = ext;
        ApplyPage();
        break;
      }
      case EMR_SETWINDOWORGEX: page_.windowOrg = POINT{EmfLong(r + 8), EmfLong(r + 12)}; ApplyPage(); break;
      case EMR_SETVIEWPORTORGEX: page_.viewportOrg = POINT{EmfLong(r + 8), EmfLong(r + 12)}; ApplyPage(); break;
      case EMR_SETMAPMODE: SetMode(EmfLong(r + 8)); ApplyPage(); break;
      case EMR_SETBRUSHORGEX: SetBrushOrgEx(dc_, EmfLong(r + 8), EmfLong(r + 12), nullptr); break;
      case EMR_SETPIXELV: SetPixelV(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfDword(r + 16)); break;
      case EMR_SETBKMODE: SetBkMode(dc_, EmfLong(r + 8)); break;
      case EMR_SETPOLYFILLMODE: SetPolyFillMode(dc_, EmfLong(r + 8)); break;
      case EMR_SETROP2: SetROP2(dc_, EmfLong(r + 8)); break;
      case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(dc_, EmfLong(r + 8)); break;
      case EMR_SETTEXTALIGN: SetTextAlign(dc_, EmfDword(r + 8)); break;
      case EMR_SETTEXTCOLOR: SetTextColor(dc_, EmfDword(r + 8)); break;
      case EMR_SETBKCOLOR: SetBkColor(dc_, EmfDword(r + 8)); break;
      case EMR_MOVETOEX: MoveToEx(dc_, EmfLong(r + 8), EmfLong(r + 12), nullptr); break;
      case EMR_LINETO: LineTo(dc_, EmfLong(r + 8), EmfLong(r + 12)); break;
      case EMR_EXCLUDECLIPRECT:
        ExcludeClipRect(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfLong(r + 16), EmfLong(r + 20));
        break;
      case EMR_INTERSECTCLIPRECT:
        IntersectClipRect(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfLong(r + 16), EmfLong(r + 20));
        break;
      case EMR_SAVEDC:
        if (SaveDC(dc_)) savedPages_.push_back(page_);
        break;
      case EMR_RESTOREDC: {
        LONG relative = EmfLong(r + 8);
        if (relative >= 0 || static_cast<std::size_t>(-static_cast<long long>(relative)) > savedPages_.size()) break;
        RestoreDC(dc_, relative);
        page_ = savedPages_[savedPages_.size() + relative];
        savedPages_.resize(savedPages_.size() + relative);
        break;
      }
      case EMR_SELECTOBJECT: {
        DWORD index = EmfDword(r + 8);
        HGDIOBJ object = ObjectAt(index);
        if (object) SelectObject(dc_, object);
        break;
      }
      case EMR_DELETEOBJECT: Store(EmfDword(r + 8), nullptr); break;
      case EMR_CREATEPEN: {
        LOGPEN pen{EmfDword(r + 12), POINT{EmfLong(r + 16), EmfLong(r + 20)}, EmfDword(r + 24)};
        Store(EmfDword(r + 8), CreatePenIndirect(&pen));
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        LOGBRUSH brush{EmfDword(r + 12), EmfDword(r + 16), EmfDword(r + 20)};
        if (brush.lbStyle == BS_SOLID || brush.lbStyle == BS_NULL || brush.lbStyle == BS_HATCHED)
          Store(EmfDword(r + 8), CreateBrushIndirect(&brush));
        break;
      }
      case EMR_EXTCREATEPEN: {
        LOGBRUSH brush{EmfDword(r + 36), EmfDword(r + 40), EmfDword(r + 44)};
        if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) break;
        DWORD entries = EmfDword(r + 48);
        std::vector<DWORD> styles(entries);
        if (entries) std::memcpy(styles.data(), r + 52, entries * 4);
        Store(EmfDword(r + 8), ExtCreatePen(EmfDword(r + 28), EmfDword(r + 32), &brush, entries,
                                            entries ? styles.data() : nullptr));
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        LOGFONTW font;
        static_assert(sizeof font == kEmfLogFontSize, "font record");
        std::memcpy(&font, r + 12, sizeof font);
        font.lfFaceName[LF_FACESIZE - 1] = 0;
        Store(EmfDword(r + 8), CreateFontIndirectW(&font));
        break;
      }
      case EMR_ELLIPSE: Ellipse(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfLong(r + 16), EmfLong(r + 20)); break;
      case EMR_RECTANGLE: Rectangle(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfLong(r + 16), EmfLong(r + 20)); break;
      case EMR_ROUNDRECT:
        RoundRect(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfLong(r + 16), EmfLong(r + 20), EmfLong(r + 24),
                  EmfLong(r + 28));
        break;
      case EMR_BEGINPATH: BeginPath(dc_); break;
      case EMR_ENDPATH: EndPath(dc_); break;
      case EMR_CLOSEFIGURE: CloseFigure(dc_); break;
      case EMR_ABORTPATH: AbortPath(dc_); break;
      case EMR_FILLPATH: FillPath(dc_); break;
      case EMR_STROKEPATH: StrokePath(dc_); break;
      case EMR_STROKEANDFILLPATH: StrokeAndFillPath(dc_); break;
      case EMR_SELECTCLIPPATH: SelectClipPath(dc_, EmfLong(r + 8)); break;
      case EMR_EXTSELECTCLIPRGN: ClipRegion(r); break;
      case EMR_EXTTEXTOUTW: TextOut(r); break;
      case EMR_STRETCHDIBITS: StretchDib(r); break;
      case EMR_CREATEMONOBRUSH: PatternBrush(r, true); break;
      case EMR_CREATEDIBPATTERNBRUSHPT: PatternBrush(r, false); break;
      case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_PAINTRGN: case EMR_INVERTRGN: RegionFill(type, r); break;
      case EMR_ANGLEARC: {
        FLOAT start, sweep;
        std::memcpy(&start, r + 20, 4);
        std::memcpy(&sweep, r + 24, 4);
        AngleArc(dc_, EmfLong(r + 8), EmfLong(r + 12), EmfDword(r + 16), start, sweep);
        break;
      }
      case EMR_BITBLT:
        // Only the form without a source: the selected brush alone.
        if (EmfDword(r + 96) == 0)
          PatBlt(dc_, EmfLong(r + 24), EmfLong(r + 28), EmfLong(r + 32), EmfLong(r + 36), EmfDword(r + 40));
        break;
      default: break;  // header, end, and records we do not play
    }
  }
};

}  // namespace

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  const EnhMetaFileData* m = EnhMetaFileOf(metafile);
  if (!m || !rect) return FALSE;
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  if (!LPtoDP(dc, corners, 2)) return FALSE;
  int saved = SaveDC(dc);
  if (!saved) return FALSE;
  ENHMETAHEADER header = EnhMetaFileHeaderOf(*m);
  SetGraphicsMode(dc, GM_ADVANCED);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc, GM_COMPATIBLE);
  {
    EmfPlayer player(dc, header, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    player.Play(m->bytes);
    RestoreDC(dc, saved);
  }
  return TRUE;
}

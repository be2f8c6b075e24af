// DC life cycle, state, object selection and mapping.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/base/WideString.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// The process-wide display settings share one mutex: the default screen size of 1024 by 768 and an
// optional DC provider.
struct DcScreenConfig {
  std::mutex mutex;
  SIZE size = {1024, 768};
  DisplayDCProvider provider;
};

// A function-local static is built on first use, and its initialisation is thread-safe.
DcScreenConfig& ScreenConfig() {
  static DcScreenConfig config;
  return config;
}

}  // namespace

namespace zurerer::gdi {

void SetScreenSize(int width, int height) {
  std::lock_guard<std::mutex> lock(ScreenConfig().mutex);
  // Each side is clamped to at least 1, so the screen buffer allocation and the device caps never
  // see a zero or negative size.
  ScreenConfig().size = SIZE{std::max(1, width), std::max(1, height)};
}

SIZE ScreenSize() {
  std::lock_guard<std::mutex> lock(ScreenConfig().mutex);
  return ScreenConfig().size;
}

void SetDisplayDCProvider(DisplayDCProvider provider) {
  std::lock_guard<std::mutex> lock(ScreenConfig().mutex);
  ScreenConfig().provider = std::move(provider);
}

HDC CreateSurfaceDC(const Surface& surface, POINT deviceOrigin, void* owner) {
  // Pixels are 32-bit, so the stride must be at least width * 4 bytes; a width of 100 needs a
  // stride of 400 or more.
  if (!surface.pixels || surface.width <= 0 || surface.height <= 0 || surface.stride < surface.width * 4)
    return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::Surface;
  dc->surface = surface;
  // For Surface DCs, BlitPrepareSource shifts the readable bounds by this origin.
  dc->origin = deviceOrigin;
  dc->owner = owner;
  return NewDC(std::move(dc));
}

void SetSurfaceDCVisibleRegion(HDC hdc, HRGN visible) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->kind != DcKind::Surface) return;
  Region* r = RegionOf(visible);
  // A null or unknown region handle clears the visible region. A known one is copied into the DC,
  // and the clip is then recomputed.
  if (r) dc->visible = *r;
  else dc->visible.reset();
  ClipChanged(*dc);
}

void* SurfaceDCOwner(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc && dc->kind == DcKind::Surface ? dc->owner : nullptr;
}

BOOL DeleteSurfaceDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  // Only Surface DCs can be deleted through this call; every other kind returns FALSE.
  if (!dc || dc->kind != DcKind::Surface) return FALSE;
  DcTable().Remove(hdc);
  return TRUE;
}

void SetDeviceTestTraits(HDC hdc, int bitsPerPixel, bool printing) {
  if (DeviceContext* dc = DcOf(hdc)) {
    // A depth of 8 bits or less makes GetDeviceCaps report a palette device.
    dc->bitsPixel = bitsPerPixel;
    dc->printing = printing;
  }
}

bool IsPrintingDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc && dc->printing;
}

}  // namespace zurerer::gdi

HDC CreateCompatibleDC(HDC hdc) {
  DeviceContext* src = hdc ? DcOf(hdc) : nullptr;
  // A null handle gives a memory DC with default traits, but a non-null unknown handle fails. Only
  // the depth and the printing flag are inherited.
  if (hdc && !src) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::Memory;
  if (src) {
    dc->bitsPixel = src->bitsPixel;
    dc->printing = src->printing;
  }
  return NewDC(std::move(dc));
}

namespace {

bool DcIsDisplayName(LPCWSTR driver, LPCWSTR device) {
  // The device name is checked only when the driver is null; both comparisons ignore case.
  return (driver && _tcsicmp(driver, u"DISPLAY") == 0) || (!driver && device && _tcsicmp(device, u"DISPLAY") == 0);
}

}  // namespace

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*) {
  // Only the display exists here: there are no printers.
  if (!DcIsDisplayName(driver, device)) return nullptr;
  // The provider is copied under the lock and called after it is released. A provider that calls
  // ScreenSize or SetScreenSize therefore does not deadlock on the non-recursive mutex.
  DisplayDCProvider provider;
  {
    std::lock_guard<std::mutex> lock(ScreenConfig().mutex);
    provider = ScreenConfig().provider;
  }
  if (provider) return provider();
  SIZE size = ScreenSize();
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::Surface;
  // Without a provider, the DC owns a zeroed screen-sized buffer with a stride of width * 4, and
  // the product is computed in size_t.
  dc->ownPixels.assign(static_cast<std::size_t>(size.cx) * size.cy, 0);
  dc->surface = Surface{dc->ownPixels.data(), size.cx, size.cy, size.cx * 4};
  return NewDC(std::move(dc));
}

HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*) {
  if (!DcIsDisplayName(driver, device)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  // An information DC has no pixels, and BlitDc refuses it as a source.
  dc->kind = DcKind::Info;
  return NewDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) { return DcTable().Remove(hdc) ? TRUE : FALSE; }

int SaveDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  // Each save pushes a copy of the whole state and returns the new depth, which is 1 for the first
  // save.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || saved == 0) return FALSE;
  long long depth = static_cast<long long>(dc->saved.size());
  // A negative number counts back from the newest save: with depth 3, -1 gives target 3 and -2
  // gives target 2.
  long long target = saved < 0 ? depth + saved + 1 : saved;  // the SaveDC number to go back to
  if (target < 1 || target > depth) return FALSE;
  dc->state = dc->saved[static_cast<std::size_t>(target - 1)];
  // The state being restored may carry a different clip, so the clip is recomputed after the
  // assignment.
  ClipChanged(*dc);
  // Restoring pops the target save and every save above it.
  dc->saved.resize(static_cast<std::size_t>(target - 1));
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  SIZE screen = ScreenSize();
  // A depth of 8 bits or less counts as a palette device for NUMCOLORS, RASTERCAPS, SIZEPALETTE,
  // NUMRESERVED and COLORRES.
  bool palette = dc->bitsPixel <= 8;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // The size in millimetres assumes a fixed 96 dpi: 1024 pixels give 1024 * 25.4 / 96 = 270.9,
    // which rounds to 271.
    case HORZSIZE: return static_cast<int>(std::lround(screen.cx * 25.4 / 96));
    case VERTSIZE: return static_cast<int>(std::lround(screen.cy * 25.4 / 96));
    // The resolution is the screen size for every kind of DC, memory DCs included.
    case HORZRES: return screen.cx;
    case VERTRES: return screen.cy;
    case BITSPIXEL: return dc->bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMCOLORS: return palette ? 20 : -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
             (palette ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES: return palette ? 18 : 24;
    case VREFRESH: return 60;
    case SHADEBLENDCAPS: return 3;
    default: return 0;
  }
}

BOOL GdiFlush() { return TRUE; }

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !object) return nullptr;
  DcState& s = dc->state;
  // Each kind replaces both the handle and its resolved data and returns the old handle. A failed
  // lookup leaves the DC unchanged and returns null.
  switch (HandleKindOf(object)) {
    case HandleKind::Pen: {
      auto data = PenOf(object);
      if (!data) return nullptr;
      HGDIOBJ old = s.pen;
      s.pen = static_cast<HPEN>(object);
      s.penData = std::move(data);
      return old;
    }
    case HandleKind::Brush: {
      auto data = BrushOf(object);
      if (!data) return nullptr;
      HGDIOBJ old = s.brush;
      s.brush = static_cast<HBRUSH>(object);
      s.brushData = std::move(data);
      return old;
    }
    case HandleKind::Font: {
      auto data = FontOf(object);
      if (!data) return nullptr;
      HGDIOBJ old = s.font;
      s.font = static_cast<HFONT>(object);
      s.fontData = std::move(data);
      return old;
    }
    case HandleKind::Bitmap: {
      auto data = BitmapOf(object);
      // Bitmaps can be selected only into memory DCs.
      if (!data || dc->kind != DcKind::Memory) return nullptr;
      HGDIOBJ old = s.bitmap;
      s.bitmap = static_cast<HBITMAP>(object);
      s.bitmapData = std::move(data);
      return old;
    }
    case HandleKind::Region: {
      int type = SelectClipRgn(hdc, static_cast<HRGN>(object));
      // A region goes to SelectClipRgn, and the returned region type is passed back cast to a
      // handle.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(type));
    }
    default:
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return nullptr;
  switch (type) {
    // Both pen kinds return the single selected pen.
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
    default: return nullptr;
  }
}

namespace {

// DcSetValue is a generic setter through a pointer to a DcState member. It stores any value
// without checks and returns the old value, or failure for an unknown handle.
template <class T>
T DcSetValue(HDC hdc, T DcState::*field, T value, T failure) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return failure;
  T old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

template <class T>
T DcGetValue(HDC hdc, T DcState::*field, T failure) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.*field : failure;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) { return DcSetValue(hdc, &DcState::textColor, c, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return DcGetValue(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return DcSetValue(hdc, &DcState::bkColor, c, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return DcGetValue(hdc, &DcState::bkColor, CLR_INVALID); }
UINT SetTextAlign(HDC hdc, UINT a) { return DcSetValue(hdc, &DcState::textAlign, a, GDI_ERROR); }
UINT GetTextAlign(HDC hdc) { return DcGetValue(hdc, &DcState::textAlign, GDI_ERROR); }

namespace {

// Values outside [lo, hi] are refused with 0, the same result as an unknown handle.
int DcSetMode(HDC hdc, int DcState::*field, int value, int lo, int hi) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || value < lo || value > hi) return 0;
  int old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

int DcGetMode(HDC hdc, int DcState::*field) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.*field : 0;
}

}  // namespace

int SetBkMode(HDC hdc, int mode) { return DcSetMode(hdc, &DcState::bkMode, mode, TRANSPARENT, OPAQUE); }
int GetBkMode(HDC hdc) { return DcGetMode(hdc, &DcState::bkMode); }
int SetROP2(HDC hdc, int rop2) { return DcSetMode(hdc, &DcState::rop2, rop2, R2_BLACK, R2_WHITE); }
int GetROP2(HDC hdc) { return DcGetMode(hdc, &DcState::rop2); }
int SetStretchBltMode(HDC hdc, int mode) {
  return DcSetMode(hdc, &DcState::stretchMode, mode, BLACKONWHITE, HALFTONE);
}
int GetStretchBltMode(HDC hdc) { return DcGetMode(hdc, &DcState::stretchMode); }
int SetPolyFillMode(HDC hdc, int mode) { return DcSetMode(hdc, &DcState::polyFillMode, mode, ALTERNATE, WINDING); }
int GetPolyFillMode(HDC hdc) { return DcGetMode(hdc, &DcState::polyFillMode); }
int SetGraphicsMode(HDC hdc, int mode) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  int old = dc->state.graphicsMode;
  dc->state.graphicsMode = mode;
  // Going back to compatible mode resets the world transform to identity; switching to advanced
  // mode keeps the current one.
  if (mode == GM_COMPATIBLE) dc->state.world = XFORM{1, 0, 0, 1, 0, 0};
  return old;
}
int GetGraphicsMode(HDC hdc) { return DcGetMode(hdc, &DcState::graphicsMode); }

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.dcBrushColor;
  dc->state.dcBrushColor = color;
  return old;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.dcPenColor;
  dc->state.dcPenColor = color;
  return old;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->state.brushOrg;
  // The brush origin is stored without checks; old receives the previous value first.
  dc->state.brushOrg = POINT{x, y};
  return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT org) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !org) return FALSE;
  *org = dc->state.brushOrg;
  return TRUE;
}

// ---- Mapping ----

namespace {

// In isotropic mode, DcFixIsotropic shrinks the viewport extent on the axis with the larger scale
// so both axes scale equally, keeping signs. With a window of 100 by 100 and a viewport of 300 by
// 200, the scales are 3 and 2, so viewportExt.cx becomes 200.
void DcFixIsotropic(DcState& s) {
  if (s.mapMode != MM_ISOTROPIC || !s.windowExt.cx || !s.windowExt.cy) return;
  double sx = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  double sy = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  if (sx > sy) {
    long v = std::lround(std::fabs(static_cast<double>(s.windowExt.cx)) * sy);
    s.viewportExt.cx = static_cast<LONG>(s.viewportExt.cx < 0 ? -v : v);
  } else if (sy > sx) {
    long v = std::lround(std::fabs(static_cast<double>(s.windowExt.cy)) * sx);
    s.viewportExt.cy = static_cast<LONG>(s.viewportExt.cy < 0 ? -v : v);
  }
  // Rounding can reach 0, for example a window extent of 1 at scale 0.4, so each extent is raised
  // back to at least 1.
  if (s.viewportExt.cx == 0) s.viewportExt.cx = 1;
  if (s.viewportExt.cy == 0) s.viewportExt.cy = 1;
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  DcState& s = dc->state;
  int old = s.mapMode;
  s.mapMode = mode;
  // The metric modes map this many window units to 96 device pixels, one inch, and the negative y
  // extent makes logical y grow upwards. MM_LOMETRIC's 254 tenths of a millimetre make one inch.
  auto metric = [&](int units) {
    s.windowExt = SIZE{units, units};
    s.viewportExt = SIZE{96, -96};
  };
  switch (mode) {
    case MM_TEXT:
      s.windowExt = SIZE{1, 1};
      s.viewportExt = SIZE{1, 1};
      break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    // Isotropic mode keeps the current extents but rebalances them; anisotropic mode keeps them as
    // they are.
    case MM_ISOTROPIC: DcFixIsotropic(s); break;
    default: break;
  }
  return old;
}

int GetMapMode(HDC hdc) { return DcGetMode(hdc, &DcState::mapMode); }

namespace {

BOOL DcSetPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  // An offset adds to the current point; otherwise the point is replaced. Either way, old receives
  // the previous value.
  if (offset) p = POINT{p.x + x, p.y + y};
  else p = POINT{x, y};
  return TRUE;
}

BOOL DcGetPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

BOOL DcSetExtent(HDC hdc, SIZE DcState::*field, int cx, int cy, LPSIZE old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  DcState& s = dc->state;
  if (old) *old = s.*field;
  // Extents only mean something in the two scalable modes.
  if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return TRUE;
  if (cx == 0 || cy == 0) return FALSE;
  s.*field = SIZE{cx, cy};
  // Setting the window extent in isotropic mode can change the viewport extent through this
  // rebalance.
  DcFixIsotropic(s);
  return TRUE;
}

BOOL DcGetExtent(HDC hdc, SIZE DcState::*field, LPSIZE out) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return DcSetPoint(hdc, &DcState::windowOrg, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org) { return DcGetPoint(hdc, &DcState::windowOrg, org); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return DcSetPoint(hdc, &DcState::viewportOrg, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org) { return DcGetPoint(hdc, &DcState::viewportOrg, org); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return DcSetPoint(hdc, &DcState::windowOrg, dx, dy, old, true);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return DcSetPoint(hdc, &DcState::viewportOrg, dx, dy, old, true);
}
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old) {
  return DcSetExtent(hdc, &DcState::windowExt, cx, cy, old);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE ext) { return DcGetExtent(hdc, &DcState::windowExt, ext); }
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old) {
  return DcSetExtent(hdc, &DcState::viewportExt, cx, cy, old);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE ext) { return DcGetExtent(hdc, &DcState::viewportExt, ext); }

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = DcOf(hdc);
  // Points are converted in place; a count of 0 with null points succeeds.
  if (!dc || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(dc->state, points[i].x, points[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToLogical(dc->state, points[i].x, points[i].y);
  return TRUE;
}

namespace {

// DcMultiply composes a then b for row-vector points: a's translation passes through b's linear
// part, and then b's translation is added.
XFORM DcMultiply(const XFORM& a, const XFORM& b) {  // a then b
  return XFORM{a.eM11 * b.eM11 + a.eM12 * b.eM21, a.eM11 * b.eM12 + a.eM12 * b.eM22,
               a.eM21 * b.eM11 + a.eM22 * b.eM21, a.eM21 * b.eM12 + a.eM22 * b.eM22,
               a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
}

bool DcUsableXform(const XFORM& x) {
  float v[] = {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy};
  for (float f : v)
    if (!std::isfinite(f)) return false;
  // All six entries must be finite and the determinant non-zero, so the transform has an inverse.
  return x.eM11 * x.eM22 - x.eM12 * x.eM21 != 0;
}

}  // namespace

BOOL SetWorldTransform(HDC hdc, const XFORM* xform) {
  DeviceContext* dc = DcOf(hdc);
  // A world transform can be set only in advanced mode.
  if (!dc || !xform || dc->state.graphicsMode != GM_ADVANCED || !DcUsableXform(*xform)) return FALSE;
  dc->state.world = *xform;
  return TRUE;
}

BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->state.graphicsMode != GM_ADVANCED) return FALSE;
  XFORM result;
  if (mode == MWT_IDENTITY) {
    result = XFORM{1, 0, 0, 1, 0, 0};
  } else {
    if (!xform) return FALSE;
    // Left multiply applies the given transform before the current world, and right multiply
    // applies it after. Any other mode returns FALSE and leaves the state unchanged.
    result = mode == MWT_LEFTMULTIPLY ? DcMultiply(*xform, dc->state.world) : DcMultiply(dc->state.world, *xform);
    if (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY) return FALSE;
  }
  // The product is checked too, so a result that is singular or overflows to infinity is refused
  // and the old world is kept.
  if (!DcUsableXform(result)) return FALSE;
  dc->state.world = result;
  return TRUE;
}

// The world transform can be read in either graphics mode.
BOOL GetWorldTransform(HDC hdc, XFORM* xform) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !xform) return FALSE;
  *xform = dc->state.world;
  return TRUE;
}

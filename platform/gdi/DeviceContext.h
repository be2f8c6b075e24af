// A DC: its state (selected objects, colours, modes, mapping, clip) and the device it draws on.
// Devices: a memory DC draws on its selected bitmap, a surface DC on pixel memory the window
// system owns, an information DC on nothing. Drawing code asks for a Painter, which resolves the
// device's pixels and the clip once and hands spans to the kernels.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SpanKernels.h"

namespace zurerer::gdi {

namespace emf {
class EmfRecorder;
}

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  std::shared_ptr<PenData> penData;
  std::shared_ptr<BrushData> brushData;
  std::shared_ptr<FontData> fontData;
  std::shared_ptr<BitmapData> bitmapData;
  std::shared_ptr<PaletteData> paletteData;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  int mapMode = MM_TEXT;
  int graphicsMode = GM_COMPATIBLE;
  UINT textAlign = 0;
  POINT windowOrg = {0, 0};
  POINT viewportOrg = {0, 0};
  SIZE windowExt = {1, 1};
  SIZE viewportExt = {1, 1};
  POINT brushOrg = {0, 0};
  POINT position = {0, 0};
  XFORM world = {1, 0, 0, 1, 0, 0};
  std::optional<Region> clip;  // device coordinates
};

enum class DcKind { Memory, Surface, Info };

// A figure of a path in device coordinates (curves already flattened).
struct PathFigure {
  std::vector<POINT> points;
  bool closed = false;
};

struct DeviceContext {
  DcKind kind = DcKind::Memory;
  DcState state;
  std::vector<DcState> saved;
  // Surface DCs.
  Surface surface = {nullptr, 0, 0, 0};
  POINT origin = {0, 0};
  void* owner = nullptr;
  std::optional<Region> visible;
  std::vector<std::uint32_t> ownPixels;  // a display DC made without the window system
  // Paths.
  bool pathOpen = false;
  bool pathDone = false;
  std::vector<PathFigure> path;
  // A recording (metafile) DC: an information device whose calls are handed to this recorder.
  std::shared_ptr<emf::EmfRecorder> recorder;
  // Test traits.
  int bitsPixel = 32;
  bool printing = false;
  // The effective clip of the last drawing call, kept until the clip, the visible region or the
  // device size changes (ClipChanged), so a complex clip is combined once, not per call.
  std::uint64_t clipVersion = 1;
  mutable std::uint64_t cachedClipVersion = 0;
  mutable RECT cachedDeviceRect = {0, 0, 0, 0};
  mutable Region cachedClip;
};

// Call after changing a DC's clip region or visible region.
inline void ClipChanged(DeviceContext& dc) { ++dc.clipVersion; }

HandleTable<DeviceContext>& DcTable();
DeviceContext* DcOf(HDC dc);

// A fresh DC of the kind with the default state (stock pen, brush, font, palette; memory DCs
// hold the 1x1 monochrome stock bitmap).
HDC NewDC(std::unique_ptr<DeviceContext> dc);

// The device size in device pixels (bitmap size, surface size, screen size for information DCs).
SIZE DeviceSize(const DeviceContext& dc);

// Logical <-> device, with the rules of docs/gdi-rules.md.
POINT ToDevice(const DcState& s, long long x, long long y);
POINT ToLogical(const DcState& s, long long x, long long y);
// Device to logical without rounding (false when the mapping cannot be inverted).
bool ToLogicalExact(const DcState& s, double x, double y, double* lx, double* ly);
// Whether the world transform turns or shears (so rectangles do not stay rectangles).
bool WorldRotates(const DcState& s);
// A logical length along x in device pixels (pen widths, dash lengths), non-negative.
double DeviceLengthX(const DcState& s, double logical);

// The colour a COLORREF draws with in this DC (palette indices resolved) as a 0x00RRGGBB pixel.
std::uint32_t ResolvePixel(const DeviceContext& dc, COLORREF color);

// Where drawing may land: device bounds & visible region & clip region, in device coordinates.
const Region& EffectiveClip(const DeviceContext& dc);

// Access to a DC's pixels for one call. Pixels of a non-32-bit bitmap are decoded into a working
// copy and written back when the Painter ends; a monochrome bitmap is snapped to black and white.
class Painter {
 public:
  explicit Painter(DeviceContext& dc);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool Ok() const { return ok_; }
  const Region& Clip() const { return *clip_; }
  const RECT& ClipBox() const { return clipBox_; }
  // Paints device span [x0, x1) of row y through the clip.
  void Span(int y, int x0, int x1, const SpanInk& ink);
  void Spans(int y, const std::vector<int>& spans, const SpanInk& ink);
  void Pixel(int x, int y, const SpanInk& ink);
  // Reads/writes one device pixel without clipping beyond the device bounds (false outside).
  bool Read(int x, int y, std::uint32_t* pixel) const;
  // The row of device y starting at device x (caller keeps within device bounds).
  std::uint32_t* RowAt(int x, int y) const;
  const PixelTarget& Target() const { return target_; }
  SIZE Size() const { return size_; }
  // Records that device row y was written (blits write through RowAt).
  void MarkChanged(int y) {
    changed_ = true;
    Touch(y);
  }

 private:
  DeviceContext& dc_;
  bool ok_ = false;
  bool changed_ = false;
  bool simpleClip_ = false;
  const Region* clip_ = nullptr;
  RECT clipBox_ = {0, 0, 0, 0};
  PixelTarget target_;
  int dx_ = 0;
  int dy_ = 0;
  SIZE size_ = {0, 0};
  std::vector<std::uint32_t> work_;
  int dirtyTop_ = 0;     // storage rows [dirtyTop_, dirtyBottom_) written
  int dirtyBottom_ = 0;
  void Touch(int deviceY) {
    int y = deviceY + dy_;
    if (dirtyTop_ >= dirtyBottom_) {
      dirtyTop_ = y;
      dirtyBottom_ = y + 1;
    } else {
      dirtyTop_ = std::min(dirtyTop_, y);
      dirtyBottom_ = std::max(dirtyBottom_, y + 1);
    }
  }
};

// One pixel of a bitmap, read or written in the bitmap's own format (one row is converted, not
// the whole bitmap). Coordinates are checked by the caller.
std::uint32_t ReadBitmapPixel(BitmapData& bitmap, int x, int y);
void WriteBitmapPixel(BitmapData& bitmap, int x, int y, std::uint32_t pixel);

// Pixels of a bitmap as a 32-bit top-down image (a copy for DIBs at other depths).
std::vector<std::uint32_t> BitmapPixels(BitmapData& bitmap);
// Writes a 32-bit top-down image back into a bitmap's own format.
void StoreBitmapPixels(BitmapData& bitmap, const std::vector<std::uint32_t>& pixels);

}  // namespace zurerer::gdi

// The blit core: one mapping of destination pixels to source samples for every transfer
// (BitBlt, PatBlt, StretchBlt, AlphaBlend, the DIB calls), run on a DC's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibFormat.h"

namespace zurerer::gdi {

// Source pixels for a blit, in the source's device coordinates.
struct BlitSource {
  const std::uint32_t* top = nullptr;
  std::ptrdiff_t step = 0;
  RECT bounds = {0, 0, 0, 0};  // device rectangle that may be read
  int originX = 0;             // device -> storage offset
  int originY = 0;
  bool mono = false;
  std::uint32_t bkPixel = 0xFFFFFF;  // the source DC's background colour
  std::uint32_t At(int x, int y) const { return top[step * (y + originY) + x + originX]; }
  // The storage row of device row y, indexed by device x + originX.
  const std::uint32_t* Row(int y) const { return top + step * (y + originY); }
};

// A mapped rectangle: device start and signed extent per axis.
struct BlitAxis {
  long long start;
  long long extent;
};

// Whether a ternary raster operation reads the source, the pattern.
inline bool BlitUsesSource(std::uint8_t rop3) { return (((rop3 >> 2) ^ rop3) & 0x33) != 0; }
inline bool BlitUsesPattern(std::uint8_t rop3) { return (((rop3 >> 4) ^ rop3) & 0x0F) != 0; }

struct BlitRequest {
  DeviceContext* dest;
  BlitAxis dx, dy;  // destination device rectangle (signed extents)
  const BlitSource* source;
  BlitAxis sx, sy;
  std::uint8_t rop3;
  int stretchMode;
  std::optional<BLENDFUNCTION> blend;
};

// A logical rectangle's side along x (at y) or along y (at x) in device units.
BlitAxis BlitMapX(const DcState& s, int x, int w, int y);
BlitAxis BlitMapY(const DcState& s, int y, int h, int x);

// Runs a transfer whose destination stays a rectangle in device space.
void BlitRun(const BlitRequest& r);
// A transfer through a turning world transform: every destination pixel whose centre maps back
// into the logical destination rectangle (x, y, w, h) takes the source pixel at the same
// relative position.
void BlitTurned(const BlitRequest& r, int x, int y, int w, int h);

// The source DC's pixels, copied when the source and the destination are the same DC.
struct BlitDcSource {
  BlitSource source;
  std::vector<std::uint32_t> copy;
  std::optional<Painter> painter;
};

// False when the source DC has no pixels to read.
bool BlitPrepareSource(DeviceContext& src, bool sameDc, BlitDcSource& out);

// A DIB's scan lines [startScan, startScan + lines) as a top-down 32-bit picture of the whole DIB
// height; rows the caller did not give stay outside the source bounds.
struct BlitDibPicture {
  std::vector<std::uint32_t> pixels;
  BlitSource source;
};

// Decodes the scan lines a DIB call gives; false when the DIB is not valid or gives no lines.
bool BlitDecodeDib(const DeviceContext& dc, const void* bits, const BITMAPINFO* info, UINT usage, UINT startScan,
                   UINT lines, DibLayout& l, BlitDibPicture& out);

}  // namespace zurerer::gdi

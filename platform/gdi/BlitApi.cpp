// Bit-block transfers: BitBlt, PatBlt, StretchBlt, StretchDIBits and SetDIBitsToDevice with any
// ternary raster operation, and AlphaBlend. Each maps the call and hands it to the DC's device.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDevice.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// BlitDc is the shared path for BitBlt, PatBlt, StretchBlt and AlphaBlend. It maps the
// destination's logical rectangle to device axes. It looks up and maps a source DC only when
// blending or when the raster operation reads the source; otherwise the source stays null with
// zero axes.
BOOL BlitDc(HDC hdest, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, DWORD rop,
            std::optional<BLENDFUNCTION> blend) {
  DeviceContext* dest = DcOf(hdest);
  if (!dest) return FALSE;
  // The ternary operation is the third byte of the 32-bit raster code, so SRCCOPY gives 0xCC.
  std::uint8_t rop3 = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  // AlphaBlend samples the nearest pixel whatever the stretch mode.
  BlitRequest r{dest, BlitMapX(dest->state, x, w, y), BlitMapY(dest->state, y, h, x), nullptr, {}, {}, rop3,
                blend ? COLORONCOLOR : dest->state.stretchMode, blend};
  // The device receives the logical arguments, the raw raster code and a pointer to the local
  // request r, which is valid only while the Blit call below runs.
  BlitCall call{x, y, w, h, nullptr, xs, ys, ws, hs, rop, blend, WorldRotates(dest->state), &r};
  if (blend || BlitUsesSource(rop3)) {
    DeviceContext* src = DcOf(hsrc);
    // An information DC has no pixels, so it can never be read as a source.
    if (!src || src->kind == DcKind::Info) return FALSE;
    call.source = src;
    // The source axes go through the source DC's own mapping, so the two DCs may use different
    // mapping modes.
    r.sx = BlitMapX(src->state, xs, ws, ys);
    r.sy = BlitMapY(src->state, ys, hs, xs);
  }
  return DeviceOf(*dest).Blit(*dest, call) ? TRUE : FALSE;
}

}  // namespace

// The source extent equals the destination extent here, so nothing is stretched unless the two DCs
// map differently.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return BlitDc(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop, std::nullopt);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  // There is no source DC, so an operation that reads one is refused. For SRCCOPY, ((0xCC >> 2) ^
  // 0xCC) & 0x33 = 0x33, which reads the source; for PATCOPY 0xF0 the result is 0, which does not.
  if (BlitUsesSource(static_cast<std::uint8_t>((rop >> 16) & 0xFF))) return FALSE;
  return BlitDc(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, std::nullopt);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
  return BlitDc(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop, std::nullopt);
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
  // Only source-over blending with non-negative extents is accepted; the raster code is fixed at
  // SRCCOPY.
  if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  return BlitDc(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, SRCCOPY, blend);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext* dc = DcOf(hdc);
  DibLayout l;
  BlitDibPicture picture;
  if (!dc || !BlitDecodeDib(*dc, bits, info, usage, startScan, lines, l, picture)) return 0;
  // The DWORD sizes are clamped to kMaxBitmapSide before the cast to int, so a huge width cannot
  // turn negative.
  int w = static_cast<int>(std::min<DWORD>(width, static_cast<DWORD>(kMaxBitmapSide)));
  int h = static_cast<int>(std::min<DWORD>(height, static_cast<DWORD>(kMaxBitmapSide)));
  // Device pixels, one for one: the mapping only places the corner.
  POINT corner = ToDevice(dc->state, xDest, yDest);
  // In a bottom-up DIB, ySrc counts from the bottom row. With height 100, ySrc 10 and h 20, the
  // rows are 70 to 89 of the top-down picture.
  long long top = l.topDown ? ySrc : static_cast<long long>(l.height) - ySrc - h;
  BlitRequest r{dc, BlitAxis{corner.x, w}, BlitAxis{corner.y, h}, &picture.source, BlitAxis{xSrc, w},
                BlitAxis{top, h}, 0xCC, COLORONCOLOR, std::nullopt};
  DibCall call{DibKind::ToDevice, xDest, yDest, w, h, xSrc, ySrc, w, h, bits, info, usage, SRCCOPY, &r};
  if (!DeviceOf(*dc).Dib(*dc, call)) return 0;
  // BlitDecodeDib has already made sure that startScan is below the height, so this subtraction
  // cannot wrap.
  return static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(l.height) - startScan));
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* dc = DcOf(hdc);
  DibLayout l;
  BlitDibPicture picture;
  // Every scan line is decoded; the 0xFFFFFFFF line count is clamped to the DIB height.
  if (!dc || !BlitDecodeDib(*dc, bits, info, usage, 0, 0xFFFFFFFFu, l, picture)) return 0;
  if (srcWidth == 0 || srcHeight == 0) return 0;
  std::uint8_t rop3 = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  // A bottom-up DIB counts the source y from its bottom row.
  long long top = l.topDown ? ySrc : static_cast<long long>(l.height) - ySrc - srcHeight;
  // The decoded picture is attached only when the operation reads the source, so pattern-only
  // operations ignore the bits.
  BlitRequest r{dc, BlitMapX(dc->state, xDest, destWidth, yDest), BlitMapY(dc->state, yDest, destHeight, xDest),
                BlitUsesSource(rop3) ? &picture.source : nullptr, BlitAxis{xSrc, srcWidth}, BlitAxis{top, srcHeight},
                rop3, dc->state.stretchMode, std::nullopt};
  DibCall call{DibKind::Stretch, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, bits, info,
               usage, rop, &r};
  if (!DeviceOf(*dc).Dib(*dc, call)) return 0;
  // The height is widened before llabs, so INT_MIN cannot overflow; the result is capped at
  // INT_MAX.
  return static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(srcHeight)), INT_MAX));
}

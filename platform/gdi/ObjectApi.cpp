// Pens, brushes, object information and deletion.
#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/DibFormat.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// Widths and dash entries from documents are bounded before they reach the rasteriser.
constexpr int kObjectMaxPenWidth = 1 << 15;
// ExtCreatePen refuses a user style with more dash entries than this.
constexpr DWORD kObjectMaxDashes = 16;

// Takes long long so both int and DWORD widths clamp without wrapping: -5 gives 0, and a DWORD of
// 0xFFFFFFFF gives 32768.
int ObjectClampWidth(long long w) { return static_cast<int>(std::clamp<long long>(w, 0, kObjectMaxPenWidth)); }

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  // Styles outside 0..6 fall back to PS_SOLID instead of failing, so passing PS_USERSTYLE (7) here
  // gives a solid pen.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  auto p = std::make_shared<PenData>();
  p->style = static_cast<DWORD>(style);
  p->width = ObjectClampWidth(width);
  p->color = color;
  return AddGdiObject<PenData, HPEN>(PenTable(), std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  // Only the x of lopnWidth is used.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  if (!brush) return nullptr;
  // type is the high field of the style word and kind its low four bits; the end cap and join bits
  // are not checked and are kept in p->style.
  DWORD type = style & PS_TYPE_MASK, kind = style & PS_STYLE_MASK;
  if (type != PS_COSMETIC && type != PS_GEOMETRIC) return nullptr;
  if (kind > PS_ALTERNATE) return nullptr;
  // A cosmetic pen must be exactly 1 wide and use a solid brush.
  if (type == PS_COSMETIC && (width != 1 || brush->lbStyle != BS_SOLID)) return nullptr;
  if (kind == PS_ALTERNATE && type != PS_COSMETIC) return nullptr;
  // A user style needs 1..16 dash entries; every other style must pass a count of 0 and a null
  // array.
  if (kind == PS_USERSTYLE) {
    if (styleCount == 0 || styleCount > kObjectMaxDashes || !styles) return nullptr;
  } else if (styleCount != 0 || styles) {
    return nullptr;
  }
  auto p = std::make_shared<PenData>();
  p->style = style;
  p->width = ObjectClampWidth(width);
  p->color = brush->lbColor;
  p->extended = true;
  p->brushStyle = brush->lbStyle;
  p->hatch = brush->lbHatch;
  // Each dash length is capped at 32768, like the width.
  for (DWORD i = 0; i < styleCount; ++i)
    p->userStyle.push_back(std::min<DWORD>(styles[i], static_cast<DWORD>(kObjectMaxPenWidth)));
  return AddGdiObject<PenData, HPEN>(PenTable(), std::move(p));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<BrushData>();
  b->style = BS_SOLID;
  b->color = color;
  return AddGdiObject<BrushData, HBRUSH>(BrushTable(), std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_shared<BrushData>();
  b->style = BS_HATCHED;
  b->color = color;
  b->hatch = hatch;
  return AddGdiObject<BrushData, HBRUSH>(BrushTable(), std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  // Fails when the handle is not a live bitmap.
  auto bm = BitmapOf(bitmap);
  if (!bm) return nullptr;
  auto b = std::make_shared<BrushData>();
  b->style = BS_PATTERN;
  b->patternWidth = bm->width;
  b->patternHeight = bm->height;
  b->patternMono = bm->Mono();
  // The pixels are copied now, so later drawing into the bitmap does not change the brush.
  b->pattern = BitmapPixels(*bm);
  // Kept only so GetObjectW can report it as lbHatch.
  b->patternBitmap = bitmap;
  return AddGdiObject<BrushData, HBRUSH>(BrushTable(), std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    // For a pattern brush, lbHatch carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    case BS_NULL: {
      auto b = std::make_shared<BrushData>();
      b->style = BS_NULL;
      b->color = brush->lbColor;
      return AddGdiObject<BrushData, HBRUSH>(BrushTable(), std::move(b));
    }
    // Any other style, including both DIB pattern styles, gives null.
    default: return nullptr;
  }
}

namespace {

template <class T>
BOOL ObjectDelete(HandleTable<GdiObject<T>>& table, HGDIOBJ h) {
  GdiObject<T>* o = table.Get(h);
  if (!o) return FALSE;
  // Stock objects report success but stay in their table, so they survive any number of deletes.
  if (o->stock) return TRUE;
  // Removing the handle does not end the data while a DC still holds its shared pointer; that DC
  // keeps drawing with it until it is replaced.
  table.Remove(h);
  return TRUE;
}

int ObjectCopyOut(const void* data, int size, int available, LPVOID out) {
  // A null buffer asks for the size: the full size comes back and nothing is copied.
  if (!out) return size;
  // Copies the smaller of size and available, cutting off the rest: a 16-byte LOGBRUSH into an
  // 8-byte buffer copies and returns 8.
  int n = std::min(size, available);
  if (n <= 0) return 0;
  std::memcpy(out, data, static_cast<std::size_t>(n));
  return n;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
  // HandleKindOf chooses the table; DCs and unknown handles give FALSE.
  switch (HandleKindOf(object)) {
    case HandleKind::Pen: return ObjectDelete(PenTable(), object);
    case HandleKind::Brush: return ObjectDelete(BrushTable(), object);
    case HandleKind::Font: return ObjectDelete(FontTable(), object);
    case HandleKind::Bitmap: return ObjectDelete(BitmapTable(), object);
    case HandleKind::Palette: return ObjectDelete(PaletteTable(), object);
    case HandleKind::Region: return ObjectDelete(RegionTable(), object);
    default: return FALSE;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  switch (HandleKindOf(object)) {
    case HandleKind::Pen: {
      auto p = PenOf(object);
      // A handle of a known kind whose entry is gone gives 0.
      return p ? (p->extended ? OBJ_EXTPEN : OBJ_PEN) : 0;
    }
    case HandleKind::Brush: return BrushOf(object) ? OBJ_BRUSH : 0;
    case HandleKind::Font: return FontOf(object) ? OBJ_FONT : 0;
    case HandleKind::Bitmap: return BitmapOf(object) ? OBJ_BITMAP : 0;
    case HandleKind::Palette: return PaletteOf(object) ? OBJ_PAL : 0;
    case HandleKind::Region: return RegionOf(object) ? OBJ_REGION : 0;
    case HandleKind::DC: {
      DeviceContext* dc = DcOf(static_cast<HDC>(object));
      return dc ? (dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC) : 0;
    }
    default: return 0;
  }
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
  // A negative size gives 0 before any lookup.
  if (size < 0) return 0;
  switch (HandleKindOf(object)) {
    case HandleKind::Pen: {
      auto p = PenOf(object);
      if (!p) return 0;
      if (!p->extended) {
        // The width goes in the POINT's x with y set to 0, matching what CreatePenIndirect reads.
        LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
        return ObjectCopyOut(&lp, sizeof lp, size, out);
      }
      std::size_t n = p->userStyle.size();
      // The buffer holds at least one dash entry, so the whole fixed-size EXTLOGPEN fits even when
      // there are no dashes.
      std::vector<std::uint8_t> buf(offsetof(EXTLOGPEN, elpStyleEntry) + std::max<std::size_t>(n, 1) * 4, 0);
      EXTLOGPEN head{p->style, static_cast<DWORD>(p->width), p->brushStyle, p->color, p->hatch,
                     static_cast<DWORD>(n), {0}};
      std::memcpy(buf.data(), &head, sizeof head);
      if (n) std::memcpy(buf.data() + offsetof(EXTLOGPEN, elpStyleEntry), p->userStyle.data(), n * 4);
      int total = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + n * 4);
      // With no dashes, the 28-byte head is raised to the struct's 32 bytes.
      if (total < static_cast<int>(sizeof(EXTLOGPEN))) total = sizeof(EXTLOGPEN);
      return ObjectCopyOut(buf.data(), total, size, out);
    }
    case HandleKind::Brush: {
      auto b = BrushOf(object);
      if (!b) return 0;
      LOGBRUSH lb{b->style, b->color,
                  b->style == BS_PATTERN ? reinterpret_cast<ULONG_PTR>(b->patternBitmap)
                                         : static_cast<ULONG_PTR>(b->hatch)};
      return ObjectCopyOut(&lb, sizeof lb, size, out);
    }
    case HandleKind::Font: {
      auto f = FontOf(object);
      if (!f) return 0;
      return ObjectCopyOut(&f->logFont, sizeof f->logFont, size, out);
    }
    case HandleKind::Palette: {
      auto p = PaletteOf(object);
      if (!p) return 0;
      WORD count = static_cast<WORD>(p->entries.size());
      // For a palette, only the entry count is reported, as a 2-byte WORD.
      return ObjectCopyOut(&count, sizeof count, size, out);
    }
    case HandleKind::Bitmap: {
      auto b = BitmapOf(object);
      if (!b) return 0;
      DIBSECTION ds;
      std::memset(&ds, 0, sizeof ds);
      ds.dsBm.bmType = 0;
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      if (!b->dib) {
        // A device bitmap reports only a BITMAP, with the row size computed for its depth.
        ds.dsBm.bmWidthBytes = static_cast<LONG>(
            DeviceBitmapRowBytes(static_cast<std::uint32_t>(b->width), static_cast<std::uint32_t>(b->bitsPixel)));
        return ObjectCopyOut(&ds.dsBm, sizeof(BITMAP), size, out);
      }
      ds.dsBm.bmWidthBytes = b->strideBytes;
      ds.dsBm.bmBits = b->Bytes();
      // A buffer smaller than DIBSECTION, or a null one, gets only the BITMAP part, so a size
      // query on a DIB section returns 32, not 104.
      if (size < static_cast<int>(sizeof(DIBSECTION)) || !out)
        return ObjectCopyOut(&ds.dsBm, sizeof(BITMAP), size, out);
      ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
      ds.dsBmih.biWidth = b->width;
      ds.dsBmih.biHeight = b->topDown ? -b->height : b->height;
      ds.dsBmih.biPlanes = 1;
      ds.dsBmih.biBitCount = static_cast<WORD>(b->bitsPixel);
      ds.dsBmih.biCompression = b->compression;
      // Row stride times height; biClrUsed below counts all of the bitmap's colour-table entries.
      ds.dsBmih.biSizeImage = static_cast<DWORD>(b->strideBytes * b->height);
      ds.dsBmih.biClrUsed = static_cast<DWORD>(b->colors.size());
      std::copy(b->masks, b->masks + 3, ds.dsBitfields);
      return ObjectCopyOut(&ds, sizeof ds, size, out);
    }
    default:
      return 0;
  }
}

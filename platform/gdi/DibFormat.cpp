/*
 * Converts DIB rows between their stored formats and 32-bit 0x00RRGGBB pixels. ReadDibLayout
 * checks a header and fills the DibLayout (depth, masks, stride, image size, colour table) that
 * DecodeDibRow and EncodeDibRow then take for every row, so the layout must be read first: the row
 * converters trust its width, masks and table. Decoding maps indices through the colour table and
 * widens masked channels with DibMaskedChannel. Encoding picks the nearest table entry at indexed
 * depths and packs channels under the masks at 16 and 32 bits.
 */
#include "platform/gdi/DibFormat.h"

#include <bit>
#include <cstring>

#include "platform/gdi/GdiObjects.h"

namespace zurerer::gdi {

// Computed in 64 bits through DibRowBytes, then narrowed to int; e.g. width 10 at 24 bits is 240
// bits, which rounds up to 8 words, so 32 bytes.
int DibStride(int width, int bitCount) {
  return static_cast<int>(DibRowBytes(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(bitCount)));
}

bool ReadDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out) {
  if (!info) return false;
  const auto* base = reinterpret_cast<const std::uint8_t*>(info);
  DWORD size;
  // The first DWORD of either header is its own size, which tells the two header formats apart.
  std::memcpy(&size, base, 4);
  long long width, height;
  const std::uint8_t* table;
  // Colour table entries are 4-byte RGBQUADs after an info header and 3-byte triples after a core
  // header.
  std::size_t tableEntry = 4;
  DWORD clrUsed = 0;
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER h;
    std::memcpy(&h, base, sizeof h);
    width = h.bcWidth;
    height = h.bcHeight;
    out.bitCount = h.bcBitCount;
    // A core header has no compression field, so it is always read as BI_RGB.
    out.compression = BI_RGB;
    table = base + sizeof h;
    tableEntry = 3;
  } else if (size >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, base, sizeof h);
    width = h.biWidth;
    height = h.biHeight;
    out.bitCount = h.biBitCount;
    out.compression = h.biCompression;
    clrUsed = h.biClrUsed;
    // The table follows the header, whose size can be larger than BITMAPINFOHEADER.
    table = base + size;
    // With a plain 40-byte header the three BI_BITFIELDS masks sit between the header and the
    // colour table, so the table starts 12 bytes later.
    if (h.biCompression == BI_BITFIELDS && size == sizeof(BITMAPINFOHEADER)) {
      std::memcpy(out.masks, table, 12);
      table += 12;
    } else if (h.biCompression == BI_BITFIELDS) {
      std::memcpy(out.masks, base + 40, 12);  // the masks sit in the larger header
    }
  } else {
    return false;
  }
  int bc = out.bitCount;
  // Only these depths have row converters; any other compression, RLE included, is refused on the
  // next line.
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return false;
  if (out.compression != BI_RGB && out.compression != BI_BITFIELDS) return false;
  if (out.compression == BI_BITFIELDS && bc != 16 && bc != 32) return false;
  // A negative height marks a top-down image; the sign is dropped in 64 bits, so even the most
  // negative 32-bit height negates without overflow.
  out.topDown = height < 0;
  if (height < 0) height = -height;
  // Zero or negative widths, zero heights and sides over kMaxBitmapSide are refused before the
  // narrowing to int.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.strideBytes = DibStride(out.width, bc);
  out.imageBytes = static_cast<std::size_t>(out.strideBytes) * out.height;
  // The total size is checked as well, because two sides that are each within the limit can still
  // multiply into a large image.
  if (static_cast<long long>(out.imageBytes) > kMaxBitmapBytes) return false;
  // A 16-bit BI_RGB image is 5-5-5, so giving it these masks lets the row converters treat both
  // 16-bit compressions alike.
  if (out.compression == BI_RGB && bc == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  }
  // DibMaskedChannel reads a zero mask as 0 for every pixel, so a bit-field header with any zero
  // mask is refused.
  if (out.compression == BI_BITFIELDS && (!out.masks[0] || !out.masks[1] || !out.masks[2])) return false;
  out.colors.clear();
  if (bc <= 8) {
    // A biClrUsed of 0, or of at least the depth's full count, means the full table; e.g. at 8
    // bits, clrUsed 16 reads 16 entries and clrUsed 0 reads 256.
    std::size_t n = clrUsed && clrUsed < (1u << bc) ? clrUsed : (1u << bc);
    out.colors.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      RGBQUAD q{0, 0, 0, 0};
      // With DIB_PAL_COLORS each entry is a WORD index into palette; a null palette or an index
      // past its end leaves the entry black.
      if (usage == DIB_PAL_COLORS) {
        WORD index;
        std::memcpy(&index, table + i * 2, 2);
        if (palette && index < palette->size()) {
          const PALETTEENTRY& e = (*palette)[index];
          q = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
      } else {
        // Entries are stored blue, green, red; the fourth byte of an RGBQUAD entry is not read.
        q.rgbBlue = table[i * tableEntry];
        q.rgbGreen = table[i * tableEntry + 1];
        q.rgbRed = table[i * tableEntry + 2];
      }
      out.colors[i] = q;
    }
  }
  return true;
}

std::uint32_t DibMaskedChannel(std::uint32_t v, DWORD mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  std::uint32_t c = (v & mask) >> shift;
  // A channel of 8 bits or more keeps its top 8 bits; e.g. a 10-bit 0x3FF is shifted right by 2 to
  // 0xFF.
  if (bits >= 8) return c >> (bits - 8);
  // Widen by repeating the top bits, so full scale stays full scale.
  std::uint32_t out = 0;
  int have = 0;
  // E.g. a 5-bit channel 0x1F becomes 0x3FF after two rounds (10 bits) and 0xFF after the shift by
  // 2; 0x10 becomes 0x210 and then 0x84.
  while (have < 8) {
    out = (out << bits) | c;
    have += bits;
  }
  return out >> (have - 8);
}

namespace {

// Packs the opposite way to DibMaskedChannel: the 8-bit value is cut to the mask's width, or
// shifted up for masks wider than 8 bits, then moved under the mask; e.g. 0xFF into 0x7C00 is 0x1F
// shifted left by 10.
std::uint32_t DibPackChannel(std::uint32_t c8, DWORD mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  std::uint32_t c = bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits);
  return (c << shift) & mask;
}

std::uint32_t DibQuadPixel(const RGBQUAD& q) {
  return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
}

// Picks the entry with the smallest squared RGB distance; a tie keeps the lower index, an exact
// match stops the search, and an empty table gives index 0.
std::uint8_t DibNearestIndex(std::uint32_t p, const std::vector<RGBQUAD>& colors) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  long best = -1;
  std::uint8_t index = 0;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    long dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    long d = dr * dr + dg * dg + db * db;
    if (best < 0 || d < best) {
      best = d;
      index = static_cast<std::uint8_t>(i);
      if (d == 0) break;
    }
  }
  return index;
}

}  // namespace

void DecodeDibRow(const std::uint8_t* src, const DibLayout& l, std::uint32_t* out) {
  int w = l.width;
  // Indices past the end of the table, as when biClrUsed shortened it, decode as black.
  auto color = [&](unsigned index) {
    return index < l.colors.size() ? DibQuadPixel(l.colors[index]) : 0u;
  };
  switch (l.bitCount) {
    case 1:
      for (int x = 0; x < w; ++x) out[x] = color(DibRowPixel(src, x, 1));
      break;
    case 4:
      for (int x = 0; x < w; ++x) out[x] = color(DibRowPixel(src, x, 4));
      break;
    case 8:
      for (int x = 0; x < w; ++x) out[x] = color(src[x]);
      break;
    case 16:
      for (int x = 0; x < w; ++x) {
        const std::uint32_t v = DibRowPixel(src, x, 16);
        out[x] = (DibMaskedChannel(v, l.masks[0]) << 16) | (DibMaskedChannel(v, l.masks[1]) << 8) |
                 DibMaskedChannel(v, l.masks[2]);
      }
      break;
    case 24:
      // Bytes stored blue, green, red read back as a little-endian value that is already
      // 0x00RRGGBB.
      for (int x = 0; x < w; ++x) out[x] = DibRowPixel(src, x, 24);
      break;
    case 32:
      if (l.compression == BI_RGB) {
        // 32-bit BI_RGB rows are copied as they stand, top byte included.
        std::memcpy(out, src, static_cast<std::size_t>(w) * 4);
      } else {
        for (int x = 0; x < w; ++x) {
          std::uint32_t v;
          std::memcpy(&v, src + 4 * x, 4);
          out[x] = (DibMaskedChannel(v, l.masks[0]) << 16) | (DibMaskedChannel(v, l.masks[1]) << 8) |
                   DibMaskedChannel(v, l.masks[2]);
        }
      }
      break;
    default:
      break;
  }
}

void EncodeDibRow(const std::uint32_t* in, const DibLayout& l, std::uint8_t* dst) {
  int w = l.width;
  // Rows mostly repeat a colour: remember the last nearest-entry search.
  std::uint32_t lastPixel = 0xFFFFFFFFu;
  std::uint8_t lastIndex = 0;
  auto nearest = [&](std::uint32_t p) {
    p &= 0xFFFFFF;
    if (p != lastPixel) {
      lastPixel = p;
      lastIndex = DibNearestIndex(p, l.colors);
    }
    return lastIndex;
  };
  switch (l.bitCount) {
    case 1:
      // Packed rows are cleared first, because SetDibRowPixel keeps the other bits of each byte,
      // and clearing the whole stride also zeroes the padding.
      std::memset(dst, 0, static_cast<std::size_t>(l.strideBytes));
      for (int x = 0; x < w; ++x) SetDibRowPixel(dst, x, 1, nearest(in[x]));
      break;
    case 4:
      std::memset(dst, 0, static_cast<std::size_t>(l.strideBytes));
      for (int x = 0; x < w; ++x) SetDibRowPixel(dst, x, 4, nearest(in[x]));
      break;
    case 8:
      for (int x = 0; x < w; ++x) dst[x] = nearest(in[x]);
      break;
    case 16:
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = in[x];
        std::uint32_t v = DibPackChannel((p >> 16) & 0xFF, l.masks[0]) |
                          DibPackChannel((p >> 8) & 0xFF, l.masks[1]) | DibPackChannel(p & 0xFF, l.masks[2]);
        SetDibRowPixel(dst, x, 16, v);
      }
      break;
    case 24:
      for (int x = 0; x < w; ++x) SetDibRowPixel(dst, x, 24, in[x]);
      // The padding bytes after the last pixel of a 24-bit row are zeroed.
      for (int i = 3 * w; i < l.strideBytes; ++i) dst[i] = 0;
      break;
    case 32:
      if (l.compression == BI_RGB) {
        std::memcpy(dst, in, static_cast<std::size_t>(w) * 4);
      } else {
        for (int x = 0; x < w; ++x) {
          std::uint32_t p = in[x];
          std::uint32_t v = DibPackChannel((p >> 16) & 0xFF, l.masks[0]) |
                            DibPackChannel((p >> 8) & 0xFF, l.masks[1]) | DibPackChannel(p & 0xFF, l.masks[2]);
          std::memcpy(dst + 4 * x, &v, 4);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace zurerer::gdi

/*
 * Reads the first image of a GIF file into rows supplied by the caller. ReadFirstImage checks the
 * signature and version, reads the screen descriptor and global colour table, and skips extensions
 * and stray bytes until it finds an image descriptor. It then asks a PrepareRows callback for
 * destination rows and decodes into them through the m_lzw decoder. GIFRead supplies a top-down
 * RGB buffer, while Load supplies the bottom-up BGR rows of a new packed DIB. Each failure stores
 * a message in m_strError.
 */
#include "pictures/GifFile.h"

#include <cstring>
#include <vector>

#include "pictures/CDib.h"
#include "pictures/PictureFiles.h"
#include "pictures/DibBytes.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/DibFormat.h"

namespace {

int GifReadByte(std::FILE* file) { return std::getc(file); }

bool GifReadBytes(std::FILE* file, BYTE* buffer, std::size_t count) {
  return std::fread(buffer, 1, count, file) == count;
}

}  // namespace

GifFile::GifFile() : m_pDib(nullptr), m_strError(u"No Error") {}

GifFile::~GifFile() { delete m_pDib; }

BOOL GifFile::ReadColourTable(std::FILE* file, int count, BYTE planes[3][256]) {
  // At most 256 entries are kept, each split into red, green and blue planes.
  for (int i = 0; i < count && i < 256; ++i) {
    BYTE rgb[3];
    if (!GifReadBytes(file, rgb, 3)) return FALSE;
    planes[0][i] = rgb[0];
    planes[1][i] = rgb[1];
    planes[2][i] = rgb[2];
  }
  return TRUE;
}

int GifFile::ReadSubBlock(std::FILE* file, BYTE* buffer) { return GifLzw::ReadSubBlock(file, buffer); }

void GifFile::SkipExtension(std::FILE* file, int label) {
  // The graphic control extension (0xF9) is read like any other: its values are not used.
  (void)label;
  BYTE block[256];
  // Sub-blocks are read until one returns a length of 0 or less, which ends the extension.
  while (ReadSubBlock(file, block) > 0) {
  }
}

int GifFile::ReadCodeBits(std::FILE* file, int codeSize, BOOL reset) {
  if (reset) {
    m_lzw.ResetBits(file);
    return 0;
  }
  // Code sizes outside 1-16 give -1.
  if (codeSize < 1 || codeSize > 16) return -1;
  return m_lzw.ReadCode(codeSize);
}

int GifFile::NextPixelIndex(std::FILE* file, BOOL start, int initialCodeSize) {
  if (start) return m_lzw.Start(file, initialCodeSize) ? 0 : -1;
  BYTE index;
  return m_lzw.Read(&index, 1) == 1 ? index : -1;
}

BOOL GifFile::DecodeImage(std::FILE* file, BYTE* buffer, int width, int height,
                          const BYTE planes[3][256], BOOL interlaced) {
  return DecodeRows(file, PixelRows{buffer, std::int64_t{width} * 3, false}, width, height, planes, interlaced);
}

bool GifFile::DecodeRows(std::FILE* file, const PixelRows& rows, int width, int height, const BYTE planes[3][256],
                         BOOL interlaced) {
  // The minimum LZW code size byte comes directly before the image's data sub-blocks.
  const int initialCodeSize = GifReadByte(file);
  if (initialCodeSize == EOF) return false;
  if (!m_lzw.Start(file, initialCodeSize)) return false;
  // Each colour as the four bytes a pixel store writes (the fourth is overwritten by the next pixel).
  const int red = rows.bgr ? 2 : 0, blue = rows.bgr ? 0 : 2;
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    BYTE bytes[4] = {};
    bytes[red] = planes[0][i];
    bytes[1] = planes[1][i];
    bytes[blue] = planes[2][i];
    std::memcpy(&colours[i], bytes, 4);
  }
  std::vector<BYTE> indices(static_cast<std::size_t>(width));
  // Interlaced rows come in four passes: rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3, 5....
  static constexpr int kPassStart[4] = {0, 4, 2, 1};
  static constexpr int kPassStep[4] = {8, 8, 4, 2};
  int y = 0, pass = 0;
  for (;;) {
    // Pixels are written as far as the data goes; the rest of the picture stays as it was.
    const std::size_t count = m_lzw.Read(indices.data(), indices.size());
    BYTE* pixel = rows.top + rows.step * y;
    for (std::size_t x = 0; x + 1 < count; ++x, pixel += 3) std::memcpy(pixel, &colours[indices[x]], 4);
    // The last pixel of a row copies only 3 bytes, so the 4-byte stores never write past the row's
    // end.
    if (count > 0) std::memcpy(pixel, &colours[indices[count - 1]], 3);
    // A short read ends decoding but still counts as success.
    if (count < indices.size()) break;
    if (!interlaced) {
      if (++y >= height) break;
      continue;
    }
    y += kPassStep[pass];
    // Passes whose first row lies below a short image are skipped.
    while (y >= height && pass < 3) y = kPassStart[++pass];
    if (y >= height) break;
  }
  return true;
}

PictureBuffer GifFile::GIFRead(LPCWSTR path, UINT* width, UINT* height) {
  PictureBuffer rgb;
  const bool read = ReadFirstImage(path, width, height, [&rgb](UINT w, UINT h, PixelRows& rows) {
    rgb = AllocatePictureBuffer(std::uint64_t{w} * h * 3);
    rows = PixelRows{rgb.get(), std::int64_t{w} * 3, false};
    // Rows are top-down RGB, 3 bytes a pixel with no padding.
    return rgb != nullptr;
  });
  if (!read) return nullptr;
  return rgb;
}

bool GifFile::ReadFirstImage(LPCWSTR path, UINT* width, UINT* height, const PrepareRows& prepare) {
  if (!path || !*path) {
    m_strError = u"No Name Given";
    return false;
  }
  const std::u16string name(path);
  std::FILE* file = OpenPictureFile(path);
  if (!file) {
    m_strError = u"Cant open GIF :\n" + name;
    return false;
  }
  // Closes the file on every return path.
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{file};

  // Seven bytes, so the same buffer serves the 6-byte signature and then the 7-byte screen
  // descriptor.
  BYTE header[7];
  if (!GifReadBytes(file, header, 6)) {
    m_strError = u"Error reading GIF Magic #\n" + name;
    return false;
  }
  if (std::memcmp(header, "GIF", 3) != 0) {
    m_strError = u"Error, " + name + u" is not a valid .GIF file";
    return false;
  }
  if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0) {
    m_strError = u"Error, Bad GIF Version number";
    return false;
  }
  if (!GifReadBytes(file, header, 7)) {
    m_strError = u"Error, failed to GIF read screen descriptor.\nGiving up";
    return false;
  }
  // The screen's size, colour resolution and background are not used.
  const int globalColours = 2 << (header[4] & 7);
  const int aspect = header[6];
  // Indices beyond a short table find black.
  BYTE globalPlanes[3][256] = {};
  if ((header[4] & 0x80) && !ReadColourTable(file, globalColours, globalPlanes)) {
    m_strError = u"Error reading GIF colormap";
    return false;
  }
  // Any aspect byte other than 0 or 49 only records a warning; reading goes on, so m_strError may
  // hold it after success.
  if (aspect != 0 && aspect != 49) m_strError = u"Non-square pixels in GIF image.\nIgnoring that fact...";

  for (;;) {
    const int c = GifReadByte(file);
    if (c == EOF) {
      m_strError = u"Unexpected EOF in GIF.\nGiving up";
      return false;
    }
    if (c == '!') {
      const int label = GifReadByte(file);
      if (label == EOF) {
        m_strError = u"Error on extension read.\nGiving up";
        return false;
      }
      SkipExtension(file, label);
      continue;
    }
    // Any byte other than an extension or image introducer is skipped.
    if (c != ',') continue;

    BYTE descriptor[9];
    if (!GifReadBytes(file, descriptor, 9)) {
      m_strError = u"Error on dimension read\nGiving up";
      return false;
    }
    // The descriptor's offsets 4 and 6 hold the little-endian width and height; the position at 0
    // and 2 is not used.
    const int imageWidth = zurerer::ReadLe16(descriptor + 4);
    const int imageHeight = zurerer::ReadLe16(descriptor + 6);
    const BYTE packed = descriptor[8];
    if (imageWidth == 0 || imageHeight == 0) {
      m_strError = u"Error on dimension read\nGiving up";
      return false;
    }
    PixelRows rows;
    if (!prepare(static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight), rows)) {
      m_strError = u"Out of Memory in GIFRead";
      return false;
    }
    const BOOL interlaced = (packed & 0x40) != 0;
    if (packed & 0x80) {
      BYTE localPlanes[3][256] = {};
      // Local table sizes follow the same rule as the global table: a size field of 2 gives 8
      // entries.
      if (!ReadColourTable(file, 1 << ((packed & 7) + 1), localPlanes)) {
        m_strError = u"Error reading GIF colormap\nGiving up";
        return false;
      }
      if (!DecodeRows(file, rows, imageWidth, imageHeight, localPlanes, interlaced)) {
        m_strError = u"Error reading GIF file\nLocalColorMap\nGiving up";
        return false;
      }
    } else if (!DecodeRows(file, rows, imageWidth, imageHeight, globalPlanes, interlaced)) {
      m_strError = u"Error reading GIF file\nGIFScreen Colormap\nGiving up";
      return false;
    }
    *width = static_cast<UINT>(imageWidth);
    *height = static_cast<UINT>(imageHeight);
    return true;
  }
}

BOOL GifFile::Load(LPCWSTR path) {
  // The image is decoded straight into the rows of a new 24-bit packed DIB (bottom row first), so
  // loading never holds a second copy of the picture.
  HGLOBAL block = nullptr;
  const auto prepare = [&block](UINT w, UINT h, PixelRows& rows) {
    const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(w, 24);
    const std::uint64_t image = rowBytes * h;
    if (image > kMaxPictureBytes) return false;
    // 40 bytes is the BITMAPINFOHEADER; a 24-bit DIB has no colour table before its pixels.
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
    BYTE* dib = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!dib) return false;
    DibWriteInfoHeader(dib, static_cast<LONG>(w), static_cast<LONG>(h), 24);
    // The picture's top row is the last row in memory, so the rows step backwards: a 10 x 5 image
    // has 32-byte rows, starts at offset 40 + 128 and steps by -32.
    rows = PixelRows{dib + 40 + rowBytes * (h - 1), -static_cast<std::int64_t>(rowBytes), true};
    return true;
  };
  UINT width = 0, height = 0;
  const bool read = ReadFirstImage(path, &width, &height, prepare);
  // The block is unlocked whether or not reading worked, then freed on failure.
  if (block) GlobalUnlock(block);
  if (!read) {
    if (block) GlobalFree(block);
    return FALSE;
  }
  // Any earlier picture is deleted and replaced by a new CDib that takes the block.
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(block);
  return TRUE;
}

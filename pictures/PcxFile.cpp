/*
 * Loads a 256-colour PCX file into an 8-bit packed DIB held in movable global memory. Load reads
 * the fixed header, then the palette stored at the file's end, and then returns to the pixel data.
 * ReadRleRow decodes each run-length row, and Load copies the row into the DIB bottom row first.
 * The 256 palette entries become the DIB's colour table. The new picture replaces m_pDib only
 * after every step has succeeded.
 */
#include "pictures/PcxFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/CDib.h"
#include "pictures/PictureFiles.h"
#include "pictures/DibBytes.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/DibFormat.h"

namespace {

// The PCX header takes 128 bytes, and the pixel data starts right after it.
constexpr long kPcxHeaderBytes = 128;
// 256 palette entries of three bytes each (red, green, blue).
constexpr long kPcxPaletteBytes = 768;

}  // namespace

PcxFile::PcxFile() : m_pDib(nullptr) {}

PcxFile::~PcxFile() { delete m_pDib; }

// A byte with both top bits set starts a run: its low six bits are the count, and the next byte is
// the value. For example, C3 7F gives three 0x7F bytes. With a row of 4 bytes and 2 already
// produced, C5 7F is cut to 2 bytes. A count of 0 (byte C0) uses up the value byte and produces
// nothing.
BOOL PcxFile::ReadRleRow(int bytesPerLine, BYTE* row, std::FILE* file) {
  int produced = 0;
  while (produced < bytesPerLine) {
    const int b = std::getc(file);
    if (b == EOF) return FALSE;
    if ((b & 0xC0) != 0xC0) {
      row[produced++] = static_cast<BYTE>(b);
      continue;
    }
    const int value = std::getc(file);
    if (value == EOF) return FALSE;
    const int count = std::min(b & 0x3F, bytesPerLine - produced);
    std::memset(row + produced, value, static_cast<std::size_t>(count));
    produced += count;
  }
  return !std::ferror(file);
}

BOOL PcxFile::Load(LPCWSTR path) {
  std::FILE* file = OpenPictureFile(path);
  if (!file) return FALSE;
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{file};

  BYTE header[kPcxHeaderBytes];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return FALSE;
  // Byte 0 must be the PCX marker 10 and byte 1 the version 5; any other file is refused.
  if (header[0] != 10 || header[1] != 5) return FALSE;
  BYTE palette[kPcxPaletteBytes];
  // The palette is the last 769 bytes of the file: a byte 12 followed by 768 colour bytes. The
  // ftell check refuses files too short to hold that palette after the 128-byte header.
  if (std::fseek(file, -(kPcxPaletteBytes + 1), SEEK_END) != 0 || std::ftell(file) < kPcxHeaderBytes ||
      std::getc(file) != 12 || std::fread(palette, 1, sizeof palette, file) != sizeof palette)
    return FALSE;

  // The header stores the inclusive minimum and maximum corners. For example, xmin 0 and xmax 639
  // give a width of 640. When a maximum is below its minimum, the result is 0 or negative and is
  // refused below.
  const int width = zurerer::ReadLe16(header + 8) - zurerer::ReadLe16(header + 4) + 1;
  const int height = zurerer::ReadLe16(header + 10) - zurerer::ReadLe16(header + 6) + 1;
  const int bytesPerLine = zurerer::ReadLe16(header + 66);
  // Each row must hold the picture's width: anything else would claim pixels that are not stored.
  if (width <= 0 || height <= 0 || width > bytesPerLine) return FALSE;

  // Rows are decoded at their stored length and written, bottom row first, straight into the
  // picture at its own padded width: loading never holds a second copy of the picture.
  const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), 8);
  const std::uint64_t image = rowBytes * static_cast<unsigned>(height);
  if (image > kMaxPictureBytes) return FALSE;
  std::vector<BYTE> line(static_cast<std::size_t>(bytesPerLine));
  // The palette read left the file near its end, so the position goes back to the first row.
  if (std::fseek(file, kPcxHeaderBytes, SEEK_SET) != 0) return FALSE;
  // The block holds a 40-byte info header, a 1024-byte colour table of 256 four-byte entries, and
  // the pixels. Zero-filling leaves the row padding beyond `width` at 0.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + 1024 + image));
  if (!block) return FALSE;
  BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
  if (!dib) {
    GlobalFree(block);
    return FALSE;
  }
  for (int y = 0; y < height; ++y) {
    if (!ReadRleRow(bytesPerLine, line.data(), file)) {
      GlobalUnlock(block);
      GlobalFree(block);
      return FALSE;
    }
    // PCX rows run top to bottom and DIB rows bottom to top, so file row 0 goes to DIB row
    // height-1. Only `width` bytes are copied, and any extra stored bytes of the row are dropped.
    std::memcpy(dib + 40 + 1024 + rowBytes * static_cast<unsigned>(height - 1 - y), line.data(),
                static_cast<std::size_t>(width));
  }
  DibWriteInfoHeader(dib, width, height, 8);
  // The PCX palette is red, green, blue, while each DIB colour entry is blue, green, red,
  // reserved, so the bytes are swapped.
  for (int i = 0; i < 256; ++i) {
    BYTE* quad = dib + 40 + i * 4;
    quad[0] = palette[i * 3 + 2];
    quad[1] = palette[i * 3 + 1];
    quad[2] = palette[i * 3];
    quad[3] = 0;
  }
  GlobalUnlock(block);
  // The old picture is deleted only here, after the new one is complete, so any earlier failure
  // leaves it in place.
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(block);
  return TRUE;
}

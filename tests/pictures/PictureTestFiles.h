// Fixtures for the picture tests: files written into the test's private temp folder, the bytes of
// a packed DIB handle, and our own writers of GIF, TGA, PCX and JPEG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

using Bytes = std::vector<BYTE>;

// Writes the bytes to a file of that name in the temp folder; returns its path.
std::u16string WriteTestFile(const std::string& name, const Bytes& bytes);
// The whole block behind a handle.
Bytes BlockBytes(HGLOBAL block);
void AppendWord(Bytes& out, unsigned v);
void AppendDword(Bytes& out, std::uint32_t v);

// A GIF image for the writer: colour indices, top row first, in stream order (for an interlaced
// image, the rows as they are stored: pass by pass).
struct GifImage {
  int width = 0;
  int height = 0;
  std::vector<BYTE> indices;
  std::vector<BYTE> localTable;  // RGB triples; empty: none
  bool interlaced = false;
  int minCodeSize = 2;
  bool clearWhenFull = true;     // false: keep 12-bit codes without new entries once the table is full
};

// The LZW data of the indices as sub-blocks ending with the terminator, preceded by the code size.
Bytes GifImageData(const GifImage& image);
// A whole GIF: header, screen descriptor with the global table (RGB triples, a power of two of
// entries, or none), the given extension blocks, the images and the trailer.
Bytes GifFileBytes(const std::vector<BYTE>& globalTable, const std::vector<GifImage>& images,
                   const Bytes& extensions = {}, BYTE aspect = 0, const char* version = "89a");

// A TGA file: 18-byte header, no image ID, pixels as stored (3 or 4 bytes each), optional tail
// bytes, and an optional footer with the given extension-area offset.
Bytes TgaFileBytes(int width, int height, int depth, BYTE descriptor, const Bytes& pixels,
                   BYTE imageType = 2, const Bytes& tail = {}, bool footer = false, std::uint32_t extension = 0);

// A version-5 PCX file of 8-bit rows with the given run-length data, bytes per line and palette
// (768 bytes); `marker` false leaves out the 256-colour palette and its marker.
Bytes PcxFileBytes(int width, int height, int bytesPerLine, const Bytes& rle, const Bytes& palette, bool marker = true);

// A packed DIB with a 40-byte header: the colour table (RGBQUAD bytes) and the rows as given;
// biClrUsed as given, biSizeImage 0.
Bytes MakeDibBytes(int width, int height, int bitCount, std::uint32_t clrUsed, const Bytes& table, const Bytes& rows,
                   std::uint32_t compression = 0);
// The same DIB with a 14-byte BMP file header in front.
Bytes MakeBmpBytes(const Bytes& dib);
// The little-endian DWORD at `offset`.
std::uint32_t DibReadDwordOf(const Bytes& bytes, std::size_t offset);

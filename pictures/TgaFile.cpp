/*
 * Reads an uncompressed true-colour TGA file into a 24-bit packed DIB in movable global memory.
 * ReadTga first measures the file and looks for a TGA footer signature, then checks the 18-byte
 * header. It bounds the pixel data between the ID field and the extension area or end of file, and
 * copies each row into place, following the file's row and column order. Load opens the file,
 * calls ReadTga, and closes the file, and it replaces m_pDib only when a block comes back.
 */
#include "pictures/TgaFile.h"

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

constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::size_t kTgaFooterBytes = 26;
constexpr char kTgaSignature[18] = "TRUEVISION-XFILE.";  // with its terminating zero: 18 bytes

}  // namespace

TgaFile::TgaFile() : m_pDib(nullptr) {}

TgaFile::~TgaFile() { delete m_pDib; }

HGLOBAL TgaFile::ReadTga(std::FILE* file) {
  // The file's length comes from its end, and an empty file is refused.
  if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
  const long length = std::ftell(file);
  if (length <= 0) return nullptr;
  const std::uint64_t fileBytes = static_cast<std::uint64_t>(length);

  BYTE footer[kTgaFooterBytes];
  bool hasFooter = false;
  // The footer is the last 26 bytes, with the signature at byte 8 and the extension offset at byte
  // 0. It is looked for only in files of at least 44 bytes, so it cannot overlap the header.
  if (fileBytes >= kTgaHeaderBytes + kTgaFooterBytes &&
      std::fseek(file, length - static_cast<long>(kTgaFooterBytes), SEEK_SET) == 0 &&
      std::fread(footer, 1, kTgaFooterBytes, file) == kTgaFooterBytes)
    hasFooter = std::memcmp(footer + 8, kTgaSignature, sizeof kTgaSignature) == 0;

  BYTE header[kTgaHeaderBytes];
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(header, 1, kTgaHeaderBytes, file) != kTgaHeaderBytes)
    return nullptr;
  const unsigned idLength = header[0];
  const unsigned depth = header[16];
  // Byte 1 (colour map type) must be 0 and byte 2 (image type) must be 2, uncompressed true
  // colour. Byte 0 is the ID length, bytes 12 and 14 are the width and height, byte 16 is the
  // depth and byte 17 is the descriptor.
  if (header[1] != 0 || header[2] != 2 || (depth != 24 && depth != 32)) return nullptr;
  const unsigned width = zurerer::ReadLe16(header + 12);
  const unsigned height = zurerer::ReadLe16(header + 14);
  const BYTE descriptor = header[17];
  if (width == 0 || height == 0) return nullptr;

  // With a footer the pixels end where the extension area begins, or at the footer when there is
  // no extension area (offset 0).
  const std::uint64_t dataStart = kTgaHeaderBytes + idLength;
  std::uint64_t dataEnd = fileBytes;
  if (hasFooter) {
    const DWORD extension = zurerer::ReadLe32(footer);
    dataEnd = extension != 0 ? extension : fileBytes - kTgaFooterBytes;
  }
  const unsigned pixelBytes = depth / 8;
  const std::uint64_t needed = std::uint64_t{width} * height * pixelBytes;
  // For example, 100 x 50 pixels at 32 bits need 20000 bytes between the end of the ID field and
  // dataEnd. An extension offset past the file, or before the pixels, is refused.
  if (dataEnd > fileBytes || dataEnd < dataStart || dataEnd - dataStart < needed) return nullptr;

  // The rows are read one at a time straight into the picture: loading never holds the file's
  // pixels and the picture at once.
  const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(width, 24);
  const std::uint64_t image = rowBytes * height;
  if (image > kMaxPictureBytes) return nullptr;
  // One row as stored in the file, at 3 or 4 bytes per pixel.
  std::vector<BYTE> line(std::size_t{width} * pixelBytes);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
  if (!block) return nullptr;
  BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
  if (!dib) {
    GlobalFree(block);
    return nullptr;
  }
  DibWriteInfoHeader(dib, static_cast<LONG>(width), static_cast<LONG>(height), 24);
  // Descriptor bit 0x20 means the first stored row is the top one, and bit 0x10 means each row
  // runs right to left.
  const bool topDown = (descriptor & 0x20) != 0;
  const bool rightToLeft = (descriptor & 0x10) != 0;
  // Skips the header and the ID field to reach the first pixel.
  if (std::fseek(file, static_cast<long>(dataStart), SEEK_SET) != 0) {
    GlobalUnlock(block);
    GlobalFree(block);
    return nullptr;
  }
  for (unsigned fileRow = 0; fileRow < height; ++fileRow) {
    if (std::fread(line.data(), 1, line.size(), file) != line.size()) {
      GlobalUnlock(block);
      GlobalFree(block);
      return nullptr;
    }
    // DIB rows are stored bottom up, so a top-down file's row 0 goes to DIB row height-1.
    const unsigned r = topDown ? height - 1 - fileRow : fileRow;
    BYTE* dst = dib + 40 + rowBytes * r;
    for (unsigned c = 0; c < width; ++c) {
      const unsigned fileColumn = rightToLeft ? width - 1 - c : c;
      // TGA pixels are blue, green, red, like a DIB's, so the first three bytes are copied as they
      // are; a 32-bit pixel's fourth byte is dropped.
      std::memcpy(dst + std::size_t{c} * 3, line.data() + std::size_t{fileColumn} * pixelBytes, 3);
    }
  }
  GlobalUnlock(block);
  return block;
}

BOOL TgaFile::Load(LPCWSTR path) {
  std::FILE* file = OpenPictureFile(path);
  if (!file) return FALSE;
  HGLOBAL block = ReadTga(file);
  // ReadTga never closes the file, so it is closed here whatever the result.
  std::fclose(file);
  // A refused file is a failed load: the previous picture stays.
  if (!block) return FALSE;
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(block);
  return TRUE;
}

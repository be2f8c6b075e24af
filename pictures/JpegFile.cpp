#include "pictures/JpegFile.h"

#include <cstdio>
#include <cstring>

#include "pictures/CDib.h"
#include "pictures/PictureFiles.h"
#include "pictures/DibBytes.h"
#include "pictures/JpegDecoder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"

JpegFile::JpegFile() : m_strError(u"No Error"), m_pDib(nullptr) {}

JpegFile::~JpegFile() { delete m_pDib; }

PictureBuffer JpegFile::ReadRgb(LPCWSTR path, UINT* width, UINT* height) {
  *width = 0;
  *height = 0;
  std::FILE* file = OpenPictureFile(path);
  if (!file) {
    m_strError = u"JPEG :\nCan't open " + std::u16string(path ? path : u"") + u"\n";
    return nullptr;
  }
  JpegDecodeResult result;
  const bool decoded = JpegDecodeRgb(file, kMaxPictureBytes, &result);
  std::fclose(file);
  if (!decoded) {
    if (result.outOfMemory) {
      m_strError = u"JpegFile :\nOut of memory";
    } else {
      // The library's fatal error: shown to the user, the error text stays as it was.
      std::u16string message = zurerer::FromUtf8(result.message);
      MessageBoxW(GetActiveWindow(), message.c_str(), u"JPEG Fatal Error", MB_OK | MB_ICONERROR);
    }
    return nullptr;
  }
  *width = result.width;
  *height = result.height;
  return PictureBuffer(result.rgb);
}

BOOL JpegFile::SwapRedBlue(BYTE* buffer, UINT width, UINT height) {
  if (!buffer) return FALSE;
  const std::uint64_t pixels = std::uint64_t{width} * height;
  for (std::uint64_t i = 0; i < pixels; ++i) {
    BYTE* p = buffer + i * 3;
    const BYTE t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
  return TRUE;
}

PictureBuffer JpegFile::MakeDwordRows(const BYTE* buffer, UINT width, UINT height, UINT* rowBytes) {
  if (!buffer) return nullptr;
  const std::uint64_t padded = DibRowBytesFor(width, 24);
  PictureBuffer rows = AllocatePictureBuffer(padded * height);
  if (!rows) return nullptr;
  const std::size_t used = std::size_t{width} * 3;
  for (std::uint64_t y = 0; y < height; ++y) std::memcpy(rows.get() + y * padded, buffer + y * used, used);
  *rowBytes = static_cast<UINT>(padded);
  return rows;
}

BOOL JpegFile::FlipRows(BYTE* buffer, UINT rowBytes, UINT height) {
  if (!buffer) return FALSE;
  PictureBuffer temp(static_cast<BYTE*>(std::malloc(rowBytes ? rowBytes : 1)));
  if (!temp) return FALSE;
  for (std::uint64_t i = 0; i < (std::uint64_t{height} + 1) / 2; ++i) {
    BYTE* top = buffer + i * rowBytes;
    BYTE* bottom = buffer + (height - 1 - i) * std::uint64_t{rowBytes};
    if (top == bottom) continue;
    std::memcpy(temp.get(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, temp.get(), rowBytes);
  }
  return TRUE;
}

HGLOBAL JpegFile::MakeDibFromRgb(PictureBuffer rgb, UINT width, UINT height) {
  SwapRedBlue(rgb.get(), width, height);
  UINT rowBytes = 0;
  PictureBuffer rows = MakeDwordRows(rgb.get(), width, height, &rowBytes);
  rgb.reset();
  if (!rows) return nullptr;
  FlipRows(rows.get(), rowBytes, height);
  const std::uint64_t image = std::uint64_t{rowBytes} * height;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
  if (!block) return nullptr;
  BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
  if (!dib) {
    GlobalFree(block);
    return nullptr;
  }
  DibWriteInfoHeader(dib, static_cast<LONG>(width), static_cast<LONG>(height), 24);
  std::memcpy(dib + 40, rows.get(), static_cast<std::size_t>(image));
  GlobalUnlock(block);
  return block;
}

BOOL JpegFile::Load(LPCWSTR path) {
  UINT width = 0, height = 0;
  PictureBuffer rgb = ReadRgb(path, &width, &height);
  if (!rgb) return FALSE;
  HGLOBAL block = MakeDibFromRgb(std::move(rgb), width, height);
  if (!block) return FALSE;
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(block);
  return TRUE;
}

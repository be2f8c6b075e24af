/*
 * Decodes JPEG files through JpegDecode into one of two row sinks. JpegRgbRows gathers unpadded,
 * top-down red, green, blue rows for ReadRgb. JpegDibRows writes rows straight into a bottom-up,
 * blue-green-red packed DIB in movable global memory, which Load hands to a new CDib. Decode opens
 * the file, logs any warnings and turns a failure into error text or a message box. The static
 * helpers build a DIB from an RGB buffer; MakeDibFromRgb runs them in the order swap, pad, flip,
 * then copies the rows behind the header.
 */
#include "pictures/JpegFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "pictures/CDib.h"
#include "pictures/PictureFiles.h"
#include "pictures/DibBytes.h"
#include "pictures/JpegDecoder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "support/CTraceLog.h"
#include "platform/gdi/DibFormat.h"

JpegFile::JpegFile() : m_strError(u"No Error"), m_pDib(nullptr) {}

JpegFile::~JpegFile() { delete m_pDib; }

namespace {

// The rows as ReadRgb gives them: red, green, blue, top row first, not padded.
class JpegRgbRows : public JpegRowSink {
 public:
  bool Begin(unsigned width, unsigned height) override {
    m_width = width;
    m_height = height;
    // The size is computed in 64 bits. A null buffer makes Begin return false, which JpegDecode
    // reports as out of memory.
    m_rgb = AllocatePictureBuffer(std::uint64_t{width} * height * 3);
    return m_rgb != nullptr;
  }
  // Row y starts y x width x 3 bytes in; with width 10, row 2 starts at byte 60.
  unsigned char* RowAt(unsigned y) override { return m_rgb.get() + std::uint64_t{y} * m_width * 3; }
  bool Bgr() const override { return false; }
  PictureBuffer m_rgb;
  unsigned m_width = 0, m_height = 0;
};

// The rows decoded straight into a new 24-bit packed DIB (blue, green, red, bottom row first, rows
// padded to whole 32-bit words), so loading never holds a second copy of the picture.
class JpegDibRows : public JpegRowSink {
 public:
  JpegDibRows() = default;
  JpegDibRows(const JpegDibRows&) = delete;
  JpegDibRows& operator=(const JpegDibRows&) = delete;
  // The block is freed only while this sink still owns it; Release clears m_block, so a
  // handed-over picture survives.
  ~JpegDibRows() {
    if (m_block) {
      GlobalUnlock(m_block);
      GlobalFree(m_block);
    }
  }
  bool Begin(unsigned width, unsigned height) override {
    m_height = height;
    // With width 5 a row holds 15 bytes and is padded to 16.
    m_rowBytes = zurerer::gdi::DibRowBytes(width, 24);
    const std::uint64_t image = m_rowBytes * height;
    if (image > kMaxPictureBytes) return false;
    // The 40 bytes before the pixels hold the info header. Zero-initialising the block also makes
    // every row pad zero.
    m_block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
    m_dib = m_block ? static_cast<BYTE*>(GlobalLock(m_block)) : nullptr;
    // If the lock fails, m_block is still set, so the destructor frees the block.
    if (!m_dib) return false;
    DibWriteInfoHeader(m_dib, static_cast<LONG>(width), static_cast<LONG>(height), 24);
    return true;
  }
  // Rows are stored bottom-up: with height 3, the top row (y 0) goes to stored row 2.
  unsigned char* RowAt(unsigned y) override { return m_dib + 40 + m_rowBytes * (m_height - 1 - y); }
  bool Bgr() const override { return true; }
  // The finished picture, handed over to the caller.
  HGLOBAL Release() {
    // The block is returned unlocked, and the destructor then leaves it alone.
    GlobalUnlock(m_block);
    HGLOBAL block = m_block;
    m_block = nullptr;
    return block;
  }

 private:
  HGLOBAL m_block = nullptr;
  BYTE* m_dib = nullptr;
  unsigned m_height = 0;
  std::uint64_t m_rowBytes = 0;
};

}  // namespace

bool JpegFile::Decode(LPCWSTR path, JpegRowSink* sink) {
  std::FILE* file = OpenPictureFile(path);
  if (!file) {
    // A null path gives an empty name in the message.
    m_strError = u"JPEG :\nCan't open " + std::u16string(path ? path : u"") + u"\n";
    return false;
  }
  JpegDecodeResult result;
  const bool decoded = JpegDecode(file, kMaxPictureBytes, sink, &result);
  // The file is closed before any result is looked at, on success and failure alike.
  std::fclose(file);
  // Damage the library decoded past goes to the program's log, once per file.
  if (result.warnings > 0 && g_pTraceLog) {
    std::u16string text = zurerer::FromUtf8(result.warning);
    // The count is added only when more than one warning was met.
    if (result.warnings > 1) text += u" (" + zurerer::FromUtf8(std::to_string(result.warnings)) + u" warnings)";
    g_pTraceLog->bWriteLog(TRACE_OTHER_ERROR, text.c_str(), u"JpegFile", u"Load", nullptr, -1,
                           path ? path : u"");
  }
  if (decoded) return true;
  // On any failure m_pDib is left as it was.
  if (result.outOfMemory) {
    m_strError = u"JpegFile :\nOut of memory";
  } else {
    // The library's fatal error: shown to the user, the error text stays as it was.
    std::u16string message = zurerer::FromUtf8(result.message);
    MessageBoxW(GetActiveWindow(), message.c_str(), u"JPEG Fatal Error", MB_OK | MB_ICONERROR);
  }
  return false;
}

PictureBuffer JpegFile::ReadRgb(LPCWSTR path, UINT* width, UINT* height) {
  JpegRgbRows rows;
  const bool decoded = Decode(path, &rows);
  *width = rows.m_width;
  *height = rows.m_height;
  if (!decoded) return nullptr;
  return std::move(rows.m_rgb);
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
  const std::uint64_t padded = zurerer::gdi::DibRowBytes(width, 24);
  PictureBuffer rows = AllocatePictureBuffer(padded * height);
  if (!rows) return nullptr;
  const std::size_t used = std::size_t{width} * 3;
  for (std::uint64_t y = 0; y < height; ++y) std::memcpy(rows.get() + y * padded, buffer + y * used, used);
  *rowBytes = static_cast<UINT>(padded);
  return rows;
}

BOOL JpegFile::FlipRows(BYTE* buffer, UINT rowBytes, UINT height) {
  if (!buffer) return FALSE;
  // This is a one-row scratch buffer of at least 1 byte, so a row size of 0 does not look like
  // running out of memory.
  PictureBuffer temp(static_cast<BYTE*>(std::malloc(rowBytes ? rowBytes : 1)));
  if (!temp) return FALSE;
  // The loop runs (height + 1) / 2 times. With height 5 it runs for i 0 to 2, and at i 2 the
  // middle row meets itself and is skipped. With height 0 it does not run.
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
  // The caller's buffer is swapped to blue, green, red in place. It is freed right after padding,
  // so at most two copies exist at once.
  SwapRedBlue(rgb.get(), width, height);
  UINT rowBytes = 0;
  PictureBuffer rows = MakeDwordRows(rgb.get(), width, height, &rowBytes);
  rgb.reset();
  if (!rows) return nullptr;
  FlipRows(rows.get(), rowBytes, height);
  const std::uint64_t image = std::uint64_t{rowBytes} * height;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
  // The padded rows are freed by their PictureBuffer on every return.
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
  JpegDibRows rows;
  if (!Decode(path, &rows)) return FALSE;
  // The old picture is deleted only after a successful decode.
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(rows.Release());
  return TRUE;
}

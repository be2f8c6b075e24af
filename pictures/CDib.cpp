/*
 * The picture is a packed DIB in a movable global block. Each call that reads it locks the block
 * for that call only, through CDibLock. A load reads the BMP into a fresh block, checks it, fixes
 * its colour count and image size, and hands it to Attach. Attach frees the previous block and DIB
 * section and remakes the palette. The section is made lazily by GetBitmap or Draw and dropped
 * when the next picture is installed. WriteBmp rebuilds the file header from the DIB's own sizes,
 * and Serialize reads back a BMP sized by that header.
 */
#include "pictures/CDib.h"

#include <cstring>

#include "framework/core/CArchive.h"
#include "framework/core/CArchiveException.h"
#include "framework/core/CFile.h"
#include "framework/core/CFileException.h"
#include "pictures/DibConvert.h"
#include "pictures/DibDisplay.h"
#include "pictures/DibHeader.h"
#include "pictures/DibPalette.h"
#include "pictures/PictureBuffer.h"
#include "pictures/PictureFiles.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/DibFormat.h"

IMPLEMENT_SERIAL(CDib, CObject, 0)

void RegisterPictureClasses() { AfxRegisterClass(RUNTIME_CLASS(CDib)); }

namespace {

constexpr std::size_t kBmpFileHeaderBytes = sizeof(BITMAPFILEHEADER);
// The header is read and written with this byte count, so the struct must carry no padding.
static_assert(kBmpFileHeaderBytes == 14, "BMP file header");

// The picture's bytes for the length of one call.
class CDibLock {
 public:
  // A null handle yields a null pointer without calling GlobalLock, and every getter reads a null
  // pointer as "no picture".
  explicit CDibLock(HGLOBAL h) : h_(h), p_(h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr) {}
  // The block is unlocked only when the lock succeeded, so each lock is paired with one unlock.
  ~CDibLock() {
    if (p_) GlobalUnlock(h_);
  }
  CDibLock(const CDibLock&) = delete;
  CDibLock& operator=(const CDibLock&) = delete;
  BYTE* get() const { return p_; }
  const BITMAPINFOHEADER* info() const { return reinterpret_cast<const BITMAPINFOHEADER*>(p_); }

 private:
  HGLOBAL h_;
  BYTE* p_;
};

}  // namespace

CDib::CDib() : m_hDib(nullptr), m_hBitmap(nullptr), m_hPalette(nullptr) {}

CDib::~CDib() {
  // The destructor releases the block and both GDI objects; Free alone releases only the block.
  Free();
  if (m_hBitmap) DeleteObject(m_hBitmap);
  if (m_hPalette) DeleteObject(m_hPalette);
}

void CDib::Free() {
  if (m_hDib) GlobalFree(m_hDib);
  m_hDib = nullptr;
}

void CDib::Install(HGLOBAL hDib) {
  // Attaching the handle already held must not free it, or the picture just installed would be
  // freed too.
  if (hDib != m_hDib) Free();
  m_hDib = hDib;
  // The section of the previous picture goes; the new one is made when it is first needed.
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
}

BOOL CDib::Attach(HGLOBAL hDib) {
  if (!hDib) return FALSE;
  Install(hDib);
  // A failed palette does not make Attach fail; the result is TRUE for any non-null handle.
  MakePalette();
  return TRUE;
}

BOOL CDib::CopyFrom(BYTE* dib) {
  if (!dib) return FALSE;
  // The packed size counts header, colour table and image, so bytes beyond the picture are not
  // copied.
  const DWORD size = DibGetPackedSize(dib);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!copy) return FALSE;
  void* to = GlobalLock(copy);
  if (!to) {
    GlobalFree(copy);
    return FALSE;
  }
  std::memcpy(to, dib, size);
  GlobalUnlock(copy);
  return Attach(copy);
}

BOOL CDib::LoadBmpFile(LPCWSTR path) {
  if (!IsRegularPictureFile(path)) return FALSE;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  // Exceptions raised while reading become FALSE, so callers only see the return value.
  try {
    return ReadBmp(&file);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CDib::ReadBmp(CFile* pFile) { return ReadBmpFrom(pFile, false); }

BOOL CDib::ReadBmpFrom(CFile* pFile, bool sizedByHeader) {
  HGLOBAL block = nullptr;
  try {
    BITMAPFILEHEADER fileHeader;
    if (pFile->Read(&fileHeader, kBmpFileHeaderBytes) != kBmpFileHeaderBytes || fileHeader.bfType != BMP_SIGNATURE)
      return FALSE;
    const ULONGLONG position = pFile->GetPosition();
    const ULONGLONG length = pFile->GetLength();
    // A position already past the end counts as nothing left, not as a wrapped huge count.
    const std::uint64_t remaining = length > position ? length - position : 0;
    std::uint64_t bytes = remaining;
    if (sizedByHeader) {
      // bfSize includes the 14-byte file header. For example, bfSize 1078 with 1000 bytes left
      // needs 1064 bytes and is refused.
      if (fileHeader.bfSize < kBmpFileHeaderBytes || fileHeader.bfSize - kBmpFileHeaderBytes > remaining) return FALSE;
      bytes = fileHeader.bfSize - kBmpFileHeaderBytes;
    }
    if (bytes < sizeof(BITMAPINFOHEADER) || bytes > kMaxPictureBytes) return FALSE;
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
    BYTE* dib = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!dib) {
      if (block) GlobalFree(block);
      return FALSE;
    }
    const UINT read = pFile->Read(dib, static_cast<UINT>(bytes));
    if (read != bytes || !DibIsWellFormed(dib, bytes)) {
      GlobalUnlock(block);
      GlobalFree(block);
      return FALSE;
    }
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(dib);
    // A zero colour count with 8 bits or fewer means a full table, so an 8-bit picture gets 256
    // entries.
    if (info->biClrUsed == 0 && info->biBitCount <= 8) info->biClrUsed = 1u << info->biBitCount;
    // The image size decides how much is copied: every row, and nothing beyond the bytes read.
    const DWORD rows = static_cast<DWORD>(zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(info->biWidth), info->biBitCount) *
                                          static_cast<std::uint32_t>(info->biHeight));
    const std::uint64_t available = bytes - sizeof(BITMAPINFOHEADER) - DibGetPaletteBytes(dib);
    // For example, 10 pixels wide at 24 bits gives rows padded to 32 bytes; at 4 rows that is 128.
    // A stored size of 0, or one larger than the bytes after header and table, becomes 128.
    if (info->biSizeImage < rows || info->biSizeImage > available) info->biSizeImage = rows;
    // A block that is exactly the picture becomes it; only one with bytes beyond the picture is
    // copied, so a load holds two copies only for such files.
    if (DibGetPackedSize(dib) == bytes) {
      GlobalUnlock(block);
      HGLOBAL picture = block;
      // The block is nulled so the catch below cannot free what Attach now owns.
      block = nullptr;
      return Attach(picture);
    }
    // CopyFrom copies only the packed size, so trailing bytes of the file are dropped with the
    // temporary block.
    const BOOL result = CopyFrom(dib);
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
  } catch (CException* e) {
    e->Delete();
    if (block) {
      GlobalUnlock(block);
      GlobalFree(block);
    }
    return FALSE;
  }
}

BOOL CDib::WriteBmp(CFile* pFile) {
  CDibLock lock(m_hDib);
  BYTE* dib = lock.get();
  // Only pictures with a plain 40-byte BITMAPINFOHEADER are written.
  if (!dib || lock.info()->biSize != sizeof(BITMAPINFOHEADER)) return FALSE;
  BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(dib);
  const DWORD paletteBytes = DibGetPaletteBytes(dib);
  // Uncompressed pictures get their image size recomputed from width and depth; RLE pictures keep
  // the size in their header.
  if (info->biCompression != BI_RLE8 && info->biCompression != BI_RLE4) {
    // Counted in 64 bits: a size beyond 32 bits is refused, not wrapped into a short file.
    const std::uint64_t image = zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(info->biWidth), info->biBitCount) *
                                static_cast<std::uint32_t>(info->biHeight);
    if (image > 0xFFFFFFFFu) return FALSE;
    info->biSizeImage = static_cast<DWORD>(image);
  }
  const std::uint64_t dibBytes = std::uint64_t{sizeof(BITMAPINFOHEADER)} + paletteBytes + info->biSizeImage;
  // A header claiming more bytes than the block holds is refused rather than read past the block.
  if (dibBytes > GlobalSize(m_hDib)) return FALSE;

  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = BMP_SIGNATURE;
  fileHeader.bfSize = static_cast<DWORD>(kBmpFileHeaderBytes + dibBytes);
  // For example, an 8-bit picture with a 1024-byte table gets pixel data at 14 + 40 + 1024 = 1078.
  fileHeader.bfOffBits = static_cast<DWORD>(kBmpFileHeaderBytes + sizeof(BITMAPINFOHEADER) + paletteBytes);
  try {
    pFile->Write(&fileHeader, kBmpFileHeaderBytes);
    pFile->Write(dib, static_cast<UINT>(dibBytes));
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CDib::Serialize(CArchive& ar) {
  // The picture is read or written through the file itself, not through the archive's buffer, so
  // that buffer is flushed first.
  ar.Flush();
  if (ar.IsStoring()) {
    // A failure becomes an archive exception: genericException when storing, badIndex when
    // loading.
    if (!WriteBmp(ar.GetFile())) AfxThrowArchiveException(CArchiveException::genericException);
  } else if (!ReadBmpFrom(ar.GetFile(), true)) {
    AfxThrowArchiveException(CArchiveException::badIndex);
  }
}

BOOL CDib::MakePalette() {
  // The old palette is deleted in every case; the result is FALSE when no new one is made, for
  // example without a picture.
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = DibCreatePaletteOfHandle(m_hDib);
  return m_hPalette != nullptr;
}

BOOL CDib::MakeBitmap() {
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = DibToDibSectionOfHandle(m_hDib);
  return m_hBitmap != nullptr;
}

BOOL CDib::MakeGdiObjects() {
  MakePalette();
  return MakeBitmap();
}

HBITMAP CDib::GetBitmap() const {
  // m_hBitmap is mutable, so even a const caller can cause the section to be made on first
  // request.
  if (!m_hBitmap && m_hDib) m_hBitmap = DibToDibSectionOfHandle(m_hDib);
  return m_hBitmap;
}

BOOL CDib::IsEmpty() const {
  CDibLock lock(m_hDib);
  return lock.get() == nullptr;
}

int CDib::GetWidth() const {
  CDibLock lock(m_hDib);
  return lock.get() ? DibGetWidth(lock.get()) : 0;
}

int CDib::GetHeight() const {
  CDibLock lock(m_hDib);
  return lock.get() ? DibGetHeight(lock.get()) : 0;
}

WORD CDib::GetBitCount() const {
  CDibLock lock(m_hDib);
  return lock.get() ? lock.info()->biBitCount : 0;
}

DWORD CDib::GetRowBytes() const {
  CDibLock lock(m_hDib);
  return lock.get() ? static_cast<DWORD>(zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(lock.info()->biWidth), lock.info()->biBitCount)) : 0;
}

BYTE* CDib::GetBits() {
  BYTE* dib = m_hDib ? static_cast<BYTE*>(GlobalLock(m_hDib)) : nullptr;
  return dib ? DibGetBits(dib) : nullptr;
}

DWORD CDib::GetPixelOffset(int x, int y) const {
  // Rows are stored bottom-up, so with height 100, y 0 is stored row 99. x * bits / 8 picks the
  // byte holding the pixel; at 4 bits, x 3 is byte 1.
  return static_cast<DWORD>((GetHeight() - y - 1)) * GetRowBytes() + static_cast<DWORD>(x) * GetBitCount() / 8;
}

COLORREF CDib::GetPixel(int x, int y) const {
  CDibLock lock(m_hDib);
  const BYTE* dib = lock.get();
  // Coordinates outside the picture, or no picture at all, answer 0 (black).
  if (!dib || x < 0 || y < 0 || x >= DibGetWidth(dib) || y >= DibGetHeight(dib)) return 0;
  const WORD bits = DibGetBitCount(dib);
  const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(DibGetWidth(dib)), bits);
  const BYTE* row = DibGetBits(dib) + (DibGetHeight(dib) - y - 1) * rowBytes;
  // Indexed pixels look their colour up in the table; an index beyond it is black.
  auto lookUp = [&](unsigned index) -> COLORREF {
    if (index >= DibGetColorCount(dib)) return 0;
    const BYTE* quad = dib + sizeof(BITMAPINFOHEADER) + index * 4;
    return RGB(quad[2], quad[1], quad[0]);
  };
  using zurerer::gdi::DibMaskedChannel;
  using zurerer::gdi::DibRowPixel;
  switch (bits) {
    case 1:
      // One-bit pixels ignore the colour table: a set bit is white and a clear bit is black.
      return DibRowPixel(row, x, 1) ? RGB(255, 255, 255) : 0;
    case 4:
    case 8:
      return lookUp(DibRowPixel(row, x, bits));
    case 16: {
      // 5-5-5: each 5-bit level widened to 8 bits.
      const std::uint32_t v = DibRowPixel(row, x, 16);
      return RGB(DibMaskedChannel(v, 0x7C00), DibMaskedChannel(v, 0x03E0), DibMaskedChannel(v, 0x001F));
    }
    case 24:
    case 32:
      // Only the low three bytes count; the top byte of a 32-bit pixel is dropped.
      return zurerer::gdi::ColorOf(DibRowPixel(row, x, bits) & 0xFFFFFF);
    default: {
      // Any other depth reads three bytes at the pixel's byte offset, as blue, green, red.
      const BYTE* pixel = row + std::uint64_t(x) * bits / 8;
      return RGB(pixel[2], pixel[1], pixel[0]);
    }
  }
}

BOOL CDib::NeedsDibPaint(HDC dc) const {
  // For example, a 24-bit picture on an 8-bit display takes the PaintDib path and never makes a
  // section.
  return GetBitCount() > 8 && GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8;
}

BOOL CDib::PaintDib(HDC dc, const RECT* destination, const RECT* source, DWORD rop) {
  return DibDrawStretched(dc, destination, m_hDib, source, rop) != 0;
}

BOOL CDib::Draw(HDC dc, int x, int y, DWORD rop) {
  const int width = GetWidth(), height = GetHeight();
  if (NeedsDibPaint(dc)) {
    const RECT destination{x, y, x + width, y + height};
    const RECT source{0, 0, width, height};
    return PaintDib(dc, &destination, &source, rop);
  }
  if (!GetBitmap()) return FALSE;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  HGDIOBJ previousBitmap = SelectObject(memory, m_hBitmap);
  HPALETTE previousPalette = nullptr;
  if (m_hPalette) {
    // The picture's palette is selected as a background palette and realized, then the previous
    // one is put back after the blit.
    previousPalette = SelectPalette(dc, m_hPalette, TRUE);
    RealizePalette(dc);
  }
  const BOOL result = BitBlt(dc, x, y, width, height, memory, 0, 0, rop);
  if (m_hPalette) SelectPalette(dc, previousPalette, TRUE);
  // The original bitmap goes back into the memory DC before it is deleted, so the section is never
  // left selected in a deleted DC.
  SelectObject(memory, previousBitmap);
  DeleteDC(memory);
  return result;
}

BOOL CDib::DrawTransparent(HDC dc, int x, int y, COLORREF transparent) {
  HPALETTE previous = nullptr;
  if (m_hPalette) {
    previous = SelectPalette(dc, m_hPalette, TRUE);
    RealizePalette(dc);
  }
  // Without a section nothing is drawn, yet the result is still TRUE.
  if (GetBitmap()) TransparentBlitBitmap(dc, m_hBitmap, x, y, transparent);
  if (m_hPalette) SelectPalette(dc, previous, TRUE);
  return TRUE;
}

void CDib::Resize(int width, int height) {
  HGLOBAL scaled = DibScale(m_hDib, width, height);
  // If scaling fails, the picture stays as it was. On success Attach replaces it, dropping the old
  // section and remaking the palette.
  if (!scaled) return;
  Attach(scaled);
}

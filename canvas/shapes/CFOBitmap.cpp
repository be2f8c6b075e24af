/*
 * Holds a device-independent bitmap in two locked global blocks, one for the info header with its
 * colour table and one for the pixel rows, plus a palette for depths of 8 bits or fewer. An image
 * comes from a device bitmap through GetDIBits, from a BMP file, or from an archive record; the
 * last two share ReadImage with different read callbacks. It goes out as a device bitmap, as
 * StretchDIBits output, or as a BMP image through WriteImage. Reset reads the display's planes and
 * depth, which decide whether drawing goes through a halftone palette. LoadBMPFile follows a
 * successful read with InitBitmapInfo.
 */
#include "canvas/shapes/CFOBitmap.h"

#include <cstring>

#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"
#include "framework/core/CException.h"
#include "framework/core/CFile.h"
#include "framework/core/CMirrorFile.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CPalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/DibFormat.h"
#include "platform/window/WinUser.h"
#include "platform/base/IntMath.h"

IMPLEMENT_SERIAL(CFOBitmap, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
// The file header and the info header together; a pixel offset below this leaves no room for the
// headers.
constexpr DWORD kBitmapHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
// The largest width or height a read accepts, which keeps the pixel size computed from them
// bounded.
constexpr LONG kBitmapMaxSide = 32767;

// A global block of the given size, locked; NULL handle when memory runs out.
BYTE* BitmapLockedBlock(HGLOBAL& handle, SIZE_T bytes) {
  // GHND gives moveable, zero-filled memory; if the lock fails, the block is freed so the caller
  // sees a null handle and a null pointer.
  handle = GlobalAlloc(GHND, bytes);
  if (handle == nullptr) return nullptr;
  BYTE* p = static_cast<BYTE*>(GlobalLock(handle));
  if (p == nullptr) {
    GlobalFree(handle);
    handle = nullptr;
  }
  return p;
}

// Unlocks and frees a block and nulls both handle and pointer, so a second call, or a call on no
// block, does nothing more.
void BitmapFreeBlock(HGLOBAL& handle, BYTE*& pointer) {
  if (handle != nullptr) {
    GlobalUnlock(handle);
    GlobalFree(handle);
  }
  handle = nullptr;
  pointer = nullptr;
}
}  // namespace

// Bytes in one stored row at this width and depth, as the DIB row helper computes them; the pixel
// block holds this many bytes per row.
DWORD CFOBitmap::RowBytes(int width, int bitCount) {
  return static_cast<DWORD>(zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(width), static_cast<unsigned>(bitCount)));
}

// Colour table entries for a palette depth; 24 bits and any other depth use no table.
int CFOBitmap::ColorEntries(int bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

CFOBitmap::CFOBitmap() { Reset(); }

CFOBitmap::~CFOBitmap() { Clear(); }

// Starts with no image and takes the depth from the display. One bit gives 2 to the planes screen
// colours, 2, 4 and 8 bits give a palette of that depth, and deeper displays give depth 0, which
// turns halftoning off.
void CFOBitmap::Reset() {
  m_hPixels = m_hHeader = nullptr;
  m_pPixels = m_pHeader = nullptr;
  m_pPalette.reset();
  m_pColorTable = nullptr;
  m_bHalftone = FALSE;
  m_nWidth = m_nHeight = m_nRowSize = 0;
  m_wColorCount = 0;
  m_bRowsAligned = FALSE;
  // The information context is deleted at once; only its planes and bits per pixel are kept.
  HDC display = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  m_nScreenPlanes = GetDeviceCaps(display, PLANES);
  m_nBitCount = GetDeviceCaps(display, BITSPIXEL);
  DeleteDC(display);
  m_nScreenPaletteDepth = 0;
  m_wScreenColorCount = 0;
  switch (m_nBitCount) {
    case 1: m_nScreenPaletteDepth = 1; m_wScreenColorCount = static_cast<WORD>(1u << m_nScreenPlanes); break;
    case 2: m_nScreenPaletteDepth = 2; m_wScreenColorCount = 4; break;
    case 4: m_nScreenPaletteDepth = 4; m_wScreenColorCount = 16; break;
    case 8: m_nScreenPaletteDepth = 8; m_wScreenColorCount = 256; break;
    default: break;
  }
}

void CFOBitmap::FreeBlocks() {
  BitmapFreeBlock(m_hPixels, m_pPixels);
  BitmapFreeBlock(m_hHeader, m_pHeader);
  m_pColorTable = nullptr;
}

void CFOBitmap::Clear() {
  FreeBlocks();
  m_pPalette.reset();
}

BOOL CFOBitmap::AllocHeader(SIZE_T bytes) {
  BitmapFreeBlock(m_hHeader, m_pHeader);
  m_pHeader = BitmapLockedBlock(m_hHeader, bytes);
  // The colour table starts right after the info header in the same block, so it moves whenever
  // the header block is allocated again.
  m_pColorTable = m_pHeader != nullptr ? reinterpret_cast<RGBQUAD*>(m_pHeader + sizeof(BITMAPINFOHEADER)) : nullptr;
  return m_pHeader != nullptr;
}

BOOL CFOBitmap::AllocPixels(SIZE_T bytes) {
  BitmapFreeBlock(m_hPixels, m_pPixels);
  m_pPixels = BitmapLockedBlock(m_hPixels, bytes);
  return m_pPixels != nullptr;
}

// Moves the blocks and palette from the other bitmap after freeing this one's; the other keeps its
// sizes but has no blocks left to free.
void CFOBitmap::TakeImage(CFOBitmap& other) {
  if (&other == this) return;
  Clear();
  m_hPixels = other.m_hPixels;
  m_pPixels = other.m_pPixels;
  m_hHeader = other.m_hHeader;
  m_pHeader = other.m_pHeader;
  m_pPalette = std::move(other.m_pPalette);
  m_pColorTable = m_pHeader != nullptr ? reinterpret_cast<RGBQUAD*>(m_pHeader + sizeof(BITMAPINFOHEADER)) : nullptr;
  m_bHalftone = other.m_bHalftone;
  m_nBitCount = other.m_nBitCount;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_bRowsAligned = other.m_bRowsAligned;
  m_nRowSize = other.m_nRowSize;
  m_wColorCount = other.m_wColorCount;
  other.m_hPixels = other.m_hHeader = nullptr;
  other.m_pPixels = other.m_pHeader = nullptr;
  other.m_pColorTable = nullptr;
}

BOOL CFOBitmap::CreateFromBitmap(CDC* dc, CBitmap* bitmap) {
  BITMAP info{};
  if (dc == nullptr || bitmap == nullptr || bitmap->GetBitmap(&info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return FALSE;
  const int bpp = info.bmBitsPixel;
  // A 1-bit bitmap takes 2 to the planes colours, and depths above 8 bits are written as 24 bits
  // with no table. For example, 1 bit with 4 planes gives 4 bits and 16 colours.
  const int colours = bpp == 1 ? (1 << info.bmPlanes) : ColorEntries(bpp);
  const int bitCount = bpp <= 8 ? bpp * info.bmPlanes : 24;
  const unsigned long long image = static_cast<unsigned long long>(RowBytes(info.bmWidth, bitCount)) * info.bmHeight;
  // The old image is dropped before allocating; if the header allocation then fails, the new pixel
  // block is freed too and the bitmap is left empty.
  Clear();
  if (!AllocPixels(static_cast<SIZE_T>(image))) return FALSE;
  if (!AllocHeader(sizeof(BITMAPINFOHEADER) + 4 * static_cast<SIZE_T>(colours))) {
    FreeBlocks();
    return FALSE;
  }
  BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(m_pHeader);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = info.bmWidth;
  header->biHeight = info.bmHeight;
  header->biPlanes = bpp <= 8 ? 1 : info.bmPlanes;
  header->biBitCount = static_cast<WORD>(bitCount);
  header->biCompression = BI_RGB;
  // The size of the rows as they are stored, at the bit count written.
  header->biSizeImage = static_cast<DWORD>(image);
  // GetDIBits fills the pixel rows and, for 8 bits or fewer, the colour table behind the header.
  GetDIBits(dc->m_hDC, *bitmap, 0, static_cast<UINT>(info.bmHeight), m_pPixels, reinterpret_cast<BITMAPINFO*>(m_pHeader),
            DIB_RGB_COLORS);
  m_nWidth = info.bmWidth;
  m_nHeight = info.bmHeight;
  m_nBitCount = bitCount;
  m_wColorCount = static_cast<WORD>(ColorEntries(bitCount));
  // The row size is measured at 8 bits per pixel whatever the depth.
  m_nRowSize = static_cast<int>(RowBytes(m_nWidth, 8));
  CreatePalette();
  // GetDIBits delivers padded rows, so AlignRows has nothing to do.
  m_bRowsAligned = TRUE;
  return TRUE;
}

CBitmap* CFOBitmap::CreateDeviceBitmap(CDC* dc) {
  if (dc == nullptr || IsEmpty()) return nullptr;
  // The caller owns the returned bitmap; on failure it is deleted and null is returned.
  auto* bitmap = new CBitmap;
  CDC memory;
  if (!bitmap->CreateCompatibleBitmap(dc, m_nWidth, m_nHeight) || !memory.CreateCompatibleDC(dc)) {
    delete bitmap;
    return nullptr;
  }
  CBitmap* old = memory.SelectObject(bitmap);
  StretchDIBits(memory.m_hDC, 0, 0, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, m_pPixels,
                reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
  // The bitmap is taken back out of the memory DC before that DC goes away.
  memory.SelectObject(old);
  return bitmap;
}

int CFOBitmap::Draw(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop) {
  // Returns the scan-line count that StretchDIBits reports, or 0 when nothing is drawn.
  if (dc == nullptr || IsEmpty()) return 0;
  auto stretch = [&] {
    return StretchDIBits(dc->m_hDC, x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, m_pPixels,
                         reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, rop);
  };
  // Without halftoning the DIB is stretched directly. With it, a halftone palette is selected and
  // realised and the stretch mode is set to HALFTONE, and both are put back afterwards.
  if (!m_bHalftone) return stretch();
  CPalette halftone;
  if (!halftone.CreateHalftonePalette(dc->m_hDC)) return 0;
  CPalette* oldPalette = dc->SelectPalette(&halftone, FALSE);
  if (oldPalette == nullptr) return 0;
  dc->RealizePalette();
  const int oldMode = dc->SetStretchBltMode(HALFTONE);
  const int lines = stretch();
  dc->SetStretchBltMode(oldMode);
  dc->SelectPalette(oldPalette, FALSE);
  return lines;
}

BOOL CFOBitmap::CreatePalette() {
  if (m_pHeader == nullptr) return FALSE;
  if (m_nBitCount > 8) return TRUE;
  const BITMAPINFOHEADER* header = GetHeader();
  const int entries = ColorEntries(m_nBitCount);
  // A non-zero biClrUsed, capped at 256, sets how many colours are used. The palette is as long as
  // the larger of that and the depth's entries, and only entries within both are copied, so the
  // rest stay black. A 4-bit image with biClrUsed 20 gets a 20-entry palette with 16 entries
  // copied.
  const int used = header->biClrUsed != 0 ? static_cast<int>(std::min<DWORD>(header->biClrUsed, 256)) : entries;
  const int size = std::max(entries, used);
  if (size == 0) return FALSE;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(size), 0);
  LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(size);
  for (int i = 0; i < used && i < entries; ++i) {
    palette->palPalEntry[i].peRed = m_pColorTable[i].rgbRed;
    palette->palPalEntry[i].peGreen = m_pColorTable[i].rgbGreen;
    palette->palPalEntry[i].peBlue = m_pColorTable[i].rgbBlue;
  }
  auto created = std::make_unique<CPalette>();
  const BOOL ok = created->CreatePalette(palette);
  // The new palette replaces any earlier one even when creation fails; the return value says
  // whether creation succeeded.
  m_pPalette = std::move(created);
  return ok;
}

// Spreads rows stored end to end out to their padded places, in the same block. Rows move from the
// last down to the second, because each destination lies at or beyond its source; the first row is
// already in place.
void CFOBitmap::AlignRows() {
  if (m_bRowsAligned || m_pPixels == nullptr) return;
  const DWORD packed = static_cast<DWORD>(zurerer::CeilDiv<unsigned long long>(static_cast<unsigned long long>(m_nWidth) * m_nBitCount, 8));
  const DWORD padded = RowBytes(m_nWidth, m_nBitCount);
  for (int row = m_nHeight - 1; row >= 1; --row)
    std::memmove(m_pPixels + static_cast<std::size_t>(row) * padded, m_pPixels + static_cast<std::size_t>(row) * packed,
                 packed);
  m_bRowsAligned = TRUE;
}

BOOL CFOBitmap::InitBitmapInfo() {
  CreatePalette();
  m_nRowSize = static_cast<int>(RowBytes(m_nWidth, 8));
  AlignRows();
  // Halftoning is needed only on a palette display whose depth differs from the image's.
  m_bHalftone = m_nScreenPaletteDepth != 0 && m_nScreenPaletteDepth != m_nBitCount;
  // A header read from a file is kept; only a missing header is built from the fields.
  if (m_pHeader != nullptr) return TRUE;
  if (!AllocHeader(sizeof(BITMAPINFOHEADER) + 4 * static_cast<SIZE_T>(ColorEntries(m_nBitCount)))) return FALSE;
  BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(m_pHeader);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = m_nWidth;
  header->biHeight = m_nHeight;
  header->biPlanes = static_cast<WORD>(m_nScreenPlanes);
  header->biBitCount = static_cast<WORD>(m_nBitCount);
  header->biSizeImage = static_cast<DWORD>(static_cast<unsigned long long>(RowBytes(m_nWidth, m_nBitCount)) * m_nHeight);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The BMP file image

void CFOBitmap::WriteImage(const std::function<void(const void*, UINT)>& write) {
  // The file image stores padded rows, so the rows are aligned first.
  AlignRows();
  const DWORD table = 4u * static_cast<DWORD>(ColorEntries(m_nBitCount));
  const unsigned long long pixels = static_cast<unsigned long long>(RowBytes(m_nWidth, m_nBitCount)) * m_nHeight;
  BITMAPFILEHEADER file{};
  file.bfType = kBitmapFileType;
  // bfSize covers the whole file: both headers, the colour table and the pixels; bfOffBits points
  // just past the table.
  file.bfSize = static_cast<DWORD>(kBitmapHeadersSize + table + pixels);
  file.bfOffBits = kBitmapHeadersSize + table;
  write(&file, sizeof(file));
  write(m_pHeader, sizeof(BITMAPINFOHEADER) + table);
  write(m_pPixels, static_cast<UINT>(pixels));
}

std::vector<BYTE> CFOBitmap::GetFileImage() {
  std::vector<BYTE> bytes;
  if (IsEmpty()) return bytes;
  WriteImage([&bytes](const void* data, UINT n) {
    const BYTE* p = static_cast<const BYTE*>(data);
    bytes.insert(bytes.end(), p, p + n);
  });
  return bytes;
}

namespace {
// A locked block that is freed unless it is handed on, also when a read raises.
class BitmapPendingBlock {
 public:
  explicit BitmapPendingBlock(SIZE_T bytes) { pointer_ = BitmapLockedBlock(handle_, bytes); }
  ~BitmapPendingBlock() { BitmapFreeBlock(handle_, pointer_); }
  BitmapPendingBlock(const BitmapPendingBlock&) = delete;
  BitmapPendingBlock& operator=(const BitmapPendingBlock&) = delete;
  BYTE* get() const { return pointer_; }
  // Hands the block to the bitmap's fields and forgets it, so the destructor then frees nothing.
  void Release(HGLOBAL& handle, BYTE*& pointer) {
    handle = handle_;
    pointer = pointer_;
    handle_ = nullptr;
    pointer_ = nullptr;
  }

 private:
  HGLOBAL handle_ = nullptr;
  BYTE* pointer_ = nullptr;
};
}  // namespace

CFOBitmap::ReadResult CFOBitmap::ReadImage(const std::function<BOOL(void*, UINT)>& read,
                                           const std::function<BOOL(ULONGLONG)>& remaining) {
  BITMAPFILEHEADER file{};
  if (!read(&file, sizeof(file))) return ReadResult::kBad;
  if (file.bfType != kBitmapFileType) return ReadResult::kNotBmp;
  // The header and the colour table lie between the file header and the pixels.
  if (file.bfOffBits < kBitmapHeadersSize || file.bfOffBits > kBitmapHeadersSize + 1024) return ReadResult::kBad;
  const DWORD headerBytes = file.bfOffBits - sizeof(BITMAPFILEHEADER);
  // The 1024 extra bytes leave room for a full 256-entry colour table behind the header, whatever
  // offset the file gave.
  BitmapPendingBlock header(headerBytes + 1024);
  if (header.get() == nullptr) return ReadResult::kNoMemory;
  if (!read(header.get(), headerBytes)) return ReadResult::kBad;
  // A copy of the header is checked, so the bitmap does not change when the image is refused. Only
  // uncompressed single-plane images of 1, 4, 8 or 24 bits with sides from 1 to 32767 pass.
  const BITMAPINFOHEADER info = *reinterpret_cast<const BITMAPINFOHEADER*>(header.get());
  const int bits = info.biBitCount;
  if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biWidth < 1 || info.biWidth > kBitmapMaxSide ||
      info.biHeight < 1 || info.biHeight > kBitmapMaxSide || info.biPlanes != 1 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24) || info.biCompression != BI_RGB)
    return ReadResult::kBad;
  const unsigned long long pixelBytes = static_cast<unsigned long long>(RowBytes(info.biWidth, bits)) * info.biHeight;
  // The source is asked whether enough bytes remain before the pixel block is allocated, so a
  // false size is refused without allocating.
  if (!remaining(pixelBytes)) return ReadResult::kBad;
  BitmapPendingBlock pixels(static_cast<SIZE_T>(pixelBytes));
  if (pixels.get() == nullptr) return ReadResult::kNoMemory;
  if (!read(pixels.get(), static_cast<UINT>(pixelBytes))) return ReadResult::kBad;
  // The bitmap's blocks are replaced only after every read has succeeded; any earlier failure
  // frees the pending blocks and leaves the bitmap as it was.
  FreeBlocks();
  header.Release(m_hHeader, m_pHeader);
  pixels.Release(m_hPixels, m_pPixels);
  m_pColorTable = reinterpret_cast<RGBQUAD*>(m_pHeader + sizeof(BITMAPINFOHEADER));
  // Rows in the file are already padded.
  m_bRowsAligned = TRUE;
  m_nWidth = info.biWidth;
  m_nHeight = info.biHeight;
  m_nBitCount = bits;
  m_nRowSize = static_cast<int>(RowBytes(m_nWidth, 8));
  m_wColorCount = static_cast<WORD>(ColorEntries(bits));
  return ReadResult::kOk;
}

void CFOBitmap::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // Only a held image has a file image; the owners store a bitmap only when it has one.
    if (IsEmpty()) AfxThrowArchiveException(CArchiveException::genericException);
    WriteImage([&ar](const void* data, UINT n) { ar.Write(data, n); });
    return;
  }
  const ReadResult result = ReadImage(
      [&ar](void* buffer, UINT n) {
        // The archive is asked for the bytes before the read, and a short read counts as failure.
        ar.EnsureRemaining(n);
        return static_cast<BOOL>(ar.Read(buffer, n) == n);
      },
      [&ar](ULONGLONG n) {
        ar.EnsureRemaining(n);
        return TRUE;
      });
  // Running out of memory empties the bitmap and returns without raising.
  if (result == ReadResult::kNoMemory) {
    Clear();
    return;
  }
  // A record that is not a sound BMP image would leave the rest of the record to be read as the
  // next fields.
  if (result != ReadResult::kOk) AfxThrowArchiveException(CArchiveException::badSchema);
}

BOOL CFOBitmap::ReadBMPFile(CFile* file) {
  if (file == nullptr) return FALSE;
  const ReadResult result = ReadImage(
      [file](void* buffer, UINT n) { return static_cast<BOOL>(file->Read(buffer, n) == n); },
      [file](ULONGLONG n) { return static_cast<BOOL>(file->GetLength() - file->GetPosition() >= n); });
  return result == ReadResult::kOk;
}

BOOL CFOBitmap::LoadBMPFile(const CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
  BOOL ok = FALSE;
  // An exception from the read is caught and deleted so the call just returns FALSE; the file is
  // aborted either way.
  try {
    ok = ReadBMPFile(&file);
  } catch (CException* e) {
    e->Delete();
    ok = FALSE;
  }
  file.Abort();
  // Only a successful read gets its palette, row size and halftone flag set.
  if (ok) InitBitmapInfo();
  return ok;
}

BOOL CFOBitmap::SaveBMPFile(const CString& path) {
  if (IsEmpty()) return FALSE;
  CMirrorFile file;
  // If a write or the close fails, the file is aborted rather than closed and FALSE is returned.
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  try {
    WriteImage([&file](const void* data, UINT n) { file.Write(data, n); });
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return FALSE;
  }
  return TRUE;
}

BOOL CFOBitmap::SaveToFile(const CString& path) {
  // Stores the bitmap as an archive record through Serialize, not as a plain BMP file.
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOBitmap::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOBitmap::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

// A serialisable device-independent bitmap: a 40-byte header with its colour table and the pixel
// rows (bottom-up, padded to 4 bytes), each in a movable global block kept locked while held. It
// is taken from a device bitmap, drawn, turned back into a device bitmap, read and written as a
// BMP file, and stored in an archive as a complete BMP file image. Bitmaps from files and archives
// are checked before anything is allocated: 1, 4, 8 or 24 bits, bottom-up, uncompressed, a
// 40-byte header, at most 32767 pixels a side; anything else is refused.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "platform/gdi/GdiTypes.h"

class CArchive;
class CBitmap;
class CDC;
class CFile;
class CPalette;

class CFOBitmap : public CObject {
  DECLARE_SERIAL(CFOBitmap)

 public:
  CFOBitmap();
  ~CFOBitmap() override;
  CFOBitmap(const CFOBitmap&) = delete;
  CFOBitmap& operator=(const CFOBitmap&) = delete;

  // Stores the BMP file image; loading replaces the image or raises CArchiveException for a record
  // that is not a sound BMP image (the bitmap then keeps what it held). Storing an empty bitmap
  // raises CArchiveException too: there is no image to write.
  void Serialize(CArchive& ar) override;
  // Exactly what Serialize writes, no header; FALSE for every failure.
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);
  // FALSE (the previous image kept) for a file that cannot be opened or is not a sound BMP.
  virtual BOOL LoadBMPFile(const CString& path);
  // Writes through a temporary file renamed over the target; FALSE when there is no image or the
  // file cannot be written.
  virtual BOOL SaveBMPFile(const CString& path);
  // StretchDIBits of the image; the scan-line count.
  virtual int Draw(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                   DWORD rop);
  virtual BOOL ReadBMPFile(CFile* file);
  virtual BOOL InitBitmapInfo();
  virtual BOOL CreatePalette();

  void Reset();
  void Clear();
  // Takes the image of a device bitmap (24 bits for deeper bitmaps).
  BOOL CreateFromBitmap(CDC* dc, CBitmap* bitmap);
  // A new bitmap compatible with the DC holding the image; the caller owns it.
  CBitmap* CreateDeviceBitmap(CDC* dc);
  // Moves the other bitmap's image into this one; the other is left without one.
  void TakeImage(CFOBitmap& other);

  BOOL IsEmpty() const { return m_pHeader == nullptr || m_pPixels == nullptr; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBitCount() const { return m_nBitCount; }
  const BITMAPINFOHEADER* GetHeader() const { return reinterpret_cast<const BITMAPINFOHEADER*>(m_pHeader); }
  const BYTE* GetPixels() const { return m_pPixels; }
  const RGBQUAD* GetColorTable() const { return m_pColorTable; }
  CPalette* GetPalette() const { return m_pPalette.get(); }
  BOOL IsHalftone() const { return m_bHalftone; }
  // The whole BMP file image of the held bitmap; empty when there is none.
  std::vector<BYTE> GetFileImage();

  // Padded bytes of one row.
  static DWORD RowBytes(int width, int bitCount);
  // Colour-table entries for a bit count: 2, 16, 256, or 0 above 8 bits.
  static int ColorEntries(int bitCount);

 private:
  // A checked BMP image read into new blocks; the held image is replaced only when it is sound.
  enum class ReadResult { kOk, kNotBmp, kBad, kNoMemory };
  // read(buffer, n) answers FALSE when n bytes are not there; remaining(n) whether n more bytes
  // can still come (it may raise instead).
  ReadResult ReadImage(const std::function<BOOL(void*, UINT)>& read, const std::function<BOOL(ULONGLONG)>& remaining);
  void WriteImage(const std::function<void(const void*, UINT)>& write);
  void AlignRows();
  BOOL AllocHeader(SIZE_T bytes);
  BOOL AllocPixels(SIZE_T bytes);
  void FreeBlocks();

  HGLOBAL m_hPixels = nullptr;
  BYTE* m_pPixels = nullptr;
  HGLOBAL m_hHeader = nullptr;
  BYTE* m_pHeader = nullptr;
  std::unique_ptr<CPalette> m_pPalette;
  RGBQUAD* m_pColorTable = nullptr;
  BOOL m_bHalftone = FALSE;
  int m_nBitCount = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nScreenPaletteDepth = 0;
  BOOL m_bRowsAligned = FALSE;
  int m_nRowSize = 0;
  WORD m_wColorCount = 0;
  WORD m_wScreenColorCount = 0;
  int m_nScreenPlanes = 0;
};

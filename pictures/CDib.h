// CDib: one picture held as a packed DIB in movable global memory, with the GDI objects needed to
// draw it: a DIB section holding a copy of its pixels, made when the picture is first drawn or its
// bitmap asked for (a picture loaded and never drawn holds its pixels once), and a logical palette
// made from its colour table. Reads and writes BMP files, draws (reducing deep pictures on palette displays), draws with
// one colour transparent, answers pixel colours and stretches itself.
#pragma once

#include "framework/core/CObject.h"
#include "platform/base/WinTypes.h"

class CFile;

class CDib : public CObject {
  DECLARE_SERIAL(CDib)

 public:
  CDib();
  ~CDib() override;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Frees the picture's memory and forgets it; the palette and a section already made stay until
  // the next picture.
  void Free();
  // Takes ownership of a packed-DIB handle (the previous picture and its section are freed) and
  // makes its palette. FALSE for null.
  BOOL Attach(HGLOBAL hDib);
  // Installs a copy of the packed DIB at `dib` as Attach does; FALSE when memory runs out.
  BOOL CopyFrom(BYTE* dib);

  BOOL LoadBmpFile(LPCWSTR path);
  // Reads a BMP file from the file's current position; FALSE for anything but a well-formed,
  // uncompressed, bottom-up BMP whose rows are all there.
  BOOL ReadBmp(CFile* pFile);
  BOOL WriteBmp(CFile* pFile);
  // The picture as a complete BMP file at the archive's position.
  void Serialize(CArchive& ar) override;

  BOOL MakePalette();
  BOOL MakeBitmap();
  BOOL MakeGdiObjects();

  BOOL IsEmpty() const;
  int GetWidth() const;
  int GetHeight() const;
  WORD GetBitCount() const;
  DWORD GetRowBytes() const;
  // The pixel rows of the locked picture; null without one. The memory stays locked only while
  // the caller holds the returned address and must be released with GlobalUnlock(GetHandle()).
  BYTE* GetBits();
  HGLOBAL GetHandle() const { return m_hDib; }
  // The DIB section, made from the picture on the first call; null without a picture.
  HBITMAP GetBitmap() const;
  HPALETTE GetPalette() const { return m_hPalette; }

  // Byte offset of pixel (x, y), counted from the top-left, within the rows.
  DWORD GetPixelOffset(int x, int y) const;
  // The colour of pixel (x, y) counted from the top; 0 outside the picture or without one.
  COLORREF GetPixel(int x, int y) const;

  BOOL Draw(HDC dc, int x, int y, DWORD rop);
  BOOL DrawTransparent(HDC dc, int x, int y, COLORREF transparent);
  BOOL NeedsDibPaint(HDC dc) const;
  BOOL PaintDib(HDC dc, const RECT* destination, const RECT* source, DWORD rop);
  void Resize(int width, int height);

 private:
  // Reads the BMP at the file's position: the DIB is the rest of the file, or, when
  // `sizedByHeader`, as many bytes as the file header's size field says (a BMP inside a larger file).
  BOOL ReadBmpFrom(CFile* pFile, bool sizedByHeader);
  void Install(HGLOBAL hDib);

  HGLOBAL m_hDib;
  mutable HBITMAP m_hBitmap;
  HPALETTE m_hPalette;
};

// Makes the picture classes known to archives by name.
void RegisterPictureClasses();

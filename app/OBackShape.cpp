/*
 * Paints and stores a board background of one of four types. A picture file is read at its first
 * paint into m_hLoaded, duplicated into the m_pCache DIB and stretched to the canvas. DropPicture
 * discards both, so the next paint reads the file again. An embedded picture lives in m_pEmbedded,
 * which is made on demand, and a lecture carries it only from version 2; DocumentVersion tells a
 * loading lecture whether to expect it.
 */
#include "app/OBackShape.h"

#include "app/DocumentVersion.h"
#include "app/GetDib.h"
#include "canvas/boards/CFODataModel.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "support/CatchProtocol.h"
#include "app/ExceptionReport.h"
#include "framework/core/CMemFile.h"

IMPLEMENT_SERIAL(OBackShape, CFOBackShape, 1)

OBackShape::OBackShape(CFODataModel*) : CFOBackShape(nullptr), m_pCache(std::make_unique<CDib>()) {}

OBackShape::~OBackShape() {
  // Only the loaded handle is freed by hand; the cache and the embedded picture go with their
  // unique_ptrs.
  if (m_hLoaded) GlobalFree(m_hLoaded);
}

void OBackShape::DropPicture() {
  // Both copies must go, because a paint reads the file only when the cache is empty and no handle
  // is held.
  m_pCache->Free();
  if (m_hLoaded) GlobalFree(m_hLoaded);
  m_hLoaded = nullptr;
}

CFOBitmap& OBackShape::Embedded() {
  if (!m_pEmbedded) m_pEmbedded = std::make_unique<CFOBitmap>();
  return *m_pEmbedded;
}

void OBackShape::SetBackPicture(int type, const CString& path) {
  // Any embedded picture is discarded, whatever type is given.
  m_pEmbedded.reset();
  m_nType = type;
  // A path that differs only in case keeps the cached picture; the type is updated in either case.
  if (path.CompareNoCase(m_strPicturePath) != 0) {
    m_strPicturePath = path;
    DropPicture();
  }
}

BOOL OBackShape::SetBackImage(CDC* dc, CBitmap* bitmap) {
  // Resetting first means a new capture never builds on an earlier picture's holder.
  m_pEmbedded.reset();
  m_nType = kEmbedded;
  return Embedded().CreateFromBitmap(dc, bitmap);
}

void OBackShape::CopyFrom(OBackShape& source) {
  m_nType = source.m_nType;
  m_strPicturePath = source.m_strPicturePath;
  // The file picture is always dropped, even for the same path, so this background reads the file
  // itself at its next paint.
  DropPicture();
  m_pEmbedded.reset();
  if (!source.HasEmbedded()) return;
  // The BMP file image is the embedded picture's whole state.
  std::vector<BYTE> image = source.m_pEmbedded->GetFileImage();
  CMemFile file(image.data(), static_cast<UINT>(image.size()));
  // If the copy cannot be read back from the BMP image, the background is left with no embedded
  // picture.
  if (!Embedded().ReadBMPFile(&file)) m_pEmbedded.reset();
}

void OBackShape::OnDrawBack(CDC* dc, const CRect& clip) {
  zurerer::RunGuarded(u"OBackShape", u"OnDrawBack", [&] {
    const CFODataModel* board = GetModel();
    // Without a board the canvas is an empty rectangle, so the stretch has zero size.
    const CRect canvas = board ? board->GetCanvasRect() : CRect();
    switch (m_nType) {
      case kPictureFile:
        // A missing file or a refused read leaves both empty, so the read is tried again at every
        // paint. Once m_hLoaded is set, the file is not read again until DropPicture.
        if (m_pCache->IsEmpty() && m_hLoaded == nullptr) {
          if (!zurerer::IsExistingFile(m_strPicturePath)) return;
          m_hLoaded = hGetDib(m_strPicturePath);
          if (m_hLoaded == nullptr) return;
          // The cache gets its own duplicate, so Resize can change it while m_hLoaded keeps the
          // picture as it was read.
          if (!m_pCache->Attach(DibDuplicate(m_hLoaded))) return;
          m_pCache->Resize(canvas.Width(), canvas.Height());
        }
        // The cache is already the canvas's size, so it is copied without scaling at the canvas's
        // top-left corner.
        if (!m_pCache->IsEmpty()) m_pCache->Draw(dc->m_hDC, canvas.left, canvas.top, SRCCOPY);
        return;
      case kEmbedded: {
        if (!HasEmbedded()) return;
        CPalette* previous = nullptr;
        // A palette is selected as a background palette and realized only when the picture has
        // one; the earlier palette is put back after drawing.
        if (CPalette* palette = m_pEmbedded->GetPalette()) {
          previous = dc->SelectPalette(palette, TRUE);
          dc->RealizePalette();
        }
        // The whole picture is stretched to the canvas's size, drawn from the DC origin rather
        // than from the canvas's corner.
        m_pEmbedded->Draw(dc, 0, 0, canvas.Width(), canvas.Height(), 0, 0, m_pEmbedded->GetWidth(),
                          m_pEmbedded->GetHeight(), SRCCOPY);
        if (previous) dc->SelectPalette(previous, TRUE);
        return;
      }
      case kNothing:
        return;
      // Type 1, and any value outside the enum, falls back to the base class's background.
      default:
        CFOBackShape::OnDrawBack(dc, clip);
    }
  });
}

void OBackShape::OnDrawGrid(CDC* dc, const CRect& grid, const CRect& clip) { CFOBackShape::OnDrawGrid(dc, grid, clip); }

void OBackShape::OnDrawFocusFrame(CDC* dc, const CRect& rect) { CFOBackShape::OnDrawFocusFrame(dc, rect); }

// Damage is reported and goes on to the lecture, which stops reading there.
void OBackShape::Serialize(CArchive& ar) {
  // Storing writes the picture itself only when the presence flag is set. Loading reads that flag
  // only for version 2 and later, because older files end after the path.
  try {
    if (ar.IsStoring()) {
      ar << static_cast<DWORD>(m_nType) << m_strPicturePath;
      const BOOL present = HasEmbedded();
      ar << static_cast<DWORD>(present);
      if (present) m_pEmbedded->Serialize(ar);
      return;
    }
    ar >> m_nType >> m_strPicturePath;
    if (DocumentVersion() > 1) {
      DWORD present = 0;
      ar >> present;
      if (present != 0) Embedded().Serialize(ar);
    }
    // A picture cached before the load is dropped, so the path just read is read at the next
    // paint.
    DropPicture();
  } catch (CException* e) {
    // A partial load also drops the cached picture before the exception is reported and rethrown.
    if (ar.IsLoading()) DropPicture();
    zurerer::ReportFrameworkException(e, u"OBackShape", u"Serialize");
    throw;
  }
}

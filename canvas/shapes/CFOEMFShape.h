// The enhanced-metafile shape (type 35): owns one metafile and plays it stretched into its
// bounds; without one it draws a cross. Its record adds the metafile's bytes.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOEMFShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOEMFShape)

 public:
  // No line, hollow fill, no metafile, type 35.
  CFOEMFShape();
  // The copy has its own copy of the metafile.
  CFOEMFShape(const CFOEMFShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  CFODrawShape* Copy() const override;
  void OnDrawShadow(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;

  // A rectangle of that size at the top-left corner of the bounds.
  virtual RECT GetMetaFileRect(int width, int height) const;
  virtual void DrawMetaFile(CDC* dc, const CRect& rect);

  // Takes ownership and moves the shape to the metafile's natural size; FALSE for NULL or when the
  // shape holds one already (the caller keeps the handle then).
  BOOL SetMetaFile(HENHMETAFILE metafile);
  BOOL LoadFile(const CString& path);
  // The natural size on a screen DC; FALSE without a metafile.
  BOOL GetMetaFileSize(int& width, int& height) const;
  HENHMETAFILE GetMetaFile() const { return m_hMetaFile; }

  // Metafiles beyond this size come only from damaged documents.
  static constexpr DWORD kMaxStoredBytes = 64u * 1024u * 1024u;

 protected:
  ~CFOEMFShape() override;
  void MoveToNaturalSize();

  HENHMETAFILE m_hMetaFile = nullptr;
};

// The natural size of a metafile on a DC: its frame in 0.01 mm through the DC's resolution, in the
// DC's logical units.
CSize FOGetMetaFileNaturalSize(HDC dc, HENHMETAFILE metafile);

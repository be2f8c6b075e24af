// The picture shape (type 6000) that the picture tool places: a rectangle showing a picture file
// stretched to its size, opaque or with a key colour left transparent, and its caption in lines
// clipped to the rectangle.
#pragma once

#include <memory>

#include "app/OShapeTextLayout.h"
#include "canvas/shapes/CFORectShape.h"
#include "framework/core/CString.h"

class CDib;

class OImageShape : public CFORectShape {
  DECLARE_SERIAL(OImageShape)

 public:
  enum DrawMode { kOpaque = 0, kKeyTopLeft = 1, kKeyColour = 2 };
  static constexpr UINT kType = 6000;

  OImageShape();
  // The same file, draw mode and key colour; the picture is read again at the first paint.
  OImageShape(const OImageShape& source);

  CFODrawShape* Copy() const override;
  // The rectangle shape's record, then the draw mode, the key colour and the picture file.
  void Serialize(CArchive& ar) override;
  void Scale(double sx, double sy, double x, double y) override;
  void OffsetShape(int dx, int dy) override;
  void OnDrawShape(CDC* dc) override;
  virtual void DrawTextNew(CDC* dc);

  void SetImageFile(const CString& path) { m_strImageFile = path; }
  const CString& GetImageFile() const { return m_strImageFile; }
  int GetDrawMode() const { return m_nDrawMode; }
  void SetDrawMode(int mode) { m_nDrawMode = mode; }
  COLORREF GetTransparentColor() const { return m_crTransparent; }
  void SetTransparentColor(COLORREF colour) { m_crTransparent = colour; }
  const OShapeTextLayout& GetTextLayout() const { return m_layout; }

 protected:
  ~OImageShape() override;

 private:
  void StretchCache();

  CString m_strImageFile;
  std::unique_ptr<CDib> m_pCache;  // the picture stretched to the shape
  HGLOBAL m_hLoaded = nullptr;     // the file as read, owned
  int m_nDrawMode = kKeyColour;
  COLORREF m_crTransparent = 0xFFFFFF;
  OShapeTextLayout m_layout;
};

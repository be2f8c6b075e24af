// The background of a lecture's board: the board's own colour or fill (type 1), a picture file
// stretched over the canvas (type 2), nothing (type 3, the desktop layer shows what lies below), or
// a picture kept inside the lecture (type 4, the frozen screen of "Save to board").
#pragma once

#include <memory>

#include "canvas/shapes/CFOBackShape.h"
#include "canvas/shapes/CFOBitmap.h"
#include "framework/core/CString.h"

class CBitmap;
class CDib;

class OBackShape : public CFOBackShape {
  DECLARE_SERIAL(OBackShape)

 public:
  enum Type { kBoardColour = 1, kPictureFile = 2, kNothing = 3, kEmbedded = 4 };

  // The board is given again at every paint; it is not kept here.
  explicit OBackShape(CFODataModel* board = nullptr);
  ~OBackShape() override;

  // Type, picture path, embedded-picture flag and the picture (the last two from version 2 on).
  void Serialize(CArchive& ar) override;
  void OnDrawBack(CDC* dc, const CRect& clip) override;
  void OnDrawGrid(CDC* dc, const CRect& grid, const CRect& clip) override;
  void OnDrawFocusFrame(CDC* dc, const CRect& rect) override;

  // Drops the embedded picture; a path that differs (without regard to case) is read at the next paint.
  void SetBackPicture(int type, const CString& path);
  // Type 4 with the device bitmap as the embedded picture; FALSE when it cannot be taken.
  BOOL SetBackImage(CDC* dc, CBitmap* bitmap);
  // Type, path and embedded picture of another background (a board's copy).
  void CopyFrom(OBackShape& source);

  int GetType() const { return m_nType; }
  const CString& GetPicturePath() const { return m_strPicturePath; }
  // The embedded picture, or NULL while there is none.
  CFOBitmap* GetEmbeddedPicture() const { return HasEmbedded() ? m_pEmbedded.get() : nullptr; }

 private:
  void DropPicture();
  bool HasEmbedded() const { return m_pEmbedded && !m_pEmbedded->IsEmpty(); }
  // Made only when a picture is embedded: a bitmap holder asks the screen for its colour depth.
  CFOBitmap& Embedded();

  std::unique_ptr<CDib> m_pCache;  // the picture file stretched to the canvas
  HGLOBAL m_hLoaded = nullptr;     // the picture file as read, owned
  CString m_strPicturePath;
  int m_nType = kBoardColour;
  std::unique_ptr<CFOBitmap> m_pEmbedded;
};

// One piece of a shape's update and hit area: a polygon, or a two-point segment that hit tests
// treat as a band of the tolerance's half-width around it. Device coordinates.
#pragma once

#include <vector>

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CFile;

class CFOSmallArea : public CObject {
  DECLARE_SERIAL(CFOSmallArea)

 public:
  CFOSmallArea();
  CFOSmallArea(const POINT* points, int count);
  CFOSmallArea(const CFOSmallArea& other);
  CFOSmallArea& operator=(const CFOSmallArea& other);
  ~CFOSmallArea() override = default;

  void Copy(const CFOSmallArea& other);

  POINT GetPoint(int index) const;
  const POINT* GetPoints() const { return m_points.data(); }
  int GetCount() const { return static_cast<int>(m_points.size()); }
  CRect GetPointsBound() const;
  void UpdateBound();
  const RECT& GetBound() const { return m_rcBound; }

  // Normalised rectangle, left and top inclusive, right and bottom exclusive.
  static BOOL PtInBound(const POINT& point, const RECT& rect);

  void Serialize(CArchive& ar) override;
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);

 private:
  RECT m_rcBound{0, 0, 0, 0};
  std::vector<POINT> m_points;
};

// The hit test of one piece with a tolerance in logical units.
BOOL FOPtInSmallArea(const CFOSmallArea& piece, int x, int y, int tolerance);
// The same test on a piece given by its points and their bounding rectangle.
BOOL FOPtInPiece(const POINT* points, int count, const RECT& bound, int x, int y, int tolerance);

// The ground a shape covers: a list of pieces with the bounding rectangle of all of them. Rebuilt
// from the shape's device points after every geometric change; never stored.
#pragma once

#include <vector>

#include "canvas/shapes/CFOSmallArea.h"

class CFOArea : public CObject {
  DECLARE_SERIAL(CFOArea)

 public:
  // Kinds of point lists for CreateFromPoints.
  enum { kPolyline = 0, kPolygon = 1, kBezier = 2, kClosedBezier = 3 };

  CFOArea();
  CFOArea(const CFOArea& other);
  CFOArea& operator=(const CFOArea& other);
  ~CFOArea() override;

  void RemoveAll();
  void Copy(const CFOArea& other);
  void Append(const CFOArea& other);

  int GetCount() const { return static_cast<int>(m_pieces.size()); }
  const CFOSmallArea& GetAt(int index) const { return m_pieces[static_cast<std::size_t>(index)]; }
  CRect GetPieceBound(int index) const { return GetAt(index).GetPointsBound(); }
  void UpdateBound();
  CRect GetBoundRect();

  BOOL PtInArea(int x, int y, int tolerance) const;

  void Serialize(CArchive& ar) override;
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);
  virtual void CreateFromPoints(const POINT* points, int count, int kind);
  virtual void CreateFromPolygon(const POINT* points, int count);

 private:
  void AddPiece(const POINT* points, int count);
  void FlattenBezier(const POINT* points, int count);

  RECT m_rcBound{0, 0, 0, 0};
  // Flattened Bezier points while CreateFromPoints runs; NULL at all other times.
  std::vector<POINT>* m_pWorkPoints = nullptr;
  std::vector<CFOSmallArea> m_pieces;
};

// The union rule of area rectangles: each normalised, an all-zero rectangle is empty, anything else
// (a zero-width one too) takes part.
RECT FOAreaUnionRect(const RECT& a, const RECT& b);

// The ground a shape covers: a list of pieces with the bounding rectangle of all of them. Rebuilt
// from the shape's device points after every geometric change; never stored. The points of all
// pieces sit in one flat array: an open polyline is one run whose neighbouring points make its
// two-point pieces, a polygon is one run that is a single piece.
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

  int GetCount() const { return m_nPieces; }
  // A copy of one piece; an empty piece outside the range.
  CFOSmallArea GetAt(int index) const;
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
  // A stretch of m_points: count - 1 two-point pieces when segments is set, one piece otherwise.
  struct Run {
    int first;
    int count;
    bool segments;
    RECT bound;  // of all its points
  };

  void AddPiece(const POINT* points, int count);
  void AddSegments(const POINT* points, int count);
  void AddRun(const POINT* points, int count, bool segments);
  int RunPieces(const Run& run) const { return run.segments ? run.count - 1 : 1; }
  void FlattenBezier(const POINT* points, int count);

  RECT m_rcBound{0, 0, 0, 0};
  // Flattened Bezier points while CreateFromPoints runs; NULL at all other times.
  std::vector<POINT>* m_pWorkPoints = nullptr;
  std::vector<POINT> m_points;
  std::vector<Run> m_runs;
  int m_nPieces = 0;
};

// The union rule of area rectangles: each normalised, an all-zero rectangle is empty, anything else
// (a zero-width one too) takes part.
RECT FOAreaUnionRect(const RECT& a, const RECT& b);

// What the line and the free-hand stroke share: an open chain of points drawn with the line pen, an
// owned line end at the first and at the last point (rebuilt from the shape properties whenever they
// change, laid against the first two and last two points whenever the shape is drawn or its area is
// rebuilt), and the orthogonal flag that keeps horizontal and vertical segments when points move.
// Both write the same record after the draw-shape part: DWORD orthogonal, start and end line end.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFOBaseEndObject;

class CFOLineShapeBase : public CFODrawShape {
 public:
  void Serialize(CArchive& ar) override;
  void RebuildArea(CFOArea* area) override;
  void SetEndArrow(const int& type) override;
  void SetStartArrow(const int& type) override;
  // Moves one point; with the orthogonal flag its neighbours follow so segments stay axis-aligned.
  BOOL OffsetPoint(int index, int dx, int dy) override;
  void UpdateFromProperties() override;
  void OnDrawTrack(CDC* dc) override;
  void PrepareShadowDC(CDC* dc) override;
  void OnDrawShadow(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;
  BOOL TrackOffsetPoint(int index, int dx, int dy) override;

  // Ownership of the given line end passes to the shape; NULL removes the end and sets its type to 0.
  virtual void SetStartArrowObject(CFOBaseEndObject* end);
  virtual CFOBaseEndObject* GetStartArrowObject() const { return m_pStartArrow; }
  virtual void SetEndArrowObject(CFOBaseEndObject* end);
  virtual CFOBaseEndObject* GetEndArrowObject() const { return m_pEndArrow; }
  virtual void RemoveEndArrowObject();
  virtual void RemoveStartArrowObject();
  virtual BOOL IsOrthogonalLine() const { return m_bOrthogonal; }
  virtual void SetOrthogonalLine(BOOL orthogonal) { m_bOrthogonal = orthogonal; }
  // TRUE when every point shares its x or its y with the point before it.
  virtual BOOL HasOrthogonalSegments() const;
  // Replaces the points by a right-angled route from the first to the last point.
  virtual void MakeOrthogonal();
  // Corner or edge middle of a rectangle: 0 left-top, then clockwise to 7 left-centre; else centre.
  virtual CPoint GetSidePoint(const CRect& rect, int side) const;

  // The line ends take the source's types, sizes and colours; the orthogonal flag is copied too.
  void CopyFrom(const CFOLineShapeBase& source);

 protected:
  // Type code and point-editing flag differ between the line and the stroke.
  CFOLineShapeBase(int typeCode, BOOL pointEditing);
  CFOLineShapeBase(const CFOLineShapeBase& source);
  ~CFOLineShapeBase() override;

  // Device points and their count replaced, stored points made equal to them.
  void ReplacePoints(const POINT* points, int count);

 private:
  // Lays both line ends against a point chain; FALSE when it has fewer than two points.
  BOOL PlaceEnds(const POINT* points, int count);
  void CopyEndsFrom(const CFOLineShapeBase& source);
  void DrawPolyline(CDC* dc, const POINT* points, int count);
  // The new device positions of a moved point and of the neighbours that follow it (the point
  // itself last); returns how many were written (at most 3).
  int ComputePointMove(int index, int dx, int dy, int indices[3], POINT positions[3]) const;
  void SetIntProperty(int id, int value);

  CFOBaseEndObject* m_pStartArrow = nullptr;
  CFOBaseEndObject* m_pEndArrow = nullptr;
  BOOL m_bOrthogonal = FALSE;
};

// A group of shapes that the board draws, moves, turns and stores as one (type code 89). The group
// holds one reference on each child; each child keeps its own geometry and properties. Its bounds
// are the union of its children's, its four points their corners and its area the union of their
// areas; it has no outline, fill or shadow of its own. Mouse notifications go on to the children
// under the cursor.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawPortsShape.h"

class CFOPropertyValue;
class CFOStaticShape;

class CFOGroupShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOGroupShape)

 public:
  CFOGroupShape();
  // The source's port part and copies of its children.
  CFOGroupShape(const CFOGroupShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  void RebuildArea(CFOArea* area) override;
  void UpdateArea() override;
  void SetParentWnd(CWnd* wnd) override;
  void SetModel(CFODataModel* model) override;
  CFODrawShape* Copy() const override;
  void Scale(double sx, double sy, double x, double y) override;
  void ScaleTrack(double sx, double sy, double x, double y) override;
  void Rotate(int angle, double x, double y) override;
  void RotateTrack(int angle, double x, double y) override;
  void MoveToRect(const CRect& rect) override;
  BOOL OffsetPoint(int index, int dx, int dy) override;
  void OffsetShape(int dx, int dy) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnDrawTrack(CDC* dc) override;
  void OnDraw(CDC* dc) override;
  void OnDrawFrame(CDC* dc) override;
  void UpdateBoundRect() override;
  BOOL TrackOffsetPoint(int index, int dx, int dy) override;
  void TrackOffsetShape(int dx, int dy) override;
  void ResetTrack() override;
  CRect GetTrackBoundRect() const override;
  CRect GetPointsBoundRect() const override;

  // The topmost text child whose area holds the logical point (tolerance 8), which then points back
  // at the group until it leaves it; NULL when none.
  virtual CFOStaticShape* HitTestChild(int x, int y);
  // Sets the value on every child (groups pass it on to their own children), then on the group.
  virtual BOOL SetPropValueToChildren(const int& propId, const CFOPropertyValue& value);
  virtual BOOL GetGroupPropValue(CFOPropertyValue& value, const int& propId) const;
  // Appends every port of every port-carrying shape of the list.
  virtual void GetAllPorts(CFOCompList& ports, const CFOCompList& shapes) const;
  // The first port of the list whose key name equals the text, case ignored.
  virtual CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& key) const;
  // Every port of the shapes loses its links and is appended to the port list.
  virtual void CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports);
  // Copied and loaded ports start without the links of the shapes they came from.
  virtual void AttachChildLinks(const CFOCompList& shapes);
  virtual int GetChildCount() const { return m_children.GetCount(); }
  virtual void AddChild(CFODrawShape* shape);
  virtual void AddChildren(const CFOCompList& shapes);
  virtual void RemoveChild(CFODrawShape* shape);
  virtual void RemoveChildren(const CFOCompList& shapes);
  virtual void RemoveAllChildren();

  void CopyFrom(const CFOGroupShape& source);
  const CFOCompList& GetChildren() const { return m_children; }

  // Children per group beyond this come only from damaged documents.
  static constexpr DWORD kMaxStoredChildren = 1000000;

 protected:
  ~CFOGroupShape() override;

 private:
  // Every child whose area holds the point gets the notification, topmost first; FALSE when none.
  template <typename Notify>
  BOOL NotifyChildrenAt(const CPoint& point, Notify notify);
  void SetCorners(const CRect& rect);
  void ReleaseChild(CFODrawShape* child);
  void ReleaseAllChildren();

  CFOCompList m_children{10};
};

// The common body of the shapes that hold child shapes and behave on the board as one (the group and
// the composite). It holds the children and does for both what follows from them: bounds, area and
// four corner points are the children's union; moves, turns, scaling and tracking reach every child;
// drawing draws the children; mouse notifications go to the children under the cursor, keys to all.
// It has no runtime class of its own: the group and the composite report CFODrawPortsShape as their
// base, and only they are stored.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawPortsShape.h"

class CFOPortShape;
class CFOPropertyValue;
class CFOStaticShape;

class CFOChildHolderShape : public CFODrawPortsShape {
 public:
  void Create(const CRect& rect, CString caption = CString()) override;
  void RebuildArea(CFOArea* area) override;
  void UpdateArea() override;
  void SetParentWnd(CWnd* wnd) override;
  void SetModel(CFODataModel* model) override;
  void Scale(double sx, double sy, double x, double y) override;
  void ScaleTrack(double sx, double sy, double x, double y) override;
  void Rotate(int angle, double x, double y) override;
  void RotateTrack(int angle, double x, double y) override;
  // A point index outside the holder's points moves nothing, neither it nor its children.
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
  // at the holder until it leaves it; NULL when none.
  virtual CFOStaticShape* HitTestChild(int x, int y);
  // Sets the value on every child (groups and composites pass it on to their own children), then
  // on the holder.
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
  virtual void RemoveChild(CFODrawShape* shape);
  virtual void RemoveChildren(const CFOCompList& shapes);
  virtual void RemoveAllChildren();

  const CFOCompList& GetChildren() const { return m_children; }

  // Children per holder beyond this come only from damaged documents.
  static constexpr DWORD kMaxStoredChildren = 1000000;

 protected:
  // No fill, outline or shadow of its own, turnable, four points; the type code is the shape's own.
  explicit CFOChildHolderShape(int shapeType);
  // The source's port part; the children are the copying shape's to add.
  CFOChildHolderShape(const CFOChildHolderShape& source);
  ~CFOChildHolderShape() override;

  // The union of the children's bounds; empty for no children.
  CRect ChildrenBoundRect() const;
  // Offsets and scales the children onto the rectangle; FALSE (and nothing moved) when either
  // rectangle is empty or the move does not fit in coordinates.
  BOOL OffsetAndScaleTo(const CRect& rect);
  // A text child that leaves the holder no longer points back at it.
  void ReleaseChild(CFODrawShape* child);
  void ReleaseAllChildren();
  // The stored children: a 32-bit count and the shapes as objects. Loading appends.
  void WriteChildren(CArchive& ar) const;
  void ReadChildren(CArchive& ar);

  CFOCompList m_children{10};

 private:
  // Every child whose area holds the point gets the notification, topmost first; FALSE when none.
  template <typename Notify>
  BOOL NotifyChildrenAt(const CPoint& point, Notify notify);
  void SetCorners(const CRect& rect);
};

// A ready-made compound shape (type code 34): a set of child shapes loaded as a whole from a stored
// shape set (a "CompsRes" resource or a file) that then behaves on the board like one shape. Port
// children become the composite's own ports; text children stay editable in place. It repeats the
// group's design without being a group: bounds, area and points follow the children, moves and
// turns reach them, mouse notifications go to the children under the cursor.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawPortsShape.h"

class CFOPortShape;
class CFOPropertyValue;
class CFOStaticShape;

class CFOCompositeShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOCompositeShape)

 public:
  CFOCompositeShape();
  // The source's port part and copies of its children; text children are hit again.
  CFOCompositeShape(const CFOCompositeShape& source);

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

  // A new text child in a rectangle relative to the composite's top-left corner: the caption and
  // name given, 16 points, fixed size, locked, attached to the composite.
  virtual CFOStaticShape* AddTextChild(const CString& name, const CString& caption, const CRect& rect);
  // The topmost text child whose area holds the logical point (tolerance 8), which records the
  // composite as its attached shape; NULL when none or when text hits are off.
  virtual CFOStaticShape* HitTestChild(int x, int y);
  // The only text child; NULL when there is none or more than one.
  virtual CFOStaticShape* GetTextChild() const;
  virtual BOOL HasOneTextChild() const;
  virtual BOOL HasTextChild() const;
  // TRUE also for no children.
  virtual BOOL IsAllText() const;
  // Port children leave the children and become the composite's ports; the others keep their order.
  virtual void MovePortChildrenToPorts();
  virtual BOOL SetPropValueToChildren(const int& propId, const CFOPropertyValue& value);
  virtual BOOL GetGroupPropValue(CFOPropertyValue& value, const int& propId) const;
  virtual void GetAllPorts(CFOCompList& ports, const CFOCompList& shapes) const;
  // The first port of the list whose key name equals the text, case ignored.
  virtual CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& key) const;
  // Copied and loaded ports start without the links of the shapes they came from.
  virtual void AttachChildLinks(const CFOCompList& shapes);
  virtual void CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports);
  // The stored shape set: a 32-bit count and the shapes as objects. Loading appends.
  virtual void SerializeChildren(CArchive& ar);
  // Empty for no children.
  virtual CRect GetChildrenBoundRect() const;
  virtual int GetChildCount() const { return m_children.GetCount(); }
  virtual void AddChild(CFODrawShape* shape);
  virtual void AddChildren(const CFOCompList& shapes);
  virtual void AddChildAtHead(CFODrawShape* shape);
  virtual void AddChildrenAtHead(const CFOCompList& shapes);
  virtual void RemoveChild(CFODrawShape* shape);
  virtual void RemoveChildren(const CFOCompList& shapes);
  virtual void RemoveAllChildren();

  // Each loader removes the current children first unless `keep` is set, and ends with
  // MovePortChildrenToPorts. FALSE when the resource or file cannot be found or read.
  BOOL LoadFromResource(LPCWSTR name, LPCWSTR type, BOOL keep);
  BOOL LoadChildrenFromFile(const CString& path, BOOL keep);

  BOOL IsTextHit() const { return m_bTextHit; }
  void SetTextHit(BOOL on) { m_bTextHit = on; }
  const CFOCompList& GetChildren() const { return m_children; }

  // Children per composite beyond this come only from damaged documents.
  static constexpr DWORD kMaxStoredChildren = 1000000;

 protected:
  ~CFOCompositeShape() override;

 private:
  template <typename Notify>
  BOOL NotifyChildrenAt(const CPoint& point, Notify notify);
  void SetCorners(const CRect& rect);
  void ReadChildren(CArchive& ar);
  // A text child that leaves stops pointing at the composite.
  void LetGo(CFODrawShape* child);
  int CountTextChildren() const;

  CFOCompList m_children{10};
  BOOL m_bTextHit = TRUE;
};

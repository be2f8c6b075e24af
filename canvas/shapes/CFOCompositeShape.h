// A ready-made compound shape (type code 34): a set of child shapes loaded as a whole from a stored
// shape set (a "CompsRes" resource or a file) that then behaves on the board like one shape. Port
// children become the composite's own ports; text children stay editable in place. It shares the
// group's body (CFOChildHolderShape) without being a group: bounds, area and points follow the
// children, moves and turns reach them, mouse notifications go to the children under the cursor.
#pragma once

#include "canvas/shapes/CFOChildHolderShape.h"

class CFOCompositeShape : public CFOChildHolderShape {
  DECLARE_SERIAL(CFOCompositeShape)

 public:
  CFOCompositeShape();
  // The source's port part and copies of its children; text children are hit again.
  CFOCompositeShape(const CFOCompositeShape& source);

  void Serialize(CArchive& ar) override;
  CFODrawShape* Copy() const override;
  void MoveToRect(const CRect& rect) override;

  // A new text child in a rectangle relative to the composite's top-left corner: the caption and
  // name given, 16 points, fixed size, locked, attached to the composite.
  virtual CFOStaticShape* AddTextChild(const CString& name, const CString& caption, const CRect& rect);
  // As the holder's, but NULL whenever text hits are off.
  CFOStaticShape* HitTestChild(int x, int y) override;
  // The only text child; NULL when there is none or more than one.
  virtual CFOStaticShape* GetTextChild() const;
  virtual BOOL HasOneTextChild() const;
  virtual BOOL HasTextChild() const;
  // TRUE also for no children.
  virtual BOOL IsAllText() const;
  // Port children leave the children and become the composite's ports; the others keep their order.
  virtual void MovePortChildrenToPorts();
  // The stored shape set: a 32-bit count and the shapes as objects. Loading appends.
  virtual void SerializeChildren(CArchive& ar);
  // Empty for no children.
  virtual CRect GetChildrenBoundRect() const;
  virtual void AddChild(CFODrawShape* shape);
  virtual void AddChildren(const CFOCompList& shapes);
  virtual void AddChildAtHead(CFODrawShape* shape);
  virtual void AddChildrenAtHead(const CFOCompList& shapes);

  // Each loader removes the current children first unless `keep` is set, and ends with
  // MovePortChildrenToPorts. FALSE when the resource or file cannot be found or read.
  BOOL LoadFromResource(LPCWSTR name, LPCWSTR type, BOOL keep);
  BOOL LoadChildrenFromFile(const CString& path, BOOL keep);

  BOOL IsTextHit() const { return m_bTextHit; }
  void SetTextHit(BOOL on) { m_bTextHit = on; }

 protected:
  ~CFOCompositeShape() override;

 private:
  int CountTextChildren() const;

  BOOL m_bTextHit = TRUE;
};

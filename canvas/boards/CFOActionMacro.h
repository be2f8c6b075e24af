// Macro actions: an ordered list of child actions that run, undo and redo as one step. The macro owns
// its children. CFOActionMacro adds the board model and an update rectangle.
#pragma once

#include "canvas/boards/CFOBaseAction.h"
#include "framework/core/CRect.h"
#include "framework/core/CollectionClasses.h"

class CFOCompList;
class CFODataModel;
class CFODrawShape;

class CFOBaseActionMacro : public CFOBaseAction {
  DECLARE_DYNAMIC(CFOBaseActionMacro)

 public:
  CFOBaseActionMacro();
  ~CFOBaseActionMacro() override;

  int GetActionType() const override { return -1; }
  // FALSE without children; otherwise every child runs in order (their results are not looked at).
  BOOL Execute() override;
  virtual CPtrList* GetActionList() { return &m_children; }
  const CPtrList& GetChildren() const { return m_children; }
  // Fills this (empty) macro with the inverse of another: the children's undo actions from the last to
  // the first, or their redo actions in order.
  void AppendInverseChildren(const CFOBaseActionMacro& source, BOOL bUndo);

 protected:
  // Appends a child the macro then owns; NULL and a pointer already held are ignored, so no child is
  // ever owned twice. TRUE when appended.
  BOOL AppendChild(CFOBaseAction* pAction);
  // Deletes every child, from the head.
  void DeleteChildren();

  CPtrList m_children;
};

class CFOActionMacro : public CFOBaseActionMacro {
  DECLARE_DYNAMIC(CFOActionMacro)

 public:
  explicit CFOActionMacro(CFODataModel* pModel);

  virtual void SetModel(CFODataModel* pModel) { m_pModel = pModel; }
  virtual CFODataModel* GetModel() const { return m_pModel; }

  // Update rectangle := the rectangle united with the bounds of the board's connectors.
  void UnionUpdateRect(const CRect& rect);
  CRect GetUpdateRect() const { return m_rcUpdate; }
  void GetUpdateRect(CRect& rect) const { rect = m_rcUpdate; }
  // The last child (searching from the tail) whose shape is the given one, or NULL.
  CFOBaseAction* FindActionForShape(const CFODrawShape* pShape) const;

 protected:
  // Fills this (empty) macro and its shape list with the inverse of a macro whose children run one per
  // listed shape: children and shapes are walked side by side (from the last entries for the undo, from
  // the first for the redo) while both have entries; a NULL child skips its shape.
  void AppendPairedInverse(const CFOActionMacro& source, const CFOCompList& sourceShapes, CFOCompList& shapes,
                           BOOL bUndo);

  CFODataModel* m_pModel;
  CRect m_rcUpdate;
};

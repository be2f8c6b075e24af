// Grouping shapes into a group shape and ungrouping it, undoably; each is the other's inverse, and both
// keep working on the same group object, so undo and redo regroup the same shapes into the same group.
#pragma once

#include "canvas/boards/CFOAction.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/FOPtr.h"

// What the group and the ungroup action share: the group (one reference), the shapes the maker gives
// and the shapes recorded when the action runs (one reference per entry in both lists).
class CFOGroupShapeAction : public CFOAction {
  DECLARE_DYNAMIC(CFOGroupShapeAction)

 public:
  explicit CFOGroupShapeAction(CFODataModel* pModel);

  // Ignored for NULL and for a shape already listed; otherwise appended.
  virtual void AddShape(CFODrawShape* pShape);
  // Appends every shape of the list in order, without those checks.
  virtual void AddShapes(const CFOCompList* pShapes);
  // References the new group, then releases the one held before; NULL clears it.
  void SetGroupShape(CFOGroupShape* pGroup) { m_group = FOPtr<CFOGroupShape>(pGroup); }
  CFOGroupShape* GetGroupShape() const { return m_group.Get(); }

 protected:
  CFOCompList m_shapes;
  CFOCompList m_recorded;
  FOPtr<CFOGroupShape> m_group;
};

class CFOGroupAction : public CFOGroupShapeAction {
  DECLARE_DYNAMIC(CFOGroupAction)

 public:
  static constexpr int kActionType = 21;
  explicit CFOGroupAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Makes a group at (100, 100, 200, 200) when none is set, empties a group that has children, records
  // the shapes and groups them; always TRUE.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // The shapes to group.
  virtual CFOCompList* GetShapeList() { return &m_shapes; }
  virtual void RemoveAllShapes() { m_shapes.RemoveAll(); }
  // The shapes that went into the group when the action ran.
  const CFOCompList& GetGroupedShapes() const { return m_recorded; }
};

class CFOUnGroupAction : public CFOGroupShapeAction {
  DECLARE_DYNAMIC(CFOUnGroupAction)

 public:
  static constexpr int kActionType = 22;
  explicit CFOUnGroupAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Records the group's children and puts them on the board in its place; FALSE without a group.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // The group's children as they were when the action ran.
  const CFOCompList& GetChildShapes() const { return m_recorded; }
};

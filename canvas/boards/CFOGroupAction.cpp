/*
 * Groups shapes under one group shape and ungroups it again, as a pair of inverse actions. The
 * group action creates its group on first run or reuses the one it was given. It records the
 * shapes it grouped, and its undo is an ungroup action on that same group. The ungroup action
 * records the group's children before the model ungroups them. Its undo regroups exactly those
 * children into the same group, so the same group object passes back and forth between the two.
 */
#include "canvas/boards/CFOGroupAction.h"

#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOGroupShapeAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOGroupAction, CFOGroupShapeAction)
IMPLEMENT_DYNAMIC(CFOUnGroupAction, CFOGroupShapeAction)

CFOGroupShapeAction::CFOGroupShapeAction(CFODataModel* pModel) : CFOAction(pModel) {}

void CFOGroupShapeAction::AddShape(CFODrawShape* pShape) {
  // Find is a linear scan of the list, so adding n shapes this way costs on the order of n squared
  // comparisons.
  if (pShape == nullptr || m_shapes.Find(pShape) != nullptr) return;
  m_shapes.AddTail(pShape);
}

void CFOGroupShapeAction::AddShapes(const CFOCompList* pShapes) {
  if (pShapes != nullptr) FOCopyShapeList(m_shapes, *pShapes);
}

CFOGroupAction::CFOGroupAction(CFODataModel* pModel) : CFOGroupShapeAction(pModel) {}

BOOL CFOGroupAction::Execute() {
  // A group set from outside (by an undo or a redo) is reused, and any children it still has are
  // removed, so it starts empty before the model puts the listed shapes into it.
  if (!m_group) {
    FOPtr<CFOGroupShape> group(new CFOGroupShape);
    group->Create(CRect(100, 100, 200, 200), CString());
    m_group = group;
  } else if (m_group->GetChildCount() > 0) {
    m_group->RemoveAllChildren();
  }
  // Clearing first keeps a second run of the same action from listing each shape twice.
  m_recorded.RemoveAll();
  FOCopyShapeList(m_recorded, m_shapes);
  m_pModel->GroupShapes(&m_shapes, m_group.Get());
  return TRUE;
}

CFOBaseAction* CFOGroupAction::GetUndoAction() const {
  auto* const pUndo = new CFOUnGroupAction(m_pModel);
  pUndo->SetGroupShape(m_group.Get());
  for (POSITION pos = m_recorded.GetHeadPosition(); pos != nullptr;) {
    // An entry that is not a draw shape casts to NULL, and AddShape ignores it.
    pUndo->AddShape(dynamic_cast<CFODrawShape*>(m_recorded.GetNext(pos)));
  }
  return pUndo;
}

CFOBaseAction* CFOGroupAction::GetRedoAction() const {
  auto* const pRedo = new CFOGroupAction(m_pModel);
  pRedo->SetGroupShape(m_group.Get());
  pRedo->AddShapes(&m_recorded);
  return pRedo;
}

CString CFOGroupAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_GROUP); }

CFOUnGroupAction::CFOUnGroupAction(CFODataModel* pModel) : CFOGroupShapeAction(pModel) {}

// Without a group there is nothing to ungroup and nothing to record.
BOOL CFOUnGroupAction::Execute() {
  if (!m_group) return FALSE;
  // The children are copied before the model call, so the undo gets them as the group held them
  // when the action ran.
  m_recorded.RemoveAll();
  FOCopyShapeList(m_recorded, m_group->GetChildren());
  m_pModel->UngroupShape(m_group.Get());
  return TRUE;
}

CFOBaseAction* CFOUnGroupAction::GetUndoAction() const {
  auto* const pUndo = new CFOGroupAction(m_pModel);
  pUndo->SetGroupShape(m_group.Get());
  pUndo->AddShapes(&m_recorded);
  return pUndo;
}

CFOBaseAction* CFOUnGroupAction::GetRedoAction() const {
  // No shapes are passed: the redo's Execute records the group's children again when it runs.
  auto* const pRedo = new CFOUnGroupAction(m_pModel);
  pRedo->SetGroupShape(m_group.Get());
  return pRedo;
}

CString CFOUnGroupAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_UNGROUP); }

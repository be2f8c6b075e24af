/*
 * Macros that group or ungroup several sets of shapes in one step. Each runs its child actions
 * through the macro base and reports success in every case. The undo of each is a macro of the
 * other kind, and the redo is a macro of the same kind, both filled from this macro's children by
 * AppendInverseChildren. GetGroupShapes and GetAllChildShapes gather the groups or the ungrouped
 * children from the children, last child first.
 */
#include "canvas/boards/CFOMultiGroupAction.h"

#include "canvas/boards/CFOGroupAction.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMultiGroupAction, CFOActionMacro)
IMPLEMENT_DYNAMIC(CFOMultiUnGroupAction, CFOActionMacro)

CFOMultiGroupAction::CFOMultiGroupAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}

BOOL CFOMultiGroupAction::Execute() {
  // The macro's own result is dropped, so TRUE comes back even when a child action fails.
  CFOActionMacro::Execute();
  return TRUE;
}

CFOBaseAction* CFOMultiGroupAction::GetUndoAction() const {
  auto* const pUndo = new CFOMultiUnGroupAction(m_pModel);
  pUndo->AppendInverseChildren(*this, TRUE);
  return pUndo;
}

CFOBaseAction* CFOMultiGroupAction::GetRedoAction() const {
  auto* const pRedo = new CFOMultiGroupAction(m_pModel);
  pRedo->AppendInverseChildren(*this, FALSE);
  return pRedo;
}

CString CFOMultiGroupAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_MULTI_GROUP); }

void CFOMultiGroupAction::GetGroupShapes(CFOCompList& shapes) const {
  // The list is walked from tail to head, so the group of the last child comes first.
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    // A child that is not a group or ungroup action casts to NULL and is skipped, as is one
    // without a group.
    const auto* const pChild = dynamic_cast<const CFOGroupShapeAction*>(
        static_cast<const CFOBaseAction*>(m_children.GetPrev(pos)));
    if (pChild != nullptr && pChild->GetGroupShape() != nullptr) shapes.AddTail(pChild->GetGroupShape());
  }
}

CFOMultiUnGroupAction::CFOMultiUnGroupAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}

BOOL CFOMultiUnGroupAction::Execute() {
  CFOActionMacro::Execute();
  return TRUE;
}

CFOBaseAction* CFOMultiUnGroupAction::GetUndoAction() const {
  auto* const pUndo = new CFOMultiGroupAction(m_pModel);
  pUndo->AppendInverseChildren(*this, TRUE);
  return pUndo;
}

CFOBaseAction* CFOMultiUnGroupAction::GetRedoAction() const {
  auto* const pRedo = new CFOMultiUnGroupAction(m_pModel);
  pRedo->AppendInverseChildren(*this, FALSE);
  return pRedo;
}

CString CFOMultiUnGroupAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_MULTI_UNGROUP); }

void CFOMultiUnGroupAction::GetAllChildShapes(CFOCompList& shapes) const {
  // Children that are not ungroup actions are skipped. Each ungroup child adds the children it
  // recorded when it ran; a child that has not run yet adds none.
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    const auto* const pChild =
        dynamic_cast<const CFOUnGroupAction*>(static_cast<const CFOBaseAction*>(m_children.GetPrev(pos)));
    if (pChild != nullptr) FOCopyShapeList(shapes, pChild->GetChildShapes());
  }
}

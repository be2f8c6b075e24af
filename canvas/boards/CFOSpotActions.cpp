/*
 * Edits the point list of a shape one point at a time. Each Execute checks that the shape is still
 * on the board, adds the shape's current bounds to the update area, and only then changes the
 * points. Moves go through the model's OffsetShapePoint. Inserts and removals call the shape
 * directly and are followed by the area and modified-flag refresh. Undo and redo each build a new
 * action that the caller owns. The undo of an insert is a removal at the same index, and the undo
 * of a removal is an insert of the saved point.
 */
#include "canvas/boards/CFOSpotActions.h"

#include "canvas/boards/CFODataModel.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOSizeSpotAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOAddSpotAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFORemoveSpotAction, CFOShapeAction)

namespace {

// A NULL shape counts as off the board, so Find is never called with NULL.
bool SpotActionShapeOnBoard(CFODataModel* pModel, CFODrawShape* pShape) {
  return pShape != nullptr && pModel->GetShapes()->Find(pShape) != nullptr;
}

// The shape's points changed outside the model's own primitives: its area, tracking copy and the
// board's modified flag follow.
void SpotActionPointsChanged(CFODataModel* pModel, CFODrawShape* pShape) {
  pShape->UpdateArea();
  pShape->ResetTrack();
  pModel->SetModifiedFlag(TRUE);
}

}  // namespace

CFOSizeSpotAction::CFOSizeSpotAction(CFODataModel* pModel, CFODrawShape* pShape, int nPointIndex, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_nPointIndex(nPointIndex), m_dx(dx), m_dy(dy) {}

BOOL CFOSizeSpotAction::Execute() {
  if (!SpotActionShapeOnBoard(m_pModel, m_shape.Get())) return FALSE;
  // Valid indexes run from 0 to count minus 1; for example, a shape with 3 points accepts 0, 1 and
  // 2.
  if (m_nPointIndex < 0 || m_nPointIndex >= m_shape->GetPointCount()) return FALSE;
  // The union is taken before the point moves, so the old position gets redrawn.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return m_pModel->OffsetShapePoint(m_shape.Get(), m_nPointIndex, m_dx, m_dy);
}

CFOBaseAction* CFOSizeSpotAction::GetUndoAction() const {
  // A move of (5, -3) is undone by the same point moving (-5, 3).
  return new CFOSizeSpotAction(m_pModel, m_shape.Get(), m_nPointIndex, -m_dx, -m_dy);
}

CFOBaseAction* CFOSizeSpotAction::GetRedoAction() const {
  return new CFOSizeSpotAction(m_pModel, m_shape.Get(), m_nPointIndex, m_dx, m_dy);
}

CString CFOSizeSpotAction::GetDescription() const { return LangGetText(u"ActionMovePoint", u"Move Point"); }

CFOAddSpotAction::CFOAddSpotAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOShapeAction(pModel, pShape) {}

BOOL CFOAddSpotAction::Execute() {
  if (!SpotActionShapeOnBoard(m_pModel, m_shape.Get())) return FALSE;
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  // A failed insert still leaves the bounds in the update area but does not mark the board
  // modified.
  if (!m_shape->InsertPoint(m_nPointIndex, m_point)) return FALSE;
  SpotActionPointsChanged(m_pModel, m_shape.Get());
  return TRUE;
}

CFOBaseAction* CFOAddSpotAction::GetUndoAction() const {
  // Only the index is needed, because the removal records the point itself when it runs.
  auto* const pUndo = new CFORemoveSpotAction(m_pModel, m_shape.Get());
  pUndo->SetPointIndex(m_nPointIndex);
  return pUndo;
}

CFOBaseAction* CFOAddSpotAction::GetRedoAction() const {
  auto* const pRedo = new CFOAddSpotAction(m_pModel, m_shape.Get());
  pRedo->SetPointIndex(m_nPointIndex);
  pRedo->SetSpotPoint(m_point.x, m_point.y);
  return pRedo;
}

CString CFOAddSpotAction::GetDescription() const { return LangGetText(u"ActionAddPoint", u"Add Point"); }

CFORemoveSpotAction::CFORemoveSpotAction(CFODataModel* pModel, CFODrawShape* pShape)
    : CFOShapeAction(pModel, pShape) {}

BOOL CFORemoveSpotAction::Execute() {
  if (!SpotActionShapeOnBoard(m_pModel, m_shape.Get())) return FALSE;
  // Refusing at two points keeps the shape at two or more; for example, 3 points allow one removal
  // and 2 points allow none.
  if (m_nPointIndex < 0 || m_nPointIndex >= m_shape->GetPointCount() || m_shape->GetPointCount() <= 2) {
    return FALSE;
  }
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  // The point is read before RemovePoint so that the undo can put back exactly this point.
  m_removed = m_shape->GetPoint(m_nPointIndex);
  if (!m_shape->RemovePoint(m_nPointIndex)) return FALSE;
  SpotActionPointsChanged(m_pModel, m_shape.Get());
  return TRUE;
}

CFOBaseAction* CFORemoveSpotAction::GetUndoAction() const {
  auto* const pUndo = new CFOAddSpotAction(m_pModel, m_shape.Get());
  pUndo->SetPointIndex(m_nPointIndex);
  // The reinsert uses the same index, so the point returns to its old place between its
  // neighbours.
  pUndo->SetSpotPoint(m_removed.x, m_removed.y);
  return pUndo;
}

CFOBaseAction* CFORemoveSpotAction::GetRedoAction() const {
  auto* const pRedo = new CFORemoveSpotAction(m_pModel, m_shape.Get());
  pRedo->SetPointIndex(m_nPointIndex);
  return pRedo;
}

CString CFORemoveSpotAction::GetDescription() const { return LangGetText(u"ActionRemovePoint", u"Remove Point"); }

/*
 * Rotates shapes by an angle about a centre through the data model. CFORotateExtendAction turns
 * one shape, with its centre set by SetCenter or CenterOnShape. CFORotateAction gets one such
 * child per non-connector shape from AddShapes and runs them through CFOActionMacro::Execute.
 */
#include "canvas/boards/CFORotateAction.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFORotateExtendAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFORotateAction, CFOActionMacro)

CFORotateExtendAction::CFORotateExtendAction(CFODataModel* pModel, CFODrawShape* pShape, int nAngle)
    : CFOShapeAction(pModel, pShape), m_nAngle(nAngle) {}

void CFORotateExtendAction::CenterOnShape() {
  if (!m_shape) return;
  const CRect bounds = m_shape->GetBoundRect();
  // The halves are taken in integer arithmetic before the conversion, so a rectangle from 0 to 5
  // gives the centre 2.0, not 2.5.
  m_dCenterX = static_cast<double>((bounds.left + bounds.right) / 2);
  m_dCenterY = static_cast<double>((bounds.top + bounds.bottom) / 2);
}

BOOL CFORotateExtendAction::Execute() {
  if (!m_shape) return FALSE;
  // The bounds from before the turn join the update rectangle.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return m_pModel->RotateShape(m_shape.Get(), m_dCenterX, m_dCenterY, m_nAngle);
}

CFOBaseAction* CFORotateExtendAction::GetUndoAction() const {
  // Undo keeps the stored centre, so it turns back about the same point. For example, an angle of
  // 450 becomes -450.
  auto* const pUndo = new CFORotateExtendAction(m_pModel, m_shape.Get(), -m_nAngle);
  pUndo->SetCenter(m_dCenterX, m_dCenterY);
  return pUndo;
}

CFOBaseAction* CFORotateExtendAction::GetRedoAction() const {
  auto* const pRedo = new CFORotateExtendAction(m_pModel, m_shape.Get(), m_nAngle);
  // Redo takes its centre from the shape's bounds at the time GetRedoAction is called, not from
  // the stored centre.
  pRedo->CenterOnShape();
  return pRedo;
}

CString CFORotateExtendAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_ROTATE); }

CFORotateAction::CFORotateAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}

void CFORotateAction::AddShapes(const CFOCompList* pShapes, int nAngle) {
  if (pShapes == nullptr) return;
  for (POSITION pos = pShapes->GetHeadPosition(); pos != nullptr;) {
    auto* const pShape = dynamic_cast<CFODrawShape*>(pShapes->GetNext(pos));
    // Entries that are not draw shapes, and connectors, get no child, but the copy below still
    // puts them in m_shapes.
    if (pShape == nullptr || pShape->IsKindOf(RUNTIME_CLASS(CFOLinkShape))) continue;
    auto* const pChild = new CFORotateExtendAction(m_pModel, pShape, nAngle);
    pChild->CenterOnShape();
    AppendChild(pChild);
  }
  FOCopyShapeList(m_shapes, *pShapes);
}

BOOL CFORotateAction::Execute() {
  UnionUpdateRect(CFOAction::GetListBounds(m_shapes));
  // Children run only when the list holds shapes; the update rectangle is widened either way.
  if (!m_shapes.IsEmpty()) CFOActionMacro::Execute();
  return TRUE;
}

CFOBaseAction* CFORotateAction::GetUndoAction() const {
  auto* const pUndo = new CFORotateAction(m_pModel);
  // Undo and redo differ only in the flag given to AppendPairedInverse, which also fills the new
  // macro's own shape list.
  pUndo->AppendPairedInverse(*this, m_shapes, pUndo->m_shapes, TRUE);
  return pUndo;
}

CFOBaseAction* CFORotateAction::GetRedoAction() const {
  auto* const pRedo = new CFORotateAction(m_pModel);
  pRedo->AppendPairedInverse(*this, m_shapes, pRedo->m_shapes, FALSE);
  return pRedo;
}

CString CFORotateAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_ROTATE); }

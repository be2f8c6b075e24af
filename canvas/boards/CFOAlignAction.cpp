/*
 * Aligns shapes to a reference shape by setting offsets on move children. AddShape and AddShapes
 * pair each shape with a zero-offset move child. Execute works out each offset from the mode and
 * runs the children. The inverses copy the reference and rebuild shapes and children pairwise with
 * mode kNone.
 */
#include "canvas/boards/CFOAlignAction.h"

#include "canvas/boards/CFOAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOAlignAction, CFOActionMacro)

CFOAlignAction::CFOAlignAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}

void CFOAlignAction::AddShape(CFODrawShape* pShape) {
  if (pShape == nullptr || m_shapes.Find(pShape) != nullptr) return;
  m_shapes.AddTail(pShape);
  AppendChild(new CFOMoveCompAction(m_pModel, pShape, 0, 0));
}

void CFOAlignAction::AddShapes(const CFOCompList* pShapes) {
  if (pShapes == nullptr) return;
  for (POSITION pos = pShapes->GetHeadPosition(); pos != nullptr;) {
    AppendChild(new CFOMoveCompAction(m_pModel, dynamic_cast<CFODrawShape*>(pShapes->GetNext(pos)), 0, 0));
  }
  FOCopyShapeList(m_shapes, *pShapes);
}

BOOL CFOAlignAction::Execute() {
  // The rectangle is taken before any child moves, so it covers where the shapes start.
  UnionUpdateRect(CFOAction::GetListBounds(m_shapes));
  if (m_shapes.IsEmpty()) return TRUE;
  // Without a reference shape, a default rectangle is the target.
  const CRect ref = m_pReference != nullptr ? m_pReference->GetBoundRect() : CRect();
  const int cx = (ref.left + ref.right) / 2;
  const int cy = (ref.top + ref.bottom) / 2;
  for (POSITION pos = m_shapes.GetTailPosition(); pos != nullptr;) {
    const auto* const pShape = dynamic_cast<const CFODrawShape*>(m_shapes.GetPrev(pos));
    // Link shapes are skipped here, so their move child runs with the offset it already has.
    if (pShape == nullptr || pShape->IsKindOf(RUNTIME_CLASS(CFOLinkShape))) continue;
    auto* const pChild = dynamic_cast<CFOMoveCompAction*>(FindActionForShape(pShape));
    if (pChild == nullptr) continue;
    const CRect r = pShape->GetBoundRect();
    CSize offset = pChild->GetOffset();
    switch (m_nMode) {
      // For example, kTop with a reference top of 10 and a shape top of 40 gives (0, -30). kMiddle
      // with a reference of 0..100 and a shape of 20..40 gives 50 - 30 = 20. Integer halves
      // truncate.
      case kTop: offset = CSize(0, ref.top - r.top); break;
      case kMiddle: offset = CSize(0, cy - (r.top + r.bottom) / 2); break;
      case kBottom: offset = CSize(0, ref.bottom - r.bottom); break;
      case kLeft: offset = CSize(ref.left - r.left, 0); break;
      case kCenter: offset = CSize(cx - (r.left + r.right) / 2, 0); break;
      case kRight: offset = CSize(ref.right - r.right, 0); break;
      default: break;
    }
    // A zero result leaves the child's current offset in place, and in mode kNone the child's own
    // offset stands.
    if (offset.cx != 0 || offset.cy != 0) pChild->SetOffset(offset.cx, offset.cy);
  }
  CFOActionMacro::Execute();
  return TRUE;
}

CFOBaseAction* CFOAlignAction::GetUndoAction() const {
  auto* const pUndo = new CFOAlignAction(m_pModel);
  pUndo->m_pReference = m_pReference;
  pUndo->AppendPairedInverse(*this, m_shapes, pUndo->m_shapes, TRUE);
  return pUndo;
}

CFOBaseAction* CFOAlignAction::GetRedoAction() const {
  auto* const pRedo = new CFOAlignAction(m_pModel);
  pRedo->m_pReference = m_pReference;
  pRedo->AppendPairedInverse(*this, m_shapes, pRedo->m_shapes, FALSE);
  return pRedo;
}

CString CFOAlignAction::GetDescription() const {
  if (m_nMode >= kTop && m_nMode <= kRight) {
    // The six align strings are taken as consecutive ids, counted from the top one.
    return LangLoadString(IDS_FO_ACTION_ALIGN_TOP + static_cast<UINT>(m_nMode - kTop));
  }
  return LangLoadString(IDS_FO_ACTION_UNKNOWN);
}

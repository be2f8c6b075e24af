/*
 * Runs a list of owned child actions as one step and builds inverse macros. AppendChild refuses
 * duplicates and the destructor deletes every child. AppendInverseChildren or AppendPairedInverse
 * fill a fresh macro with the children's undo or redo actions.
 */
#include "canvas/boards/CFOActionMacro.h"

#include "canvas/boards/CFOAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/FOGeometry.h"

IMPLEMENT_DYNAMIC(CFOBaseActionMacro, CFOBaseAction)
IMPLEMENT_DYNAMIC(CFOActionMacro, CFOBaseActionMacro)

CFOBaseActionMacro::CFOBaseActionMacro() : m_children(10) {}

CFOBaseActionMacro::~CFOBaseActionMacro() { DeleteChildren(); }

BOOL CFOBaseActionMacro::Execute() {
  if (m_children.IsEmpty()) return FALSE;
  for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
    static_cast<CFOBaseAction*>(m_children.GetNext(pos))->Execute();
  }
  return TRUE;
}

BOOL CFOBaseActionMacro::AppendChild(CFOBaseAction* pAction) {
  // Find scans the whole list, so a duplicate pointer costs a linear search but can never be
  // deleted twice.
  if (pAction == nullptr || m_children.Find(pAction) != nullptr) return FALSE;
  m_children.AddTail(pAction);
  return TRUE;
}

void CFOBaseActionMacro::DeleteChildren() {
  while (!m_children.IsEmpty()) delete static_cast<CFOBaseAction*>(m_children.RemoveHead());
}

void CFOBaseActionMacro::AppendInverseChildren(const CFOBaseActionMacro& source, BOOL bUndo) {
  if (bUndo) {
    // Undo walks the children from the last back, since undoing has to reverse the order they ran
    // in. AppendChild drops a NULL inverse.
    for (POSITION pos = source.m_children.GetTailPosition(); pos != nullptr;) {
      const auto* const pChild = static_cast<const CFOBaseAction*>(source.m_children.GetPrev(pos));
      if (pChild != nullptr) AppendChild(pChild->GetUndoAction());
    }
  } else {
    for (POSITION pos = source.m_children.GetHeadPosition(); pos != nullptr;) {
      const auto* const pChild = static_cast<const CFOBaseAction*>(source.m_children.GetNext(pos));
      if (pChild != nullptr) AppendChild(pChild->GetRedoAction());
    }
  }
}

CFOActionMacro::CFOActionMacro(CFODataModel* pModel) : m_pModel(pModel) {}

void CFOActionMacro::UnionUpdateRect(const CRect& rect) {
  const CRect connectors = m_pModel != nullptr ? m_pModel->GetShapesBoundRect() : CRect();
  m_rcUpdate = FOUnionRect(connectors, rect);
}

CFOBaseAction* CFOActionMacro::FindActionForShape(const CFODrawShape* pShape) const {
  // Searching from the tail makes the latest child for a shape win. Children that are not
  // CFOAction are passed over.
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    auto* const pChild = static_cast<CFOBaseAction*>(m_children.GetPrev(pos));
    const auto* const pAction = dynamic_cast<const CFOAction*>(pChild);
    if (pAction != nullptr && pAction->GetShape() == pShape) return pChild;
  }
  return nullptr;
}

void CFOActionMacro::AppendPairedInverse(const CFOActionMacro& source, const CFOCompList& sourceShapes,
                                         CFOCompList& shapes, BOOL bUndo) {
  POSITION childPos = bUndo ? source.m_children.GetTailPosition() : source.m_children.GetHeadPosition();
  POSITION shapePos = bUndo ? sourceShapes.GetTailPosition() : sourceShapes.GetHeadPosition();
  // Both lists advance on every step, so a NULL child still uses up its shape, and the walk stops
  // at the shorter list. For undo, children A B C with shapes s1 s2 s3 give C' B' A' beside s3 s2
  // s1.
  while (childPos != nullptr && shapePos != nullptr) {
    const auto* const pChild = static_cast<const CFOBaseAction*>(
        bUndo ? source.m_children.GetPrev(childPos) : source.m_children.GetNext(childPos));
    FOIUnknown* const pShape = bUndo ? sourceShapes.GetPrev(shapePos) : sourceShapes.GetNext(shapePos);
    if (pChild == nullptr) continue;
    // A shape is listed only when its child was appended, which keeps the two lists paired.
    if (AppendChild(bUndo ? pChild->GetUndoAction() : pChild->GetRedoAction()) && pShape != nullptr) {
      shapes.AddTail(pShape);
    }
  }
}

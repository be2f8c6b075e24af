/*
 * Moves one end of a connector and rewires it from one port to another. Execute first refuses a
 * connector that is no longer on the board. It then detaches the end from the old port and
 * attaches it to the new one. Next it adds the connector's current bounds to the update area and
 * lets the model move the point. The undo is a new action with the offsets negated and the two
 * ports swapped. The redo is a copy of this action.
 */
#include "canvas/boards/CFOSizePortAction.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOSizePortAction, CFOShapeAction)

CFOSizePortAction::CFOSizePortAction(CFODataModel* pModel, CFODrawShape* pLink, int nPointIndex, int dx, int dy)
    : CFOShapeAction(pModel, pLink), m_nAppliedIndex(nPointIndex), m_nPointIndex(nPointIndex), m_dx(dx), m_dy(dy) {}

BOOL CFOSizePortAction::Execute() {
  // A connector off the board is refused before its ports are touched, so a refusal changes nothing.
  if (!m_shape || m_pModel->GetShapes()->Find(m_shape.Get()) == nullptr) return FALSE;
  // The index that actually ran is recorded so that the undo targets the same point.
  m_nAppliedIndex = m_nPointIndex;
  auto* const pLink = dynamic_cast<CFOLinkShape*>(m_shape.Get());
  // Index 0 rewires the connector's from-port; every other index rewires its to-port.
  const bool start = m_nPointIndex == 0;
  if (m_pOldPort != nullptr) {
    m_pOldPort->RemoveLink(m_shape.Get());
    // A shape that is not a CFOLinkShape still leaves the port's link list, but it has no port
    // fields to clear.
    if (pLink != nullptr) start ? pLink->SetFromPort(nullptr) : pLink->SetToPort(nullptr);
  }
  if (m_pNewPort != nullptr) {
    m_pNewPort->AddLink(m_shape.Get());
    if (pLink != nullptr) start ? pLink->SetFromPort(m_pNewPort) : pLink->SetToPort(m_pNewPort);
  }
  // The bounds are taken before the move, so the area the end leaves is repainted.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return m_pModel->OffsetShapePoint(m_shape.Get(), m_nPointIndex, m_dx, m_dy);
}

CFOBaseAction* CFOSizePortAction::GetUndoAction() const {
  // Swapping the ports lets the undo detach from the new port and reattach to the old one.
  auto* const pUndo = new CFOSizePortAction(m_pModel, m_shape.Get(), m_nAppliedIndex, -m_dx, -m_dy);
  pUndo->m_pOldPort = m_pNewPort;
  pUndo->m_pNewPort = m_pOldPort;
  return pUndo;
}

CFOBaseAction* CFOSizePortAction::GetRedoAction() const {
  auto* const pRedo = new CFOSizePortAction(m_pModel, m_shape.Get(), m_nPointIndex, m_dx, m_dy);
  pRedo->m_pOldPort = m_pOldPort;
  pRedo->m_pNewPort = m_pNewPort;
  return pRedo;
}

CString CFOSizePortAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_PORT_SIZE); }

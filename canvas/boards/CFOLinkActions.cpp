/*
 * Actions that change which ports a connector is attached to. The break-link action detaches or
 * attaches one end of a connector to one port; its undo and redo come from MakeAction, which flips
 * or keeps the attach flag. The add and remove link actions read both ports from the connector
 * when built. They attach or detach both ends as they put the connector on the board or take it
 * off. Each is the other's inverse, built by MakeWithPorts with the same connector and ports.
 */
#include "canvas/boards/CFOLinkActions.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOBreakLinkAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOLinkShapeAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOAddLinkAction, CFOLinkShapeAction)
IMPLEMENT_DYNAMIC(CFORemoveLinkAction, CFOLinkShapeAction)

CFOBreakLinkAction::CFOBreakLinkAction(CFODataModel* pModel, CFODrawShape* pLink, BOOL bStart)
    : CFOShapeAction(pModel, pLink), m_bStart(bStart) {}

BOOL CFOBreakLinkAction::Execute() {
  // With no connector or no port there is no end to change.
  if (!m_shape || !m_port) return FALSE;
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  // NULL when detaching, so the single SetFromPort or SetToPort call below serves both directions.
  CFOPortShape* const pEnd = m_bAttach ? m_port.Get() : nullptr;
  if (m_bAttach) {
    // The Find check keeps the connector from being listed twice on the port when an attach runs
    // again.
    if (m_port->GetLinks().Find(m_shape.Get()) == nullptr) m_port->AddLink(m_shape.Get());
  } else {
    m_port->RemoveLink(m_shape.Get());
  }
  // A shape that is not a connector only has the port side updated.
  if (auto* const pLink = dynamic_cast<CFOLinkShape*>(m_shape.Get())) {
    if (m_bStart) {
      pLink->SetFromPort(pEnd);
    } else {
      pLink->SetToPort(pEnd);
    }
  }
  m_pModel->SetModifiedFlag(TRUE);
  return TRUE;
}

// A new action has m_bAttach FALSE, so it breaks the end; its undo passes TRUE and attaches it
// again, and the undo of that passes FALSE once more.
CFOBaseAction* CFOBreakLinkAction::MakeAction(BOOL bAttach) const {
  auto* const pAction = new CFOBreakLinkAction(m_pModel, m_shape.Get(), m_bStart);
  pAction->m_bAttach = bAttach;
  pAction->SetPort(m_port.Get());
  return pAction;
}

CString CFOBreakLinkAction::GetDescription() const {
  return m_bAttach ? LangGetText(u"ActionAttachLink", u"Attach Link") : LangGetText(u"ActionBreakLink", u"Break Link");
}

CFOLinkShapeAction::CFOLinkShapeAction(CFODataModel* pModel, CFODrawShape* pLink) : CFOShapeAction(pModel, pLink) {
  // The ports are read when the action is built; MakeWithPorts then overwrites them with the ports
  // of the action it copies.
  if (const auto* const pConnector = dynamic_cast<const CFOLinkShape*>(pLink)) {
    SetFromPort(pConnector->GetFromPort());
    SetToPort(pConnector->GetToPort());
  }
}

void CFOLinkShapeAction::AttachEnds() {
  auto* const pLink = dynamic_cast<CFOLinkShape*>(m_shape.Get());
  // Both port lists are updated before the connector's own ends, and each add is skipped when the
  // port already lists the connector.
  if (m_fromPort && m_fromPort->GetLinks().Find(m_shape.Get()) == nullptr) m_fromPort->AddLink(m_shape.Get());
  if (m_toPort && m_toPort->GetLinks().Find(m_shape.Get()) == nullptr) m_toPort->AddLink(m_shape.Get());
  if (pLink != nullptr) {
    pLink->SetFromPort(m_fromPort.Get());
    pLink->SetToPort(m_toPort.Get());
  }
}

void CFOLinkShapeAction::DetachEnds() {
  // After the ports drop the connector, both of its ends are cleared as well.
  if (m_fromPort) m_fromPort->RemoveLink(m_shape.Get());
  if (m_toPort) m_toPort->RemoveLink(m_shape.Get());
  if (auto* const pLink = dynamic_cast<CFOLinkShape*>(m_shape.Get())) {
    pLink->SetFromPort(nullptr);
    pLink->SetToPort(nullptr);
  }
}

CFOAddLinkAction::CFOAddLinkAction(CFODataModel* pModel, CFODrawShape* pLink) : CFOLinkShapeAction(pModel, pLink) {}

BOOL CFOAddLinkAction::Execute() {
  // Insertion comes first; when it fails the ends are left unattached and FALSE is returned.
  if (!m_shape || !m_pModel->InsertShape(m_shape.Get())) return FALSE;
  AttachEnds();
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return TRUE;
}

CFOBaseAction* CFOAddLinkAction::GetUndoAction() const { return MakeWithPorts<CFORemoveLinkAction>(); }

CFOBaseAction* CFOAddLinkAction::GetRedoAction() const { return MakeWithPorts<CFOAddLinkAction>(); }

CString CFOAddLinkAction::GetDescription() const { return LangGetText(u"ActionAddLink", u"Add Link"); }

CFORemoveLinkAction::CFORemoveLinkAction(CFODataModel* pModel, CFODrawShape* pLink)
    : CFOLinkShapeAction(pModel, pLink) {}

BOOL CFORemoveLinkAction::Execute() {
  // A connector that is not in the model's shape list cannot be removed.
  if (!m_shape || m_pModel->GetShapes()->Find(m_shape.Get()) == nullptr) return FALSE;
  // The bounds are taken while the connector is still on the board, so its old area gets
  // repainted.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  DetachEnds();
  return m_pModel->RemoveShape(m_shape.Get());
}

CFOBaseAction* CFORemoveLinkAction::GetUndoAction() const { return MakeWithPorts<CFOAddLinkAction>(); }

CFOBaseAction* CFORemoveLinkAction::GetRedoAction() const { return MakeWithPorts<CFORemoveLinkAction>(); }

CString CFORemoveLinkAction::GetDescription() const { return LangGetText(u"ActionRemoveLink", u"Remove Link"); }

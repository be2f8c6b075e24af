// Connector actions: detaching one end of a connector from its port (and attaching it again, the
// inverse), and putting a connector on the board or taking it off together with its attachments to its
// start and end ports. The ports are held with one reference each.
#pragma once

#include "canvas/boards/CFOShapeAction.h"
#include "canvas/shapes/CFOPortShape.h"

class CFOBreakLinkAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOBreakLinkAction)

 public:
  static constexpr int kActionType = 68;
  // The start flag picks the connector's end: TRUE its start, FALSE its end.
  CFOBreakLinkAction(CFODataModel* pModel, CFODrawShape* pLink, BOOL bStart);

  int GetActionType() const override { return kActionType; }
  // Detaches (or, for the inverse, attaches) that end and the port; FALSE without a port.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override { return MakeAction(!m_bAttach); }
  CFOBaseAction* GetRedoAction() const override { return MakeAction(m_bAttach); }
  CString GetDescription() const override;

  void SetPort(CFOPortShape* pPort) { m_port = FOPtr<CFOPortShape>(pPort); }
  CFOPortShape* GetPort() const { return m_port.Get(); }
  BOOL IsStart() const { return m_bStart; }
  BOOL IsAttach() const { return m_bAttach; }

 private:
  CFOBaseAction* MakeAction(BOOL bAttach) const;

  BOOL m_bStart;
  BOOL m_bAttach = FALSE;
  FOPtr<CFOPortShape> m_port;
};

// Shared by the add and the remove action: the connector and its two ports.
class CFOLinkShapeAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOLinkShapeAction)

 public:
  // The ports are taken from the connector as it is now.
  CFOLinkShapeAction(CFODataModel* pModel, CFODrawShape* pLink);

  void SetFromPort(CFOPortShape* pPort) { m_fromPort = FOPtr<CFOPortShape>(pPort); }
  CFOPortShape* GetFromPort() const { return m_fromPort.Get(); }
  void SetToPort(CFOPortShape* pPort) { m_toPort = FOPtr<CFOPortShape>(pPort); }
  CFOPortShape* GetToPort() const { return m_toPort.Get(); }

 protected:
  void AttachEnds();
  void DetachEnds();
  // A new action of the given kind with this action's connector and ports.
  template <class Action>
  CFOBaseAction* MakeWithPorts() const {
    auto* const pAction = new Action(m_pModel, m_shape.Get());
    pAction->SetFromPort(m_fromPort.Get());
    pAction->SetToPort(m_toPort.Get());
    return pAction;
  }

  FOPtr<CFOPortShape> m_fromPort;
  FOPtr<CFOPortShape> m_toPort;
};

class CFOAddLinkAction : public CFOLinkShapeAction {
  DECLARE_DYNAMIC(CFOAddLinkAction)

 public:
  static constexpr int kActionType = 69;
  CFOAddLinkAction(CFODataModel* pModel, CFODrawShape* pLink);

  int GetActionType() const override { return kActionType; }
  // Puts the connector on the board, then attaches its ends; FALSE when it could not be inserted.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};

class CFORemoveLinkAction : public CFOLinkShapeAction {
  DECLARE_DYNAMIC(CFORemoveLinkAction)

 public:
  static constexpr int kActionType = 70;
  CFORemoveLinkAction(CFODataModel* pModel, CFODrawShape* pLink);

  int GetActionType() const override { return kActionType; }
  // Detaches the ends, then takes the connector off the board; FALSE when it was not on the board.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};

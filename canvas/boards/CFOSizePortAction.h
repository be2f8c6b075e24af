// Moving one end of a connector and moving that end from one port to another; the inverse moves the
// point back and swaps the two ports.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOPortShape;

class CFOSizePortAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOSizePortAction)

 public:
  static constexpr int kActionType = 23;
  // Point index 0 is the connector's start, any other index an end point. Both ports start NULL.
  CFOSizePortAction(CFODataModel* pModel, CFODrawShape* pLink, int nPointIndex, int dx, int dy);

  int GetActionType() const override { return kActionType; }
  // Detaches the end from the old port, attaches it to the new one, then moves the point; FALSE when
  // the connector is not on the board.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Plain pointers: the ports must outlive the action.
  virtual void SetOldPort(CFOPortShape* pPort) { m_pOldPort = pPort; }
  virtual CFOPortShape* GetOldPort() const { return m_pOldPort; }
  virtual void SetNewPort(CFOPortShape* pPort) { m_pNewPort = pPort; }
  virtual CFOPortShape* GetNewPort() const { return m_pNewPort; }

 private:
  CFOPortShape* m_pOldPort = nullptr;
  CFOPortShape* m_pNewPort = nullptr;
  int m_nAppliedIndex;
  int m_nPointIndex;
  int m_dx;
  int m_dy;
};

// Moving a list of shapes by one offset. The board may shorten the offset to keep the shapes on its
// canvas; the action keeps the offset really applied, so its inverse moves back by exactly that.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOMoveCompsAction : public CFOShapeListAction {
  DECLARE_DYNAMIC(CFOMoveCompsAction)

 public:
  static constexpr int kActionType = 6;
  CFOMoveCompsAction(CFODataModel* pModel, const CFOCompList* pShapes, int dx, int dy);

  int GetActionType() const override { return kActionType; }
  // FALSE when nothing moves: an offset of (0, 0), also after the canvas shortened it, or a move the
  // canvas forbids.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Empties the list without releasing: the references pass to the caller.
  virtual void DetachAllShapes() { m_shapes.DetachAll(); }
  CSize GetOffset() const { return CSize(m_dx, m_dy); }

 private:
  int m_dx;
  int m_dy;
};

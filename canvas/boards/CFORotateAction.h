// Rotating shapes: one shape about a point (CFORotateExtendAction), and a macro rotating every shape of
// a list about its own centre (CFORotateAction).
#pragma once

#include "canvas/boards/CFOActionMacro.h"
#include "canvas/boards/CFOShapeAction.h"

class CFORotateExtendAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFORotateExtendAction)

 public:
  static constexpr int kActionType = 27;
  // The angle is in tenths of a degree; the centre starts at (0, 0).
  CFORotateExtendAction(CFODataModel* pModel, CFODrawShape* pShape, int nAngle);

  int GetActionType() const override { return kActionType; }
  // FALSE for the angle 0.
  BOOL Execute() override;
  // The negated angle about the same centre.
  CFOBaseAction* GetUndoAction() const override;
  // The same angle about the centre of the shape's bounding rectangle as it is now.
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  void SetCenter(double x, double y) {
    m_dCenterX = x;
    m_dCenterY = y;
  }
  double GetCenterX() const { return m_dCenterX; }
  double GetCenterY() const { return m_dCenterY; }
  int GetAngle() const { return m_nAngle; }
  // Centres the rotation on the shape's bounding rectangle (integer halves).
  void CenterOnShape();

 private:
  int m_nAngle;
  double m_dCenterX = 0.0;
  double m_dCenterY = 0.0;
};

class CFORotateAction : public CFOActionMacro {
  DECLARE_DYNAMIC(CFORotateAction)

 public:
  static constexpr int kActionType = 28;
  explicit CFORotateAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Always TRUE, also without shapes.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // A rotation child for every shape of the list that is not a connector, each about its own centre;
  // every shape joins the action's list.
  virtual void AddShapes(const CFOCompList* pShapes, int nAngle);
  CFOCompList* GetShapeList() { return &m_shapes; }

 private:
  CFOCompList m_shapes;
};

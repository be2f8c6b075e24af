// Moving one of a shape's five anchor handles by an offset; the inverse moves it back. The five classes
// differ only in the handle they move.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOMoveAnchorAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOMoveAnchorAction)

 public:
  static constexpr int kActionType = 63;
  CFOMoveAnchorAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy);

  int GetActionType() const override { return kActionType; }
  // FALSE when the shape is not on the board or has no such handle.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override { return MakeMove(-m_dx, -m_dy); }
  CFOBaseAction* GetRedoAction() const override { return MakeMove(m_dx, m_dy); }
  CString GetDescription() const override;

 protected:
  // A new action of this class on the same model and shape with the offset.
  virtual CFOBaseAction* MakeMove(int dx, int dy) const;
  // The model's offset of this class's handle.
  virtual BOOL OffsetAnchor();

  int m_dx;
  int m_dy;
};

#define ZURERER_DECLARE_ANCHOR_ACTION(class_name, type)                                       \
  class class_name : public CFOMoveAnchorAction {                                             \
    DECLARE_DYNAMIC(class_name)                                                               \
                                                                                              \
   public:                                                                                    \
    static constexpr int kActionType = type;                                                  \
    class_name(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)                    \
        : CFOMoveAnchorAction(pModel, pShape, dx, dy) {}                                      \
    int GetActionType() const override { return kActionType; }                                \
                                                                                              \
   protected:                                                                                 \
    CFOBaseAction* MakeMove(int dx, int dy) const override {                                  \
      return new class_name(m_pModel, m_shape.Get(), dx, dy);                                 \
    }                                                                                         \
    BOOL OffsetAnchor() override;                                                             \
  };

ZURERER_DECLARE_ANCHOR_ACTION(CFOMoveExtAnchorAction, 64)
ZURERER_DECLARE_ANCHOR_ACTION(CFOMoveThirdAnchorAction, 65)
ZURERER_DECLARE_ANCHOR_ACTION(CFOMoveFourAnchorAction, 66)
ZURERER_DECLARE_ANCHOR_ACTION(CFOMoveFiveAnchorAction, 67)

#undef ZURERER_DECLARE_ANCHOR_ACTION

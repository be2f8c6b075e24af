// Aligning shapes to a reference shape: one move child per shape, whose offset is worked out when the
// action runs. The inverse (mode 0) only replays its children's offsets.
#pragma once

#include "canvas/boards/CFOActionMacro.h"
#include "canvas/shapes/CFOCompList.h"

class CFOAlignAction : public CFOActionMacro {
  DECLARE_DYNAMIC(CFOAlignAction)

 public:
  static constexpr int kActionType = 8;
  enum Mode { kNone = 0, kTop = 1, kMiddle = 2, kBottom = 3, kLeft = 4, kCenter = 5, kRight = 6 };

  explicit CFOAlignAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Always TRUE, also without shapes.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Not referenced: the reference shape must outlive the action (it is normally one of the shapes).
  virtual void SetReferenceShape(CFODrawShape* pShape) { m_pReference = pShape; }
  // Ignored for NULL and for a shape already listed; otherwise the shape and a move child for it.
  virtual void AddShape(CFODrawShape* pShape);
  // A move child for every shape of the list, then every shape, without those checks.
  virtual void AddShapes(const CFOCompList* pShapes);
  CFODrawShape* GetReferenceShape() const { return m_pReference; }

  void SetAlignMode(int nMode) { m_nMode = nMode; }
  int GetAlignMode() const { return m_nMode; }
  CFOCompList* GetShapeList() { return &m_shapes; }

 private:
  int m_nMode = kNone;
  CFOCompList m_shapes;
  CFODrawShape* m_pReference = nullptr;
};

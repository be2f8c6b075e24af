// One property change of one or several shapes as one step: a value action per shape whose value really
// changes (children of composite shapes and groups first, then the shape itself).
#pragma once

#include "canvas/boards/CFOActionMacro.h"
#include "canvas/shapes/CFOCompList.h"
#include "framework/core/COleDateTime.h"

class CFOPropertyValue;

class CFOMultiShapePropAction : public CFOActionMacro {
  DECLARE_DYNAMIC(CFOMultiShapePropAction)

 public:
  static constexpr int kActionType = 55;
  explicit CFOMultiShapePropAction(CFODataModel* pModel);
  ~CFOMultiShapePropAction() override;

  int GetActionType() const override { return kActionType; }
  // Always TRUE, also without children.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Adds a value action for the shape (and, first, for the children of a composite shape or a group)
  // unless the shape already has that value; a type tag outside 0 to 7 adds nothing.
  virtual void CreateValueAction(CFODrawShape* pShape, const CFOPropertyValue& value, int nPropId);
  virtual void AddShapeBoolValue(CFODrawShape* pShape, BOOL bValue, int nPropId);
  virtual void AddShapeIntValue(CFODrawShape* pShape, int nValue, int nPropId);
  virtual void AddShapeLongValue(CFODrawShape* pShape, LONG nValue, int nPropId);
  virtual void AddShapeStringValue(CFODrawShape* pShape, const CString& strValue, int nPropId);
  virtual void AddShapeFloatValue(CFODrawShape* pShape, float fValue, int nPropId);
  virtual void AddShapeDoubleValue(CFODrawShape* pShape, double dValue, int nPropId);
  virtual void AddShapeDWordValue(CFODrawShape* pShape, DWORD dwValue, int nPropId);
  virtual void AddShapeDateTimeValue(CFODrawShape* pShape, const COleDateTime& dtValue, int nPropId);
  virtual void AddShapeColorValue(CFODrawShape* pShape, COLORREF crValue, int nPropId);
  virtual void AddShapesValue(const CFOCompList* pShapes, const CFOPropertyValue& value, int nPropId);
  virtual void AddShapesBoolValue(const CFOCompList* pShapes, BOOL bValue, int nPropId);
  virtual void AddShapesIntValue(const CFOCompList* pShapes, int nValue, int nPropId);
  virtual void AddShapesLongValue(const CFOCompList* pShapes, LONG nValue, int nPropId);
  virtual void AddShapesStringValue(const CFOCompList* pShapes, const CString& strValue, int nPropId);
  virtual void AddShapesFloatValue(const CFOCompList* pShapes, float fValue, int nPropId);
  virtual void AddShapesDoubleValue(const CFOCompList* pShapes, double dValue, int nPropId);
  virtual void AddShapesDWordValue(const CFOCompList* pShapes, DWORD dwValue, int nPropId);
  virtual void AddShapesDateTimeValue(const CFOCompList* pShapes, const COleDateTime& dtValue, int nPropId);
  virtual void AddShapesColorValue(const CFOCompList* pShapes, COLORREF crValue, int nPropId);

  // The shape of each value action, in the order of the children.
  CFOCompList* GetShapeList() { return &m_shapes; }

 private:
  CFOCompList m_shapes;
};

/*
 * Builds one undoable step that sets a property on many shapes. Each Add call wraps the value in a
 * CFOPropertyValue; CreateValueAction turns it into a typed shape action, appends that as a child
 * of the macro and appends the shape to m_shapes. The child actions and m_shapes therefore grow in
 * step, one shape per action in the same order, and AppendPairedInverse relies on that pairing
 * when it builds the undo and redo steps. Composite and group shapes pass the value to their
 * children first, and shapes already holding the value get no action.
 */
#include "canvas/boards/CFOMultiShapePropAction.h"

#include "canvas/boards/CFOAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOShapeValueActions.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMultiShapePropAction, CFOActionMacro)

namespace {

template <class Action, class Value>
CFOShapeAction* MultiPropMakeValueAction(CFODataModel* pModel, CFODrawShape* pShape, const Value& value,
                                         int nPropId) {
  // The caller takes over the new action; CreateValueAction hands it to AppendChild.
  auto* const pAction = new Action(pModel, pShape);
  pAction->SetNewValue(value);
  pAction->SetPropId(nPropId);
  return pAction;
}

CFOPropertyValue MultiPropRecord(int nType) {
  // Only the type is set; each caller fills the member that matches it.
  CFOPropertyValue value;
  value.m_nType = nType;
  return value;
}

}  // namespace

CFOMultiShapePropAction::CFOMultiShapePropAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}

// The shapes go first, then the children.
CFOMultiShapePropAction::~CFOMultiShapePropAction() {
  m_shapes.RemoveAll();
  DeleteChildren();
}

BOOL CFOMultiShapePropAction::Execute() {
  // An action with no shapes runs nothing and still reports TRUE.
  if (!m_shapes.IsEmpty()) {
    // The bounds of every affected shape are added to the update rectangle before the children
    // run, so they are taken before the children change the shapes.
    UnionUpdateRect(CFOAction::GetListBounds(m_shapes));
    CFOActionMacro::Execute();
  }
  // TRUE whatever the children return.
  return TRUE;
}

CFOBaseAction* CFOMultiShapePropAction::GetUndoAction() const {
  auto* const pUndo = new CFOMultiShapePropAction(m_pModel);
  // The inverse is a fresh macro on the same model; AppendPairedInverse fills its children and
  // shape list from this action's children and shapes, with TRUE asking for the undo form.
  pUndo->AppendPairedInverse(*this, m_shapes, pUndo->m_shapes, TRUE);
  return pUndo;
}

CFOBaseAction* CFOMultiShapePropAction::GetRedoAction() const {
  auto* const pRedo = new CFOMultiShapePropAction(m_pModel);
  // The same pairing with FALSE gives the redo form.
  pRedo->AppendPairedInverse(*this, m_shapes, pRedo->m_shapes, FALSE);
  return pRedo;
}

CString CFOMultiShapePropAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_SHAPE_PROP); }

void CFOMultiShapePropAction::CreateValueAction(CFODrawShape* pShape, const CFOPropertyValue& value, int nPropId) {
  // NULL is ignored, which also skips children that the cast below finds not to be CFODrawShape
  // objects.
  if (pShape == nullptr) return;
  const CFOCompList* pChildren = nullptr;
  // Only composite and group shapes have their children visited.
  if (const auto* const pComposite = dynamic_cast<const CFOCompositeShape*>(pShape)) {
    pChildren = &pComposite->GetChildren();
  } else if (const auto* const pGroup = dynamic_cast<const CFOGroupShape*>(pShape)) {
    pChildren = &pGroup->GetChildren();
  }
  // Children are handled first, depth first, so nested shapes get their actions before the shape
  // that holds them: for a group G with children a and b, the order is a, b, then G.
  if (pChildren != nullptr) {
    for (POSITION pos = pChildren->GetHeadPosition(); pos != nullptr;) {
      CreateValueAction(dynamic_cast<CFODrawShape*>(pChildren->GetNext(pos)), value, nPropId);
    }
  }
  CFOPropertyValue current;
  // A shape that already holds an equal value gets no action, so applying the same value twice
  // adds nothing the second time; when the current value cannot be read, an action is created
  // anyway.
  if (pShape->GetPropValue(current, nPropId) && value.IsEqual(current)) return;
  CFOShapeAction* pAction = nullptr;
  // The type tag picks both the typed action class and the member of the value it reads.
  switch (value.m_nType) {
    case CFOPropertyValue::TypeBool:
      pAction = MultiPropMakeValueAction<CFOShapeBoolAction>(m_pModel, pShape, value.m_bValue, nPropId);
      break;
    case CFOPropertyValue::TypeString:
      pAction = MultiPropMakeValueAction<CFOShapeStringAction>(m_pModel, pShape, value.m_strValue, nPropId);
      break;
    case CFOPropertyValue::TypeInt:
      pAction = MultiPropMakeValueAction<CFOShapeIntAction>(m_pModel, pShape, value.m_nValue, nPropId);
      break;
    case CFOPropertyValue::TypeFloat:
      pAction = MultiPropMakeValueAction<CFOShapeFloatAction>(m_pModel, pShape, value.m_fValue, nPropId);
      break;
    case CFOPropertyValue::TypeDouble:
      pAction = MultiPropMakeValueAction<CFOShapeDoubleAction>(m_pModel, pShape, value.m_dValue, nPropId);
      break;
    case CFOPropertyValue::TypeDword:
      pAction = MultiPropMakeValueAction<CFOShapeDWordAction>(m_pModel, pShape, value.m_dwValue, nPropId);
      break;
    case CFOPropertyValue::TypeDateTime:
      pAction = MultiPropMakeValueAction<CFOShapeDateTimeAction>(m_pModel, pShape, value.m_dtValue, nPropId);
      break;
    case CFOPropertyValue::TypeColor:
      pAction = MultiPropMakeValueAction<CFOShapeColorAction>(m_pModel, pShape, value.m_crValue, nPropId);
      break;
    // An unknown type adds neither an action nor a shape.
    default:
      return;
  }
  // The action and its shape are appended together so the two lists stay paired.
  AppendChild(pAction);
  m_shapes.AddTail(pShape);
}

void CFOMultiShapePropAction::AddShapeBoolValue(CFODrawShape* pShape, BOOL bValue, int nPropId) {
  // Each single-shape helper builds a typed value and lets CreateValueAction decide whether the
  // shape changes.
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeBool);
  value.m_bValue = bValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeIntValue(CFODrawShape* pShape, int nValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeInt);
  value.m_nValue = nValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeLongValue(CFODrawShape* pShape, LONG nValue, int nPropId) {
  // The LONG goes in as an int value, so it becomes an int-typed action.
  AddShapeIntValue(pShape, nValue, nPropId);
}

void CFOMultiShapePropAction::AddShapeStringValue(CFODrawShape* pShape, const CString& strValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeString);
  value.m_strValue = strValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeFloatValue(CFODrawShape* pShape, float fValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeFloat);
  value.m_fValue = fValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeDoubleValue(CFODrawShape* pShape, double dValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDouble);
  value.m_dValue = dValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeDWordValue(CFODrawShape* pShape, DWORD dwValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDword);
  value.m_dwValue = dwValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeDateTimeValue(CFODrawShape* pShape, const COleDateTime& dtValue,
                                                    int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDateTime);
  value.m_dtValue = dtValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapeColorValue(CFODrawShape* pShape, COLORREF crValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeColor);
  value.m_crValue = crValue;
  CreateValueAction(pShape, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesValue(const CFOCompList* pShapes, const CFOPropertyValue& value,
                                             int nPropId) {
  if (pShapes == nullptr) return;
  // Each entry goes through CreateValueAction, so composites and groups in the list are expanded
  // and unchanged shapes are skipped.
  for (POSITION pos = pShapes->GetHeadPosition(); pos != nullptr;) {
    CreateValueAction(dynamic_cast<CFODrawShape*>(pShapes->GetNext(pos)), value, nPropId);
  }
}

void CFOMultiShapePropAction::AddShapesBoolValue(const CFOCompList* pShapes, BOOL bValue, int nPropId) {
  // The list helpers build the value once and apply it to every shape in the list.
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeBool);
  value.m_bValue = bValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesIntValue(const CFOCompList* pShapes, int nValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeInt);
  value.m_nValue = nValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesLongValue(const CFOCompList* pShapes, LONG nValue, int nPropId) {
  // As with a single shape, the LONG goes through the int variant.
  AddShapesIntValue(pShapes, nValue, nPropId);
}

void CFOMultiShapePropAction::AddShapesStringValue(const CFOCompList* pShapes, const CString& strValue,
                                                   int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeString);
  value.m_strValue = strValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesFloatValue(const CFOCompList* pShapes, float fValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeFloat);
  value.m_fValue = fValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesDoubleValue(const CFOCompList* pShapes, double dValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDouble);
  value.m_dValue = dValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesDWordValue(const CFOCompList* pShapes, DWORD dwValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDword);
  value.m_dwValue = dwValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesDateTimeValue(const CFOCompList* pShapes, const COleDateTime& dtValue,
                                                     int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeDateTime);
  value.m_dtValue = dtValue;
  AddShapesValue(pShapes, value, nPropId);
}

void CFOMultiShapePropAction::AddShapesColorValue(const CFOCompList* pShapes, COLORREF crValue, int nPropId) {
  CFOPropertyValue value = MultiPropRecord(CFOPropertyValue::TypeColor);
  value.m_crValue = crValue;
  AddShapesValue(pShapes, value, nPropId);
}

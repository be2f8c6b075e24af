// The board's undoable changes: each builds an action and hands it to the board's own undo manager,
// which runs it, keeps it and tells the observers. An action the manager refuses is deleted here.
#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFODirectActionMacro.h"
#include "canvas/boards/CFOMultiModelPropAction.h"
#include "canvas/boards/CFOMultiShapePropAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"

// Gives the shape the next tab order and records the add as an undoable action; null is ignored.
// Example: with a maximum order of 7 the shape gets 8. The recorded maximum becomes 8 only when
// IsOnBoard already finds the shape; otherwise it stays 7. The modified flag is set whether or not
// Do accepts the action.
void CFODataModel::AddShape(CFODrawShape* shape) {
  if (shape == nullptr) return;
  const int order = GetMaxShapeOrder() + 1;
  FOShapeSetInt(shape, P_ID_TAB_ORDER, order);
  // Only a shape already on the board now holds the highest number.
  NoteMaxShapeOrder(IsOnBoard(shape) ? order : order - 1);
  CFOAddCompAction* action = new CFOAddCompAction(this, shape);
  if (!Do(action, TRUE)) delete action;
  SetModifiedFlag(TRUE);
}

// Removes every shape not marked P_ID_PROTECT_DELETE as one undo step: a macro holding a single
// remove action over the collected shapes. An empty board, or one whose shapes are all protected,
// returns before any action is built, so no empty undo step is recorded.
void CFODataModel::ClearAllShapes() {
  if (m_shapes.IsEmpty()) return;
  // Connectors would go first, one action each; this system's boards hold none.
  CFOCompList removable;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    // Entries for which FOAsDrawShape gives null are skipped, as are protected shapes.
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && !FOShapeBool(shape, P_ID_PROTECT_DELETE)) removable.AddTail(shape);
  }
  if (removable.IsEmpty()) return;
  CFODirectActionMacro* macro = new CFODirectActionMacro(this);
  macro->AddAction(new CFORemoveCompsAction(this, &removable));
  if (!Do(macro, TRUE)) delete macro;
}

CFOMultiModelPropAction* CFODataModel::CreateModelPropAction() { return new CFOMultiModelPropAction(this); }

// Wraps one board-level value in a new action and runs it. On success it returns the action, which
// the undo manager then keeps. When Do refuses it, the action is deleted and nullptr is returned.
// Only a success marks the board modified.
CFOMultiModelPropAction* CFODataModel::DoModelPropAction(const CFOPropertyValue& value, int propId) {
  CFOMultiModelPropAction* action = CreateModelPropAction();
  action->AddModelValue(value, propId);
  if (!Do(action, TRUE)) {
    delete action;
    return nullptr;
  }
  SetModifiedFlag(TRUE);
  return action;
}

CFOMultiShapePropAction* CFODataModel::CreateShapePropAction() { return new CFOMultiShapePropAction(this); }

// Builds one action holding a value action for each draw shape in the list, then runs it the same
// way as DoModelPropAction. A null list, or a list with no draw shapes, still produces an action
// with no values, and that action is handed to Do.
CFOMultiShapePropAction* CFODataModel::DoShapePropAction(const CFOCompList* list, const CFOPropertyValue& value,
                                                         int propId) {
  CFOMultiShapePropAction* action = CreateShapePropAction();
  if (list != nullptr) {
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
      if (CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos))) action->CreateValueAction(shape, value, propId);
  }
  if (!Do(action, TRUE)) {
    delete action;
    return nullptr;
  }
  SetModifiedFlag(TRUE);
  return action;
}

namespace {

// Builds a value carrying the given type tag and lets the setter fill the one field that goes with
// it. The lambdas capture their arguments by reference, which works because they run before
// UndoableValue returns.
template <class Setter>
CFOPropertyValue UndoableValue(int type, Setter set) {
  CFOPropertyValue value;
  value.m_nType = type;
  set(value);
  return value;
}

}  // namespace

// Each setter pairs a type tag with the field it fills and passes the value on to
// DoModelPropAction. Pointer arguments are read without a null check, so they must point to a
// value. The long variants take an int and share tag 2 and m_nValue with the int variants.
CFOMultiModelPropAction* CFODataModel::SetModelBoolValue(const BOOL* value, int propId) {
  return DoModelPropAction(UndoableValue(0, [&](CFOPropertyValue& v) { v.m_bValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelStringValue(const CString& value, int propId) {
  return DoModelPropAction(UndoableValue(1, [&](CFOPropertyValue& v) { v.m_strValue = value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelIntValue(const int* value, int propId) {
  return DoModelPropAction(UndoableValue(2, [&](CFOPropertyValue& v) { v.m_nValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelLongValue(const int* value, int propId) {
  return DoModelPropAction(UndoableValue(2, [&](CFOPropertyValue& v) { v.m_nValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelFloatValue(const float* value, int propId) {
  return DoModelPropAction(UndoableValue(3, [&](CFOPropertyValue& v) { v.m_fValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelDoubleValue(const double* value, int propId) {
  return DoModelPropAction(UndoableValue(4, [&](CFOPropertyValue& v) { v.m_dValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelDateTimeValue(const COleDateTime& value, int propId) {
  return DoModelPropAction(UndoableValue(6, [&](CFOPropertyValue& v) { v.m_dtValue = value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelColorValue(const COLORREF* value, int propId) {
  return DoModelPropAction(UndoableValue(7, [&](CFOPropertyValue& v) { v.m_crValue = *value; }), propId);
}
CFOMultiModelPropAction* CFODataModel::SetModelDWordValue(const DWORD* value, int propId) {
  return DoModelPropAction(UndoableValue(5, [&](CFOPropertyValue& v) { v.m_dwValue = *value; }), propId);
}

// Uses the same tag and field pairs as the board-level setters, applied to every draw shape of the
// list through DoShapePropAction, so the whole list changes in one undo step.
CFOMultiShapePropAction* CFODataModel::SetShapesBoolValue(const CFOCompList* list, const BOOL* value, int propId) {
  return DoShapePropAction(list, UndoableValue(0, [&](CFOPropertyValue& v) { v.m_bValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesStringValue(const CFOCompList* list, const CString& value,
                                                            int propId) {
  return DoShapePropAction(list, UndoableValue(1, [&](CFOPropertyValue& v) { v.m_strValue = value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesIntValue(const CFOCompList* list, const int* value, int propId) {
  return DoShapePropAction(list, UndoableValue(2, [&](CFOPropertyValue& v) { v.m_nValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesLongValue(const CFOCompList* list, const int* value, int propId) {
  return DoShapePropAction(list, UndoableValue(2, [&](CFOPropertyValue& v) { v.m_nValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesFloatValue(const CFOCompList* list, const float* value, int propId) {
  return DoShapePropAction(list, UndoableValue(3, [&](CFOPropertyValue& v) { v.m_fValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesDoubleValue(const CFOCompList* list, const double* value,
                                                            int propId) {
  return DoShapePropAction(list, UndoableValue(4, [&](CFOPropertyValue& v) { v.m_dValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesDateTimeValue(const CFOCompList* list, const COleDateTime& value,
                                                              int propId) {
  return DoShapePropAction(list, UndoableValue(6, [&](CFOPropertyValue& v) { v.m_dtValue = value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesColorValue(const CFOCompList* list, const COLORREF* value,
                                                           int propId) {
  return DoShapePropAction(list, UndoableValue(7, [&](CFOPropertyValue& v) { v.m_crValue = *value; }), propId);
}
CFOMultiShapePropAction* CFODataModel::SetShapesDWordValue(const CFOCompList* list, const DWORD* value, int propId) {
  return DoShapePropAction(list, UndoableValue(5, [&](CFOPropertyValue& v) { v.m_dwValue = *value; }), propId);
}

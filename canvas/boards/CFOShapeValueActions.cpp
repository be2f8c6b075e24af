/*
 * Defines eight shape value actions, one per value kind, from one macro, with action types 38 to
 * 45. Each action keeps a property id, a new value and the old value seen at its last run, and it
 * writes through the data model's shape property record. MakeSet creates a new action of the same
 * class for the same shape and property id, carrying a given value.
 */
#include "canvas/boards/CFOShapeValueActions.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "res/resource.h"
#include "support/Localisation.h"

// Running: read the shape's current record for the id, keep the slot's old value, put the new value and
// the class's tag in, and give the record back to the shape.
#define ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(class_name, value_type, slot, tag, type, description, initial) \
  IMPLEMENT_DYNAMIC(class_name, CFOShapeAction)                                                           \
  const int class_name::kActionType = type;                                                               \
  class_name::class_name(CFODataModel* pModel, CFODrawShape* pShape)                                     \
      : CFOShapeAction(pModel, pShape), m_newValue(initial), m_oldValue(m_newValue) {}                   \
  BOOL class_name::Execute() {                                                                            \
    if (!m_shape) return FALSE;                                                                           \
    CFOPropertyValue record = m_pModel->GetShapePropValue(m_shape.Get(), m_nPropId);                     \
    m_oldValue = record.slot;                                                                             \
    record.slot = m_newValue;                                                                             \
    record.m_nType = tag;                                                                                 \
    m_pModel->SetShapePropValue(m_shape.Get(), m_nPropId, record);                                       \
    return TRUE;                                                                                          \
  }                                                                                                       \
  CString class_name::GetDescription() const { return LangLoadString(description); }                     \
  CFOBaseAction* class_name::MakeSet(const value_type& value) const {                                     \
    auto* const pAction = new class_name(m_pModel, m_shape.Get());                                        \
    pAction->m_newValue = value;                                                                          \
    pAction->m_nPropId = m_nPropId;                                                                       \
    return pAction;                                                                                       \
  }

// Each action starts with the given initial value as both its new and old value, so an action run
// without a set value writes that value: -1 for the int action, the construction time for the
// date-time one. Execute overwrites only the class's slot of the record it read, so the record's
// other slots go back to the shape as they were read. It returns TRUE whenever a shape is held,
// whatever the model did. An action made by MakeSet keeps the initial value as its old value until
// it runs.
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeBoolAction, BOOL, m_bValue, CFOPropertyValue::TypeBool, 38,
                                     IDS_FO_ACTION_BOOL, TRUE)
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeStringAction, CString, m_strValue, CFOPropertyValue::TypeString, 40,
                                     IDS_FO_ACTION_STRING, CString())
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeIntAction, int, m_nValue, CFOPropertyValue::TypeInt, 39,
                                     IDS_FO_ACTION_INT, -1)
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeFloatAction, float, m_fValue, CFOPropertyValue::TypeFloat, 41,
                                     IDS_FO_ACTION_FLOAT, 0.0f)
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeDoubleAction, double, m_dValue, CFOPropertyValue::TypeDouble, 42,
                                     IDS_FO_ACTION_DOUBLE, 0.0)
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeDWordAction, DWORD, m_dwValue, CFOPropertyValue::TypeDword, 43,
                                     IDS_FO_ACTION_DWORD, 0u)
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeDateTimeAction, COleDateTime, m_dtValue,
                                     CFOPropertyValue::TypeDateTime, 44, IDS_FO_ACTION_DATETIME,
                                     COleDateTime::GetCurrentTime())
ZURERER_IMPLEMENT_SHAPE_VALUE_ACTION(CFOShapeColorAction, COLORREF, m_crValue, CFOPropertyValue::TypeColor, 45,
                                     IDS_FO_ACTION_COLOR, 0u)

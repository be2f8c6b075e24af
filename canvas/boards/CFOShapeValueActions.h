// Changing one property value of one shape, one class per kind of value. Running the action keeps the
// value it replaced, so the inverse (made afterwards) restores exactly that value.
#pragma once

#include "canvas/boards/CFOShapeAction.h"
#include "framework/core/COleDateTime.h"

// GetUndoAction and GetRedoAction differ only in which stored value they hand to MakeSet, so both
// inverses come from the same code path and return a new set action that the caller owns.
// m_nPropId stays -1 until SetPropId is called.
#define ZURERER_DECLARE_SHAPE_VALUE_ACTION(class_name, value_type)                 \
  class class_name : public CFOShapeAction {                                       \
    DECLARE_DYNAMIC(class_name)                                                    \
                                                                                   \
   public:                                                                         \
    static const int kActionType;                                                  \
    class_name(CFODataModel* pModel, CFODrawShape* pShape);                        \
                                                                                   \
    int GetActionType() const override { return kActionType; }                     \
    BOOL Execute() override;                                                       \
    CFOBaseAction* GetUndoAction() const override { return MakeSet(m_oldValue); }  \
    CFOBaseAction* GetRedoAction() const override { return MakeSet(m_newValue); }  \
    CString GetDescription() const override;                                       \
                                                                                   \
    void SetNewValue(const value_type& value) { m_newValue = value; }              \
    const value_type& GetNewValue() const { return m_newValue; }                   \
    const value_type& GetOldValue() const { return m_oldValue; }                   \
    void SetPropId(int nPropId) { m_nPropId = nPropId; }                           \
    int GetPropId() const { return m_nPropId; }                                    \
                                                                                   \
   private:                                                                        \
    CFOBaseAction* MakeSet(const value_type& value) const;                         \
                                                                                   \
    value_type m_newValue;                                                         \
    value_type m_oldValue;                                                         \
    int m_nPropId = -1;                                                            \
  };

// Each line below makes a separate class with its own kActionType and its own pair of stored
// values, one for each value kind. The macro is undefined afterwards so that it is not visible to
// other files.
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeBoolAction, BOOL)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeStringAction, CString)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeIntAction, int)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeFloatAction, float)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeDoubleAction, double)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeDWordAction, DWORD)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeDateTimeAction, COleDateTime)
ZURERER_DECLARE_SHAPE_VALUE_ACTION(CFOShapeColorAction, COLORREF)

#undef ZURERER_DECLARE_SHAPE_VALUE_ACTION

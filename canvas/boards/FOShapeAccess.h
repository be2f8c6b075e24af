// Typed reads and writes of a shape's property values for the board code.
#pragma once

#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "framework/core/CString.h"

// The field is preset to 0, so 0 is returned if GetPropValue leaves it unchanged.
inline int FOShapeInt(const CFODrawShape* shape, int propId) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = 0;
  shape->GetPropValue(value, propId);
  return value.m_nValue;
}

// The preset FALSE is what the caller sees if GetPropValue leaves the field unchanged.
inline BOOL FOShapeBool(const CFODrawShape* shape, int propId) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_bValue = FALSE;
  shape->GetPropValue(value, propId);
  return value.m_bValue;
}

inline void FOShapeSetInt(CFODrawShape* shape, int propId, int v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  // The type tag tells SetPropValue which member of the value holds the data.
  value.m_nType = CFOPropertyValue::TypeInt;
  value.m_nValue = v;
  shape->SetPropValue(propId, value);
}

inline void FOShapeSetBool(CFODrawShape* shape, int propId, BOOL v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nType = CFOPropertyValue::TypeBool;
  value.m_bValue = v;
  shape->SetPropValue(propId, value);
}

inline void FOShapeSetString(CFODrawShape* shape, int propId, const CString& v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nType = CFOPropertyValue::TypeString;
  value.m_strValue = v;
  shape->SetPropValue(propId, value);
}

// Returns NULL for an object that is not a CFODrawShape and for NULL itself.
inline CFODrawShape* FOAsDrawShape(FOIUnknown* object) { return dynamic_cast<CFODrawShape*>(object); }

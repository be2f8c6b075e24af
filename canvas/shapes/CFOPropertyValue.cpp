/*
 * Gives a default value its clock stamp, compares two values by one slot chosen by the tag, and
 * copies a whole value member by member.
 */
#include "canvas/shapes/CFOPropertyValue.h"

CFOPropertyValue::CFOPropertyValue() : m_dtValue(COleDateTime::GetCurrentTime()) {}

// The other value's tag is never read: for example, a TypeInt value compares only the two m_nValue
// slots, whatever the other value's tag says.
BOOL CFOPropertyValue::IsEqual(const CFOPropertyValue& other) const {
  switch (m_nType) {
    case TypeBool: return m_bValue == other.m_bValue;
    case TypeString: return m_strValue == other.m_strValue;
    case TypeInt: return m_nValue == other.m_nValue;
    case TypeFloat: return m_fValue == other.m_fValue;
    case TypeDouble: return m_dValue == other.m_dValue;
    case TypeDword: return m_dwValue == other.m_dwValue;
    case TypeDateTime: return m_dtValue == other.m_dtValue;
    case TypeColor: return m_crValue == other.m_crValue;
    default: return FALSE;
  }
}

void CFOPropertyValue::Copy(const CFOPropertyValue& other) { *this = other; }

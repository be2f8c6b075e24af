/*
 * Writes and reads the int, then the float, in a fixed order; Copy takes both.
 */
#include "canvas/shapes/CFOModelSettings.h"

#include "framework/core/CArchive.h"

void CFOModelSettings::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << m_nValue << m_fValue;
  else ar >> m_nValue >> m_fValue;
}

void CFOModelSettings::Copy(const CFOModelSettings& other) {
  m_nValue = other.m_nValue;
  m_fValue = other.m_fValue;
}

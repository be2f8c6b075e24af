/*
 * Implements a board's page properties: cloning, equality, access by property id through
 * CFOPropertyValue, and archive storage. SetPropValue and GetPropValue each route ids through one
 * switch. Serialize handles the base part before this class's fields, so a load must read in the
 * same order as the store.
 */
#include "canvas/boards/CFOPageProperties.h"

#include "canvas/shapes/CFOPropertyValue.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOPageProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 1)

CFOPageProperties::CFOPageProperties(int id) : CFOBaseProperties(id) {}

CFOBaseProperties* CFOPageProperties::Clone() const { return new CFOPageProperties(*this); }

BOOL CFOPageProperties::IsEqual(const CFOBaseProperties* other) const {
  // Objects with a different id are unequal before any cast is tried. The selected mark takes part
  // in the comparison, although Serialize does not store it.
  if (other == nullptr || other->GetObjectId() != GetObjectId()) return FALSE;
  const CFOPageProperties* that = dynamic_cast<const CFOPageProperties*>(other);
  return that != nullptr && m_nPageId == that->m_nPageId && m_bSelected == that->m_bSelected &&
         m_rcList.EqualRect(&that->m_rcList) && m_strCaption == that->m_strCaption &&
         m_crColor == that->m_crColor;
}

// Each case reads only its own slot of the value and never looks at the value's type tag. FALSE
// for an unknown id lets a property list try its next object.
BOOL CFOPageProperties::SetPropValue(const int& propId, const CFOPropertyValue& value) {
  switch (propId) {
    case P_ID_PAGE_ID: m_nPageId = value.m_nValue; return TRUE;
    case P_ID_PAGE_SELECTED: m_bSelected = value.m_bValue; return TRUE;
    case P_ID_PAGE_RECT: return TRUE;
    case P_ID_PAGE_CAPTION: m_strCaption = value.m_strValue; return TRUE;
    case P_ID_PAGE_COLOR: m_crColor = value.m_crValue; return TRUE;
    default: return FALSE;
  }
}

BOOL CFOPageProperties::GetPropValue(CFOPropertyValue& value, const int& propId) const {
  switch (propId) {
    case P_ID_PAGE_ID:
      value.m_nType = CFOPropertyValue::TypeInt;
      value.m_nValue = m_nPageId;
      return TRUE;
    case P_ID_PAGE_SELECTED:
      value.m_nType = CFOPropertyValue::TypeBool;
      value.m_bValue = m_bSelected;
      return TRUE;
    case P_ID_PAGE_RECT: return TRUE;
    case P_ID_PAGE_CAPTION:
      value.m_nType = CFOPropertyValue::TypeString;
      value.m_strValue = m_strCaption;
      return TRUE;
    case P_ID_PAGE_COLOR:
      value.m_nType = CFOPropertyValue::TypeColor;
      value.m_crValue = m_crColor;
      return TRUE;
    default: return FALSE;
  }
}

void CFOPageProperties::Serialize(CArchive& ar) {
  CFOBaseProperties::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(m_nPageId);
    // The rectangle goes out as the raw bytes of a RECT, so the stored form follows the platform's
    // RECT layout.
    ar.Write(static_cast<const RECT*>(&m_rcList), sizeof(RECT));
    ar << m_strCaption << static_cast<DWORD>(m_crColor);
  } else {
    // Every field is read into a local first, and the members are set only after the last read, so
    // a load stopped by an exception partway leaves the object as it was.
    LONG pageId = 0;
    ar >> pageId;
    RECT rect{};
    ar.EnsureRemaining(sizeof(RECT));
    ar.Read(&rect, sizeof(RECT));
    CString caption;
    ar >> caption;
    DWORD color = 0;
    ar >> color;
    m_nPageId = pageId;
    m_rcList = rect;
    m_strCaption = caption;
    m_crColor = color;
  }
}

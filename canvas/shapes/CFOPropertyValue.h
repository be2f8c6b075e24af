// One typed property value: the currency of every property get, set and property action. Only the
// slot named by the type tag carries the value; the other slots keep whatever they held.
#pragma once

#include "framework/core/COleDateTime.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

class CFOPropertyValue {
 public:
  enum Type { TypeBool = 0, TypeString = 1, TypeInt = 2, TypeFloat = 3, TypeDouble = 4, TypeDword = 5,
              TypeDateTime = 6, TypeColor = 7 };

  // Tag 0 with TRUE, an empty string, numbers 0 and the current local date-time.
  CFOPropertyValue();
  // The same without the date-time stamp (left zero): for the program's own typed reads and writes,
  // which never look at it and must not pay for a clock reading.
  enum Unstamped { kUnstamped };
  explicit CFOPropertyValue(Unstamped) {}
  CFOPropertyValue(const CFOPropertyValue& other) = default;
  CFOPropertyValue& operator=(const CFOPropertyValue& other) = default;
  virtual ~CFOPropertyValue() = default;

  // Compares only the slot this value's tag names; a tag outside 0-7 is never equal.
  virtual BOOL IsEqual(const CFOPropertyValue& other) const;
  virtual void Copy(const CFOPropertyValue& other);

  BOOL m_bValue = TRUE;
  CString m_strValue;
  int m_nValue = 0;
  float m_fValue = 0.0f;
  double m_dValue = 0.0;
  DWORD m_dwValue = 0;
  COleDateTime m_dtValue;
  COLORREF m_crValue = 0;
  int m_nType = TypeBool;
};

// The two-value settings record every board stores first in its archive.
#pragma once

#include "platform/base/WinTypes.h"

class CArchive;

class CFOModelSettings {
 public:
  CFOModelSettings() = default;
  virtual ~CFOModelSettings() = default;
  CFOModelSettings(const CFOModelSettings&) = default;
  CFOModelSettings& operator=(const CFOModelSettings&) = default;

  // The int as a 32-bit value, then the float's 32-bit pattern (0.02 is 0x3CA3D70A).
  virtual void Serialize(CArchive& ar);
  virtual void Copy(const CFOModelSettings& other);

  int m_nValue = 7;
  float m_fValue = 0.02f;
};

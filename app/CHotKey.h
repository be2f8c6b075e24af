// One hot key of the options: a virtual-key code with the Ctrl, Shift and Alt state it needs, and
// whether it is switched on. The control centre matches key presses against the eight of the
// options; the hot-key page edits them.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CHotKey : public CObject {
  DECLARE_SERIAL(CHotKey)

 public:
  // Enabled, Ctrl and Shift held, no Alt, F11.
  CHotKey();
  CHotKey(const CHotKey& other);

  void vSetDefault();
  void vSet(BOOL bCtrl, BOOL bShift, BOOL bAlt, BOOL bEnabled, int nKey);
  CHotKey& operator=(const CHotKey& other);
  // The key and the three modifiers; the enabled flag is not compared.
  BOOL operator==(const CHotKey& other) const;
  // Digits and letters (0x30-0x5A) and F1-F12 (0x70-0x7B).
  BOOL bIsValidKey() const;
  // "Ctrl+Shift+H", "Alt+F5", "Shift" for a key that cannot be shown.
  CString GetText() const;
  // Five DWORDs: enabled, Alt, Ctrl, Shift, key.
  void Serialize(CArchive& ar) override;

  BOOL m_bEnabled;
  BOOL m_bCtrl;
  BOOL m_bShift;
  BOOL m_bAlt;
  int m_nKey;
};

/*
 * One key combination kept as three modifier flags, an enabled flag and a virtual-key code, with a
 * default, copying, comparison, a readable label and a five-DWORD archive record.
 */
#include "app/CHotKey.h"

#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CHotKey, CObject, 1)

namespace {
constexpr int kDefaultKey = 122;  // F11
}

CHotKey::CHotKey() { vSetDefault(); }

CHotKey::CHotKey(const CHotKey& other)
    : CObject(),
      m_bEnabled(other.m_bEnabled),
      m_bCtrl(other.m_bCtrl),
      m_bShift(other.m_bShift),
      m_bAlt(other.m_bAlt),
      m_nKey(other.m_nKey) {}

void CHotKey::vSetDefault() { vSet(TRUE, TRUE, FALSE, TRUE, kDefaultKey); }

void CHotKey::vSet(BOOL bCtrl, BOOL bShift, BOOL bAlt, BOOL bEnabled, int nKey) {
  m_bCtrl = bCtrl;
  m_bShift = bShift;
  m_bAlt = bAlt;
  m_bEnabled = bEnabled;
  m_nKey = nKey;
}

CHotKey& CHotKey::operator=(const CHotKey& other) {
  // Self-assignment is skipped; all five fields, the enabled flag included, are copied.
  if (this != &other) vSet(other.m_bCtrl, other.m_bShift, other.m_bAlt, other.m_bEnabled, other.m_nKey);
  return *this;
}

BOOL CHotKey::operator==(const CHotKey& other) const {
  return m_bAlt == other.m_bAlt && m_bCtrl == other.m_bCtrl && m_bShift == other.m_bShift && m_nKey == other.m_nKey;
}

BOOL CHotKey::bIsValidKey() const { return (m_nKey >= 0x30 && m_nKey <= 0x5A) || (m_nKey >= 0x70 && m_nKey <= 0x7B); }

CString CHotKey::GetText() const {
  CString text;
  if (m_bCtrl) text = u"Ctrl";
  if (m_bShift) text += text.IsEmpty() ? u"Shift" : u"+Shift";
  if (m_bAlt) text += text.IsEmpty() ? u"Alt" : u"+Alt";
  // Digits and capital letters are their own characters, so 0x48 gives "H".
  if (m_nKey >= 0x30 && m_nKey <= 0x5A) {
    if (!text.IsEmpty()) text += u"+";
    text += CString(static_cast<char16_t>(m_nKey), 1);
  } else if (m_nKey >= 0x70 && m_nKey <= 0x7B) {
    if (!text.IsEmpty()) text += u"+";
    CString f;
    // 0x70 gives F1 and 0x7B gives F12; the default 122 with Ctrl and Shift reads
    // "Ctrl+Shift+F11".
    f.Format(u"F%d", m_nKey - 0x6F);
    text += f;
  }
  return text;
}

void CHotKey::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_bEnabled) << static_cast<DWORD>(m_bAlt) << static_cast<DWORD>(m_bCtrl)
       << static_cast<DWORD>(m_bShift) << static_cast<DWORD>(m_nKey);
    return;
  }
  // 20 bytes are the five four-byte DWORDs of one record, read in the order they are written.
  ar.EnsureRemaining(20);
  ar >> m_bEnabled >> m_bAlt >> m_bCtrl >> m_bShift >> m_nKey;
}

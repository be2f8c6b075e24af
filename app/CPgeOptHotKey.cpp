/*
 * Edits eight hot keys through pairs of controls. m_boxes maps each key box's control id to its
 * action number. OnInitDialog fills the boxes and working copies from the options,
 * PreTranslateMessage captures combinations typed into a box, and OnCheckClicked follows the check
 * boxes. Each of them marks the action in m_anChanged. OnApply copies back only marked actions,
 * and only when the options already hold an entry for the action and the working key is valid.
 */
#include "app/CPgeOptHotKey.h"

#include "app/CAppContext.h"
#include "app/OptionPageTitle.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDataExchange.h"
#include "platform/services/HtmlHelp.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNCREATE(CPgeOptHotKey, CPropertyPage)

BEGIN_MESSAGE_MAP(CPgeOptHotKey, CPropertyPage)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_HOTKEY_SWITCH_CHECK, IDC_HOTKEY_MUSIC_CHECK, OnCheckClicked)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kHotKeyHelpContext = 4011;

// The options' hot key of an action, or NULL when the map has none.
CHotKey* StoredHotKey(int action) {
  CObject* entry = nullptr;
  // Every caller skips an action that is missing from the options' map, so the page never adds a
  // hot key, only changes existing ones.
  if (!GetAppContext()->m_option.m_hotKeys.Lookup(static_cast<WORD>(action), entry)) return nullptr;
  return static_cast<CHotKey*>(entry);
}

}  // namespace

CPgeOptHotKey::CPgeOptHotKey()
    : CPropertyPage(IDD_OPT_HOTKEY),
      m_anEnabled{},
      m_anChanged{},
      m_boxes{{IDC_HOTKEY_SWITCH, 0},    {IDC_HOTKEY_DESKTOP, 1}, {IDC_HOTKEY_FULLZOOM, 6},
              {IDC_HOTKEY_ZOOM, 7},      {IDC_HOTKEY_SPOTLIGHT, 4}, {IDC_HOTKEY_POINTER, 2},
              {IDC_HOTKEY_CURTAIN, 5},   {IDC_HOTKEY_MUSIC, 3}} {
  zurerer::SetOptionPageTitle(*this, IDD_OPT_HOTKEY, m_strTitle);
}

// Each check box has the id of its key box minus one.
void CPgeOptHotKey::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  for (const auto& [box, action] : m_boxes) DDX_Check(pDX, static_cast<int>(box) - 1, m_anEnabled[action]);
}

BOOL CPgeOptHotKey::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_OPT_HOTKEY));
  for (const auto& [box, action] : m_boxes) {
    CHotKey* stored = StoredHotKey(action);
    if (!stored) continue;
    SetDlgItemText(static_cast<int>(box), stored->GetText());
    m_anEnabled[action] = stored->m_bEnabled ? TRUE : FALSE;
    // A working copy: edits change m_keys and leave the stored object alone until OnApply.
    m_keys[action] = *stored;
  }
  UpdateData(FALSE);
  vEnableBoxes();
  return TRUE;
}

void CPgeOptHotKey::vEnableBoxes() {
  for (const auto& [box, action] : m_boxes) {
    if (CWnd* edit = GetDlgItem(static_cast<int>(box))) edit->EnableWindow(m_anEnabled[action] ? TRUE : FALSE);
  }
}

void CPgeOptHotKey::OnCheckClicked(UINT nId) {
  // A check box's id plus one is its key box's id. An id whose successor is not a key box in the
  // map is ignored.
  auto it = m_boxes.find(nId + 1);
  if (it == m_boxes.end()) return;
  UpdateData(TRUE);
  vEnableBoxes();
  m_anChanged[it->second] = 1;
  SetModified(TRUE);
}

BOOL CPgeOptHotKey::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    for (const auto& [box, action] : m_boxes) {
      CWnd* edit = GetDlgItem(static_cast<int>(box));
      // Only a key-down aimed at one of the key boxes is captured; any other message goes through
      // the page as usual.
      if (!edit || edit->m_hWnd != pMsg->hwnd) continue;
      CHotKey pressed;
      // GetKeyState is negative while a key is held, so each modifier is read as it stands at the
      // moment of the key press.
      pressed.m_bCtrl = GetKeyState(VK_CONTROL) < 0 ? TRUE : FALSE;
      pressed.m_bShift = GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
      pressed.m_bAlt = GetKeyState(VK_MENU) < 0 ? TRUE : FALSE;
      pressed.m_nKey = static_cast<int>(pMsg->wParam);
      // When bIsValidKey rejects a combination, the box and the working copy stay as they were.
      // The message is still swallowed and the page is still marked modified, but the action is
      // not marked changed.
      if (pressed.bIsValidKey()) {
        pressed.m_bEnabled = TRUE;
        m_keys[action] = pressed;
        m_anChanged[action] = 1;
        SetDlgItemText(static_cast<int>(box), pressed.GetText());
      }
      SetModified(TRUE);
      return TRUE;
    }
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CPgeOptHotKey::OnApply() {
  UpdateData(TRUE);
  for (const auto& [box, action] : m_boxes) {
    if (!m_anChanged[action]) continue;
    // The check box decides the enabled state. So unchecking an action whose key was never retyped
    // keeps the old key and only switches it off.
    m_keys[action].m_bEnabled = m_anEnabled[action] ? TRUE : FALSE;
    CHotKey* stored = StoredHotKey(action);
    if (stored && m_keys[action].bIsValidKey()) *stored = m_keys[action];
  }
  return CPropertyPage::OnApply();
}

BOOL CPgeOptHotKey::OnHelpInfo(HELPINFO*) {
  HtmlHelpW(m_hWnd, GetAppContext()->m_strHelpFile, HH_HELP_CONTEXT, kHotKeyHelpContext);
  return TRUE;
}

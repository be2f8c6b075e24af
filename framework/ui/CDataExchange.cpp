/*
 * Moves values between a dialog's member variables and its controls, in the direction
 * m_bSaveAndValidate picks, and checks them. Each DDX_ function first calls PrepareCtrl or
 * PrepareEditCtrl, which records the control so that Fail can put the focus on it before it throws
 * the user exception that stops the exchange. Integer fields go through DataReadInteger, which
 * trims the text, leaves the variable alone when the field is empty and shows a message box on
 * text that does not parse. The DDV_ checks take no control id, so a failing check focuses
 * whichever control was prepared last; each one must follow the DDX_ call for its own control.
 */
#include "framework/ui/CDataExchange.h"

#include "framework/core/CException.h"
#include "framework/ui/AfxStrings.h"
#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/DialogNavigation.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  // Throwing here means no DDX_ function ever goes on with a null control handle.
  if (!control) AfxThrowNotSupportedException();  // a map naming a control the dialog lacks is a bug
  m_hWndLastControl = control;
  // Cleared on every prepare, so the flag only describes the control prepared most recently;
  // PrepareEditCtrl sets it again afterwards.
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  // While loading the controls there is no user input to correct, so Fail throws without moving
  // the focus.
  if (!m_bSaveAndValidate) AfxThrowUserException();
  // The handle is null if Fail runs before any control was prepared; then the exchange is only
  // stopped.
  if (m_hWndLastControl) zurerer::ui::FocusDlgItem(m_hWndLastControl);
  AfxThrowUserException();
}

namespace {

CString DataWindowText(HWND h) {
  CString text;
  CWnd(h).GetWindowText(text);
  return text;
}

void DataReadInteger(CDataExchange* pDX, int nIDC, BOOL bSigned, long long* value, bool* present) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  CString text = DataWindowText(control);
  // Trimming lets " 42 " parse and makes a field of blanks count as empty, so the variable keeps
  // its old value.
  text.Trim();
  *present = !text.IsEmpty();
  if (!*present) return;
  if (!zurerer::ui::ParseDialogInteger(text, bSigned, value)) {
    AfxMessageBox(AFX_IDP_PARSE_INT, MB_ICONEXCLAMATION);
    // Fail does not return, so the caller never reads a value that did not parse.
    pDX->Fail();
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = DataWindowText(control);
  else
    ::SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    bool present = false;
    DataReadInteger(pDX, nIDC, TRUE, &parsed, &present);
    // Written only when the field had text, so an empty field keeps the member's previous value.
    if (present) value = static_cast<int>(parsed);
  } else {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    CString text;
    text.Format(u"%d", value);
    ::SetWindowTextW(control, text);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    bool present = false;
    DataReadInteger(pDX, nIDC, FALSE, &parsed, &present);
    if (present) value = static_cast<UINT>(parsed);
  } else {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    CString text;
    text.Format(u"%u", value);
    ::SetWindowTextW(control, text);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  // BM_GETCHECK gives the button's check state, which for a three-state box can also be the
  // indeterminate value, not just 0 or 1.
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  // Preset so that a group with nothing checked reports -1.
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // Walks the sibling windows in order, starting at nIDC and stopping before the next window that
  // has WS_GROUP.
  for (HWND h = control; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h != control && (::GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
    // Windows that are not radio buttons are skipped before the index grows. For a group of radio,
    // static, radio, a check on the last window gives 1, not 2.
    if (!(::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      // If several buttons are checked, the last one wins.
      if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // A control that is already bound returns at once, so repeated UpdateData calls do not subclass
  // it twice and do not change the last prepared control.
  if (rControl.m_hWnd) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(control)) AfxThrowNotSupportedException();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  // Checks run only when saving; when loading, and for text within the limit, this returns without
  // a message.
  if (!pDX->m_bSaveAndValidate || value.GetLength() <= nChars) return;
  CString count;
  count.Format(u"%d", nChars);
  // The limit, formatted as text, fills the placeholder of the string resource; the id is also
  // passed as the help context.
  AfxMessageBox(AfxFormatString1(AFX_IDP_PARSE_STRING_SIZE, count), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
  pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  // Both ends of the range are inclusive. For 1..10, a value of 10 passes and 11 fails.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  lo.Format(u"%d", minVal);
  hi.Format(u"%d", maxVal);
  AfxMessageBox(AfxFormatString2(AFX_IDP_PARSE_INT_RANGE, lo, hi), MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
  pDX->Fail();
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  lo.Format(u"%u", minVal);
  hi.Format(u"%u", maxVal);
  AfxMessageBox(AfxFormatString2(AFX_IDP_PARSE_INT_RANGE, lo, hi), MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
  pDX->Fail();
}

// The keyboard interface of dialogs: Tab and arrow navigation among the controls (honouring what
// each control asks for with WM_GETDLGCODE), Enter for the default button, Esc for Cancel; and the
// number parsing dialog fields share.
#pragma once

#include "framework/core/CString.h"
#include "platform/window/WinUser.h"

namespace zurerer::ui {

// Handles a message aimed at the dialog or one of its controls: navigation keys are acted on, the
// rest is translated and dispatched. false when the message is not for this dialog.
BOOL DialogMessage(HWND hDlg, MSG* pMsg);
// The next (or previous) visible, enabled control with WS_TABSTOP after hCtl, wrapping around;
// controls inside child dialogs marked WS_EX_CONTROLPARENT take part. NULL when there is none.
HWND NextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled control of hCtl's group (WS_GROUP starts a group).
HWND NextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Moves the focus to a control as the dialog does, selecting an edit field's whole text.
void FocusDlgItem(HWND hCtl);
// A whole decimal number with an optional sign (only when bSigned) within the 32-bit range of the
// signedness; surrounding blanks are allowed.
bool ParseDialogInteger(const CString& text, BOOL bSigned, long long* value);

}  // namespace zurerer::ui

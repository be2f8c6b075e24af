/*
 * Keeps a toolbar button's command, image, text and state; by default a click is left to the
 * toolbar to send the command.
 */
#include "kit/CBCGPToolbarButton.h"

#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CBCGPToolbarButton, CObject, 1)

CBCGPToolbarButton::CBCGPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText ? CString(lpszText) : CString()) {}

BOOL CBCGPToolbarButton::OnClick(CBCGPToolBar*) { return FALSE; }

/*
 * Implements the link button. The constructor sets the base button to a borderless, transparent
 * look with no focus frame and the hand cursor. Drawing swaps in the underlined font and the link
 * colour. A reflected click builds the target and opens it through the shell only when its scheme
 * passes IsOpenableURL.
 */
#include "kit/CBCGPURLLinkButton.h"

#include "framework/ui/CDC.h"
#include "kit/BCGPGlobalData.h"
#include "platform/base/WideString.h"
#include "platform/services/Shell.h"

IMPLEMENT_DYNCREATE(CBCGPURLLinkButton, CBCGPButton)

BEGIN_MESSAGE_MAP(CBCGPURLLinkButton, CBCGPButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnLinkClicked)
END_MESSAGE_MAP()

CBCGPURLLinkButton::CBCGPURLLinkButton() {
  m_nFlatStyle = BUTTONSTYLE_NOBORDERS;
  m_bTransparent = TRUE;
  m_bDrawFocus = FALSE;
  m_bHandCursor = TRUE;
}

void CBCGPURLLinkButton::SetURL(LPCWSTR lpszURL) { m_strURL = lpszURL ? CString(lpszURL) : CString(); }

void CBCGPURLLinkButton::SetURLPrefix(LPCWSTR lpszPrefix) {
  m_strPrefix = lpszPrefix ? CString(lpszPrefix) : CString();
}

CString CBCGPURLLinkButton::GetTarget() const {
  CString url = m_strURL;
  // Without a URL, the button's own text is used. The prefix is joined to it with no separator.
  if (url.IsEmpty() && m_hWnd) GetWindowText(url);
  return m_strPrefix + url;
}

BOOL CBCGPURLLinkButton::IsOpenableURL(const CString& target) {
  for (const char16_t* scheme : {u"http://", u"https://", u"mailto:"}) {
    int n = static_cast<int>(_tcslen(scheme));
    if (target.GetLength() > n && target.Left(n).CompareNoCase(scheme) == 0) return TRUE;
  }
  return FALSE;
}

CSize CBCGPURLLinkButton::SizeToContent(BOOL, BOOL) {
  CString text;
  GetWindowText(text);
  CDC dc;
  dc.Attach(::GetDC(m_hWnd));
  // The text is measured in the underlined font the drawing uses, so the window is sized to the
  // drawn text.
  CFont* old = dc.SelectObject(&GetGlobalData().fontUnderline);
  CSize size = dc.GetTextExtent(text);
  dc.SelectObject(old);
  ::ReleaseDC(m_hWnd, dc.Detach());
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

void CBCGPURLLinkButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState) {
  CFont* old = pDC->SelectObject(&GetGlobalData().fontUnderline);
  pDC->SetBkMode(TRANSPARENT);
  // Disabled links take the grayed text colour; all others take the hot text colour.
  pDC->SetTextColor((uiState & ODS_DISABLED) ? GetGlobalData().clrGrayedText : GetGlobalData().clrHotText);
  CRect r = rect;
  CString text = strText;
  pDC->DrawText(text, &r, uiDTFlags);
  pDC->SelectObject(old);
}

BOOL CBCGPURLLinkButton::OnLinkClicked() {
  CString target = GetTarget();
  if (IsOpenableURL(target)) ::ShellExecuteW(nullptr, u"open", target, nullptr, nullptr, SW_SHOWNORMAL);
  return FALSE;  // the parent hears of the click as well
}

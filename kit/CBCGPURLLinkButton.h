// A link: a frameless kit button showing its text underlined in the link colour with the hand
// cursor; a click opens its address (the prefix, then the URL, or the button's text without a
// URL) through the desktop's opener. Only http:, https: and mailto: addresses are opened; any
// other (a file, a program, another scheme) is left alone.
#pragma once

#include "kit/CBCGPButton.h"

class CBCGPURLLinkButton : public CBCGPButton {
  DECLARE_DYNCREATE(CBCGPURLLinkButton)

 public:
  CBCGPURLLinkButton();

  void SetURL(LPCWSTR lpszURL);
  void SetURLPrefix(LPCWSTR lpszPrefix);
  // The address a click opens, and whether it may be opened.
  CString GetTarget() const;
  static BOOL IsOpenableURL(const CString& target);

  CSize SizeToContent(BOOL bVCenter = FALSE, BOOL bHCenter = FALSE) override;

 protected:
  void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState) override;
  BOOL OnLinkClicked();

  CString m_strURL;
  CString m_strPrefix;

  DECLARE_MESSAGE_MAP()
};

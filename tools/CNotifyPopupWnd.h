// The program's desktop notice: the kit's notice whose link opens the new version's page. The
// page comes from the update information when it is an absolute http or https address without
// control characters; any other value (a path, another scheme, nothing) gives the product page.
#pragma once

#include "kit/CBCGPPopupWindow.h"

class CNotifyPopupWnd : public CBCGPPopupWindow {
  DECLARE_DYNAMIC(CNotifyPopupWnd)

 public:
  // Opens the new version's page with the system's opener and closes the notice.
  BOOL OnClickLinkButton(UINT uiCmdID) override;

  // The address the link opens for the update information's page value.
  static CString LinkTarget(const CString& strNewVerFile);
  // An absolute http or https address with a host and no control characters.
  static BOOL IsWebAddress(const CString& strAddress);
  // The product page: the About box's web address when it is an http or https one, else the
  // built-in page.
  static CString ProductPage();

  // What the notice shows.
  const CBCGPPopupWndParams& Params() const { return m_params; }
};

// The About box: the program's version line, a line of its own, and two links, to the program's web
// page and to its service mailbox. A link opens only a web or mail address; any other target that a
// setting or a language file names is replaced by the built-in one.
#pragma once

#include "framework/ui/CDialog.h"
#include "kit/CBCGPURLLinkButton.h"

class CAboutZurerer : public CDialog {
 public:
  explicit CAboutZurerer(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  // "Zurerer V1.5.25" from a ProductVersion of "1, 5, 25, 0": the first three parts, or as many
  // as there are.
  static CString GetVersionLine(const CString& productVersion);
  // The candidate when it is an http:, https: or mailto: address, else the built-in target.
  static CString SafeLinkTarget(const CString& candidate, LPCWSTR builtIn);
  // The web page's address: the "ProductUrl" setting of HKLM\SOFTWARE\Zurerer, else the built-in one.
  static CString GetWebAddress();

  CBCGPURLLinkButton m_btnWeb;
  CBCGPURLLinkButton m_btnMail;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

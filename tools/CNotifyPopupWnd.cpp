/*
 * Picks the address the notice's link opens and opens it: the update information's value when
 * IsWebAddress accepts it, otherwise ProductPage, which in turn falls back to the built-in page.
 */
#include "tools/CNotifyPopupWnd.h"

#include <string>

#include "app/CAboutZurerer.h"
#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "support/CUpdateChecker.h"

IMPLEMENT_DYNAMIC(CNotifyPopupWnd, CBCGPPopupWindow)

namespace {

constexpr char16_t kBuiltInProductPage[] = u"https://zurerer.example/";

}  // namespace

BOOL CNotifyPopupWnd::IsWebAddress(const CString& strAddress) {
  int start = -1;
  for (const char16_t* scheme : {u"http://", u"https://"}) {
    const int n = static_cast<int>(std::char_traits<char16_t>::length(scheme));
    if (strAddress.GetLength() > n && strAddress.Left(n).CompareNoCase(scheme) == 0) start = n;
  }
  if (start < 0 || strAddress[start] == u'/') return FALSE;
  for (int i = 0; i < strAddress.GetLength(); ++i)
    if (strAddress[i] < 0x20 || strAddress[i] == 0x7F) return FALSE;
  return TRUE;
}

CString CNotifyPopupWnd::ProductPage() {
  const CString page = CAboutZurerer::GetWebAddress();
  return IsWebAddress(page) ? page : CString(kBuiltInProductPage);
}

CString CNotifyPopupWnd::LinkTarget(const CString& strNewVerFile) {
  return IsWebAddress(strNewVerFile) ? strNewVerFile : ProductPage();
}

BOOL CNotifyPopupWnd::OnClickLinkButton(UINT) {
  const CString target = LinkTarget(theUpdateChecker().m_strNewVerFile);
  ShellExecuteW(nullptr, u"open", target, nullptr, nullptr, SW_SHOWNORMAL);
  PostMessage(WM_CLOSE);
  return TRUE;
}

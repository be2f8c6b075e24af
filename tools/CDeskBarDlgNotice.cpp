// The desk bar's desktop notices.
#include "framework/ui/CWinApp.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "tools/CDeskBarDlg.h"
#include "tools/CNotifyPopupWnd.h"

namespace {

// Maps the notice kind to a shared system icon loaded with no module handle. Kinds 0 and 1 both
// give the information icon, and any other unknown kind gives no icon, so the notice then shows
// text only.
HICON NoticeIcon(int nIconKind) {
  switch (nIconKind) {
    case 0:
    case 1: return LoadIconW(nullptr, IDI_INFORMATION);
    case 2: return LoadIconW(nullptr, IDI_WARNING);
    case 3: return LoadIconW(nullptr, IDI_ERROR);
    default: return nullptr;
  }
}

}  // namespace

void CDeskBarDlg::ShowPopupMsg(const CString& strTitle, const CString& strText, BOOL bAutoClose, int nSeconds,
                               int nIconKind, const CString& strLink) {
  auto* popup = new CNotifyPopupWnd;
  popup->SetAnimationType(CBCGPPopupWindow::SLIDE);
  popup->SetAnimationSpeed(49);
  popup->SetTransparency(200);
  popup->SetSmallCaption(FALSE);
  // Seconds become milliseconds, so 5 gives 5000. A time of 0 keeps the notice open until it is
  // closed, which is what bAutoClose FALSE asks for.
  popup->SetAutoCloseTime(bAutoClose ? nSeconds * 1000 : 0);
  CBCGPPopupWndParams params;
  params.m_hIcon = NoticeIcon(nIconKind);
  params.m_strText = strText;
  params.m_strURL = strLink;
  params.m_nURLCmdID = 101;
  if (!popup->Create(this, params, nullptr, CPoint(-1, -1))) {
    delete popup;  // no window was made, so nothing deletes it
    return;
  }
  // The small caption icon is the document icon, sized to the system's small-icon metrics. The
  // icon and the title are set only after Create succeeds, once the popup has a window to receive
  // them.
  const HANDLE icon = LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT), IMAGE_ICON,
                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0);
  popup->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  popup->SetWindowText(strTitle);
}

/*
 * Gives each panel tip a label when the tip shows and an icon when the kit draws it, looking up
 * both through LookOf by the same tool id. OnShowTip records that id, because the later OnDrawIcon
 * call gets no id of its own and must find the icon from it.
 */
#include "app/CPanelToolTipCtrl.h"

#include "framework/ui/AfxMsgMap.h"
#include "kit/CBCGPToolBarImages.h"
#include "kit/KitBitmapPixels.h"
#include "platform/window/WinUser.h"
#include "support/Localisation.h"

BEGIN_MESSAGE_MAP(CPanelToolTipCtrl, CBCGPToolTipCtrl)
  ON_NOTIFY_REFLECT(TTN_SHOW, OnShowTip)
END_MESSAGE_MAP()

namespace {

struct Entry {
  UINT id;
  bool window;  // the id is the control id of the tool's window
  LPCWSTR key;
  LPCWSTR text;
  UINT icon;
};

constexpr Entry kTools[] = {
    {116, false, u"48", u"Drawing", 232},  {509, false, u"47", u"Timer", 230},
    {510, false, u"49", u"Board", 229},    {511, false, u"50", u"Tasks", 225},
    {512, false, u"51", u"Music", 274},    {1182, true, u"45", u"Show Menu", 139},
    {1196, true, u"32", u"Switch between show or hide", 210}, {1212, true, u"62", u"introduce to audience", 274},
};

}  // namespace

CPanelToolTipCtrl::ToolLook CPanelToolTipCtrl::LookOf(UINT_PTR toolId) {
  HWND window = reinterpret_cast<HWND>(toolId);
  // A tool id that is no window gets control id 0, so only the entries matched by plain number can
  // match it.
  const int controlId = ::IsWindow(window) ? ::GetDlgCtrlID(window) : 0;
  for (const Entry& entry : kTools) {
    const bool match = entry.window ? controlId == static_cast<int>(entry.id) : toolId == entry.id;
    if (match) return ToolLook{LangGetText(entry.key, entry.text), entry.icon};
  }
  // An unknown tool gets an empty label and icon 0, and OnDrawIcon takes icon 0 to mean no icon.
  return ToolLook{};
}

void CPanelToolTipCtrl::OnShowTip(NMHDR* pNMHDR, LRESULT* pResult) {
  m_nLastToolId = pNMHDR->idFrom;
  SetLabel(LookOf(pNMHDR->idFrom).label);
  OnShow(pNMHDR, pResult);
}

BOOL CPanelToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage) {
  const UINT icon = LookOf(m_nLastToolId).icon;
  if (icon == 0) return FALSE;
  zurerer::kit::ArgbImage picture;
  // The resource's own size becomes the image size, so the whole picture loads as image 0. When
  // the resource gives no picture, nothing is drawn and the kit is told FALSE.
  if (!zurerer::kit::ResourceArgb(icon, &picture)) return FALSE;
  CBCGPToolBarImages images;
  images.SetImageSize(CSize(picture.width, picture.height));
  if (!images.Load(icon)) return FALSE;
  return images.Draw(pDC, rectImage.left, rectImage.top, 0);
}

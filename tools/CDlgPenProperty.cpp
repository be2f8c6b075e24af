/*
 * Runs the pen panel. The message map sends the swatch click, the palette's messages, the style
 * choice, the slider release and the width edits to handlers. Each handler writes its value into
 * the app options and then asks the active drawing view to take it up. OnInitDialog fills the
 * controls from the options and sets m_bInitDone last, so width edits made while the fields are
 * filled are not taken as user changes. At most one colour popup is held in m_pColorPopup; the
 * destructor and each new swatch click destroy and delete the previous one. The controls are
 * recentred on init and on every resize.
 */
#include "tools/CDlgPenProperty.h"

#include "app/CAppContext.h"
#include "app/CZurererView.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "canvas/view/CFOMoreColorsDlg.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDataExchange.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/Trackbar.h"
#include "platform/window/controls/UpDown.h"
#include "res/resource.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"

BEGIN_MESSAGE_MAP(CDlgPenProperty, CBCGPDialog)
  ON_BN_CLICKED(IDC_PEN_COLOR, OnColorButton)
  ON_MESSAGE(WM_FO_SELECTCOLOROK, OnColorChosen)
  ON_MESSAGE(WM_FO_SELECTMORECOLOR, OnMoreColors)
  ON_MESSAGE(WM_FO_SELECTCOLORCANCEL, OnColorCancelled)
  ON_MESSAGE(WM_FO_SELECTLINETYPEOK, OnLineStyleChosen)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_PEN_OPACITY, OnOpacityReleased)
  ON_EN_CHANGE(IDC_PEN_WIDTH, OnWidthChange)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The width field's arrows step from 1 to 100 pixels.
constexpr int kWidestPen = 100;

// The drawing view, or NULL while there is none.
CZurererView* ActiveView() { return dynamic_cast<CZurererView*>(FOGetActiveView()); }

// With no active drawing view the options still change; the view reads them when it next updates.
void UpdateViewPen() {
  if (CZurererView* view = ActiveView()) view->vUpdatePen();
}

}  // namespace

// Width and style are read before the window exists, so the first UpdateData(FALSE) shows them.
CDlgPenProperty::CDlgPenProperty()
    : CBCGPDialog(IDD_PEN_PANEL), m_nWidth(AppOptions().m_nPenWidth), m_nLineStyle(AppOptions().m_nPenStyle) {}

// The popup's window may already be gone, so it is destroyed only if it still exists; the object
// is deleted either way.
CDlgPenProperty::~CDlgPenProperty() {
  if (m_pColorPopup != nullptr) {
    if (::IsWindow(m_pColorPopup->GetSafeHwnd())) m_pColorPopup->DestroyWindow();
    delete m_pColorPopup;
  }
}

void CDlgPenProperty::DoDataExchange(CDataExchange* pDX) {
  CBCGPDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PEN_OPACITY, m_sldOpacity);
  DDX_Control(pDX, IDC_PEN_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_PEN_MORE, m_btnMore);
  // UpdateData(TRUE) returns FALSE when this field does not hold a number, and both callers then
  // leave the options alone.
  DDX_Text(pDX, IDC_PEN_WIDTH, m_nWidth);
  DDX_Control(pDX, IDC_PEN_LINE_STYLE, m_btnLineStyle);
  DDX_DropButton(pDX, IDC_PEN_LINE_STYLE, m_nLineStyle);
}

BOOL CDlgPenProperty::OnInitDialog() {
  CBCGPDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_PEN_PANEL));
  // The slider runs over 0 to 100 with ticks at 0, 25, 50, 75 and 100.
  m_sldOpacity.SetRange(0, 100);
  m_sldOpacity.SetTicFreq(25);
  m_sldOpacity.SetPos(AppOptions().m_nOpacity);
  // UDM_SETRANGE32 takes the minimum in wParam and the maximum in lParam.
  SendDlgItemMessage(IDC_PEN_WIDTH_SPIN, UDM_SETRANGE32, 1, kWidestPen);
  m_nWidth = AppOptions().m_nPenWidth;
  // Pushing the fields makes the edit send EN_CHANGE, which OnWidthChange ignores because
  // m_bInitDone is still FALSE here.
  UpdateData(FALSE);
  // More colours is reached through the palette's WM_FO_SELECTMORECOLOR message, not through this
  // button.
  m_btnMore.ShowWindow(SW_HIDE);
  vAdjustLayout();
  EnableVisualManagerStyle();
  m_bInitDone = TRUE;
  return TRUE;
}

void CDlgPenProperty::SaveData() {
  // A panel without a window has nothing to read, and invalid width text leaves the option as it
  // was.
  if (m_hWnd == nullptr || !UpdateData(TRUE)) return;
  AppOptions().m_nPenWidth = m_nWidth;
}

void CDlgPenProperty::vShowLineStyle(int nTool) {
  switch (nTool) {
    case 3: case 4: case 5: case 8: case 9: case 13:
      // The button has no window before DoDataExchange has bound it.
      if (m_btnLineStyle.m_hWnd != nullptr) m_btnLineStyle.ShowWindow(SW_SHOW);
      break;
    default: break;
  }
}

void CDlgPenProperty::vAdjustLayout() {
  zurerer::RunGuarded(u"CDlgControl", u"vAdjustLayout", [&] {
    // OnSize can arrive before OnInitDialog has bound the controls.
    if (m_btnColor.m_hWnd == nullptr) return;
    CWnd* label = GetDlgItem(IDC_PEN_OPACITY_LABEL);
    if (label == nullptr) return;
    const auto placeOf = [this](CWnd& control) {
      CRect r;
      control.GetWindowRect(&r);
      ScreenToClient(&r);
      return r;
    };
    const CRect labelRect = placeOf(*label);
    const CRect sliderRect = placeOf(m_sldOpacity);
    CRect client;
    GetClientRect(&client);
    // The row is the label, the slider and a 10-pixel gap; for example 60 + 200 + 10 = 270.
    const int row = labelRect.Width() + sliderRect.Width() + 10;
    if (row >= client.Width()) return;
    // With a 400-pixel client, (400 - 270) / 2 = 65; a label at left 10 gives dx = 55. The next
    // call gives dx = 0 because the label is already at 65, so repeated calls do not drift.
    const int dx = (client.Width() - row) / 2 - labelRect.left;
    for (UINT id : {IDC_PEN_OPACITY_LABEL, IDC_PEN_OPACITY, IDC_PEN_COLOR, IDC_PEN_MORE, IDC_PEN_LINE_STYLE,
                    IDC_PEN_SIZE_LABEL, IDC_PEN_WIDTH, IDC_PEN_WIDTH_SPIN}) {
      CWnd* control = GetDlgItem(id);
      if (control == nullptr) continue;
      const CRect r = placeOf(*control);
      // Only x changes; size and z order stay.
      control->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  });
}

BOOL CDlgPenProperty::PreTranslateMessage(MSG* pMsg) {
  // Returning TRUE keeps Esc and Enter away from the dialog manager; OnOK and OnCancel are empty
  // as well.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return TRUE;
  return CBCGPDialog::PreTranslateMessage(pMsg);
}

void CDlgPenProperty::OnColorButton() {
  CRect button;
  m_btnColor.GetWindowRect(&button);
  button.OffsetRect(0, 1);
  if (m_pColorPopup != nullptr) {
    if (::IsWindow(m_pColorPopup->GetSafeHwnd())) m_pColorPopup->DestroyWindow();
    delete m_pColorPopup;
  }
  m_pColorPopup = new CFOColorPopupWnd;
  // OnColorChosen ignores any lParam other than IDC_PEN_COLOR.
  m_pColorPopup->SetRequesterId(IDC_PEN_COLOR);
  m_pColorPopup->Create(1, button, this, AppOptions().m_crPen, 200, 150, 0);
}

LRESULT CDlgPenProperty::OnColorChosen(WPARAM wParam, LPARAM lParam) {
  if (lParam != IDC_PEN_COLOR) return 0;
  AppOptions().m_crPen = static_cast<COLORREF>(wParam);
  // The panel and the swatch are repainted so that the swatch shows the new options colour.
  Invalidate();
  m_btnColor.Invalidate();
  UpdateViewPen();
  return 0;
}

LRESULT CDlgPenProperty::OnMoreColors(WPARAM wParam, LPARAM lParam) {
  CFOMoreColorsDlg more(this);
  more.m_color = static_cast<COLORREF>(wParam);
  // Cancel changes nothing; OK goes through OnColorChosen with the same lParam, so the requester
  // check still applies.
  if (more.DoModal() == IDOK) OnColorChosen(more.m_color, lParam);
  return 0;
}

LRESULT CDlgPenProperty::OnColorCancelled(WPARAM, LPARAM) { return 0; }

LRESULT CDlgPenProperty::OnLineStyleChosen(WPARAM wParam, LPARAM) {
  AppOptions().m_nPenStyle = static_cast<int>(wParam);
  UpdateViewPen();
  return 0;
}

// The value is taken only on NM_RELEASEDCAPTURE, so dragging does not update the view at every
// step; the view refreshes its alpha, not its pen.
void CDlgPenProperty::OnOpacityReleased(NMHDR*, LRESULT* pResult) {
  AppOptions().m_nOpacity = m_sldOpacity.GetPos();
  if (CZurererView* view = ActiveView()) view->vUpdateAlpha();
  *pResult = 0;
}

void CDlgPenProperty::OnWidthChange() {
  // EN_CHANGE is ignored until OnInitDialog has finished.
  if (!m_bInitDone) return;
  if (!UpdateData(TRUE)) return;
  AppOptions().m_nPenWidth = m_nWidth;
  UpdateViewPen();
}

void CDlgPenProperty::OnSize(UINT nType, int cx, int cy) {
  CBCGPDialog::OnSize(nType, cx, cy);
  // Keeps the controls centred at every new width.
  vAdjustLayout();
}

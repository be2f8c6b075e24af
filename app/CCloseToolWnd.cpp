/*
 * Implements the close-tool popup and its two commands. Create places a borderless popup with
 * WS_EX_TRANSPARENT 10 pixels from the right edge and 5 from the top of the primary screen. The
 * popup is 48 pixels high and 48 wide for each button. Create makes the close button and, when
 * m_bTwoButtons is set, the return button beside it. Both handlers first find the active drawing
 * view, its document's board manager and the shown board's id through FindShownBoard. They do
 * nothing without a view, and then branch on whether the shown board is the desktop layer.
 */
#include "app/CCloseToolWnd.h"

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CWinApp.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/CControlCenter.h"

BEGIN_MESSAGE_MAP(CCloseToolWnd, CBCGPWnd)
  ON_COMMAND(IDC_CLOSE_TOOL, OnCloseTool)
  ON_COMMAND(IDC_RETURN_TO, OnReturnTo)
END_MESSAGE_MAP()

namespace {

// The active drawing view with its board manager and shown board's id.
struct ShownBoard {
  CZurererView* view = nullptr;
  CExtDataManager* manager = nullptr;
  int id = 0;
};

ShownBoard FindShownBoard() {
  // The manager stays null and the id stays 0 when the view has no document or the board lacks
  // page properties.
  ShownBoard shown;
  shown.view = dynamic_cast<CZurererView*>(FOGetActiveView());
  if (shown.view == nullptr) return shown;
  if (auto* doc = static_cast<CZurererDoc*>(shown.view->GetDocument())) shown.manager = doc->m_pDataManager;
  if (CFODataModel* board = shown.view->GetCurrentModel()) {
    // Only a multi-page board with page properties has an id; any other leaves the id at 0.
    if (auto* multi = dynamic_cast<CFOMultiPageModel*>(board); multi != nullptr && multi->GetPageProperties() != nullptr) {
      shown.id = multi->GetPageProperties()->GetPageId();
    }
  }
  return shown;
}

// The desktop layer becomes current, and so shown; the board that was shown keeps its shapes.
void ShowDesktopLayer(const ShownBoard& shown) {
  if (shown.manager != nullptr) shown.manager->SetCurrentPageById(CZurererView::kDesktopLayerId);
  ControlCenter().m_nPane = CZurererView::kDesktopLayerId;
}

}  // namespace

CCloseToolWnd::CCloseToolWnd()
    : m_strCloseTip(LangGetText(u"36", u"Close the Tool")), m_strReturnTip(LangGetText(u"36", u"Close the Tool")) {}

BOOL CCloseToolWnd::Create() {
  if (m_hWnd != nullptr) return TRUE;
  const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS);
  // Example: with two buttons on a 1920-pixel screen, the window is 96 wide and its left edge is
  // at 1920 - 96 - 10 = 1814.
  const int width = m_bTwoButtons ? 96 : 48;
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  CWnd* owner = AfxGetMainWnd();
  if (!CreateEx(WS_EX_TRANSPARENT, windowClass, u"", WS_POPUP, screen - width - 10, 5, width, 48,
                owner != nullptr ? owner->m_hWnd : nullptr, nullptr)) {
    return FALSE;
  }
  struct ButtonPlace {
    CNoBorderButton* button;
    UINT id;
    int left;
    UINT image;
    const CString* tip;
  };
  const ButtonPlace places[] = {{&m_btnClose, IDC_CLOSE_TOOL, 0, m_nCloseImage, &m_strCloseTip},
                                {&m_btnReturn, IDC_RETURN_TO, 48, m_nReturnImage, &m_strReturnTip}};
  for (const ButtonPlace& place : places) {
    // The table runs left to right, so the break skips only the return button.
    if (place.id == IDC_RETURN_TO && !m_bTwoButtons) break;
    CNoBorderButton& button = *place.button;
    button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(place.left, 0, place.left + 48, 48), this, place.id);
    button.m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
    button.m_bTransparent = TRUE;
    button.SetBitmapsById(place.image, 0, 0);
    button.SetToolTipText(*place.tip);
    button.UseHandCursor();
    button.SizeToContent();
  }
  return TRUE;
}

void CCloseToolWnd::OnCloseTool() {
  const ShownBoard shown = FindShownBoard();
  if (shown.view == nullptr) return;
  if (shown.id == CZurererView::kDesktopLayerId) {
    ControlCenter().bDraw(12);
  } else {
    ShowDesktopLayer(shown);
  }
  // Whichever branch ran, the view is then switched to its hidden state.
  shown.view->bSwitchState(CZurererView::kHidden);
}

void CCloseToolWnd::OnReturnTo() {
  const ShownBoard shown = FindShownBoard();
  if (shown.view == nullptr) return;
  if (shown.id == CZurererView::kDesktopLayerId) {
    // When the desktop layer is already shown, returning ends the tool through ControlCenter and
    // hides no window here.
    ControlCenter().bEndTool();
    return;
  }
  ShowDesktopLayer(shown);
  // From a board, the desktop layer becomes current, and then the main frame and this popup are
  // hidden.
  if (CWnd* frame = AfxGetMainWnd()) frame->ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
}

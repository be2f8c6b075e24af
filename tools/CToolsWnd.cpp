/*
 * Builds the tools pane from three toolbars, three popup pickers and the pen panel, lays them out
 * under the tip box and three gradient caption bands, and routes button commands to the control
 * centre. Button clicks arrive through OnTool, OnPointer, OnZoom and OnLight; the update handlers
 * read the control centre's state back to set each button's check mark. The picker popups report
 * back through OnPickerChosen, which stores the choice in the options before it starts the tool,
 * because the tool reads it from there. The y offsets in vAdjustLayout and OnPaint are computed
 * from the same toolbar heights, so each band sits directly above its bar.
 */
#include "tools/CToolsWnd.h"

#include "app/CAppContext.h"
#include "app/CZurererView.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPMemDC.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/base/Files.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"
#include "tools/CControlCenter.h"
#include "tools/PaneLook.h"

IMPLEMENT_DYNCREATE(CToolsWnd, CBCGPWnd)

BEGIN_MESSAGE_MAP(CToolsWnd, CBCGPWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(ID_TOOL_SPOTLIGHT, ID_DRAW_MOVE, OnTool)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SPOTLIGHT, ID_DRAW_MOVE, OnUpdateTool)
  ON_COMMAND(ID_TOOL_POINTER, OnPointer)
  ON_UPDATE_COMMAND_UI(ID_TOOL_POINTER, OnUpdatePointer)
  ON_COMMAND(ID_TOOL_ZOOM, OnZoom)
  ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM, OnUpdateZoom)
  ON_COMMAND(ID_TOOL_LIGHTS_OFF, OnLight)
  ON_MESSAGE(WM_IMAGEPICKER_CHOSEN, OnPickerChosen)
  ON_MESSAGE(WM_IMAGEPICKER_CANCELLED, OnPickerIgnored)
  ON_MESSAGE(WM_USER + 1152, OnPickerIgnored)
END_MESSAGE_MAP()

namespace {

// Tool numbers handed to bDraw after a choice in the arrow picker and the picture picker, on the
// same scale as OnTool's offset from ID_TOOL_SPOTLIGHT.
constexpr int kLineTool = 3;
constexpr int kPictureTool = 7;
// The toolbars' window style: a child shown at once, with bar style bits the kit reads.
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | 0x2814;
// The two ends of the gradient in each caption band drawn by OnPaint.
constexpr COLORREF kBandStart = 0xFFC04E;
constexpr COLORREF kBandEnd = 0xFEEDD3;

// An uncreated bar counts as 0 high, so layout and painting can run before bCreateParts has made
// the bars.
int ToolBarHeight(CExtToolBar& bar) { return bar.m_hWnd ? bar.CalcFixedLayout(FALSE, TRUE).cy : 0; }

BOOL FileExists(const std::u16string& path) {
  // An empty path is rejected before any file system call; otherwise the path only has to have
  // readable attributes, so a folder also passes.
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A picker of the folder's bitmaps in 48 x 48 cells, hidden until opened.
void CreateFolderPicker(CImagePickerPopupWnd& picker, const CString& folder, int id, CWnd* owner) {
  // The grid is filled from the folder first, so that the popup can be created exactly as large as
  // the grid's rectangle; vOpenPicker moves it later.
  CImagePickerCtrl* grid = picker.GetControl();
  grid->bInit(48, 48, folder, TRUE);
  const CRect size = grid->GetControlRect();
  picker.Create(0, id, CRect(0, 0, size.Width(), size.Height()), owner, 0);
}

}  // namespace

int CToolsWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CBCGPWnd::OnCreate(lpCreateStruct) == -1) return -1;
  bCreateParts();
  return 0;
}

BOOL CToolsWnd::bCreateParts() {
  // The colour depth decides whether hot bitmaps are loaded: above 8 bits per pixel the hot image
  // is passed, otherwise 0.
  int bitsPerPixel = 0;
  {
    CClientDC dc(this);
    bitsPerPixel = dc.GetDeviceCaps(BITSPIXEL);
  }
  const struct {
    CExtToolBar& bar;
    UINT id;
    UINT hot;
  } bars[] = {{m_tbIndicator, IDR_TOOLS_INDICATOR, IDB_TOOLS_INDICATOR_HOT},
              {m_tbDraw, IDR_TOOLS_DRAW, IDB_TOOLS_DRAW_HOT},
              {m_tbShapes, IDR_TOOLS_SHAPES, IDB_TOOLS_SHAPES_HOT}};
  // Stops at the first bar that fails and returns FALSE; bars already created stay as they are.
  // Grippers and borders are cleared, and each bar is owned by this pane so that its commands and
  // update requests reach this message map.
  for (const auto& b : bars) {
    if (!b.bar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), b.id)) return FALSE;
    if (!b.bar.LoadToolBar(b.id, 0, 0, FALSE, 0, 0, bitsPerPixel > 8 ? b.hot : 0)) return FALSE;
    b.bar.SetBarStyle(b.bar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    b.bar.SetOwner(this);
  }
  if (!m_dlgPen.Create(IDD_PEN_PANEL, this)) return FALSE;
  m_dlgPen.ShowWindow(SW_SHOW);

  // The picture and pointer pickers are filled from subfolders of the program folder; the arrow
  // picker is filled from the nine arrow bitmaps in the resources, in 64 x 22 cells.
  const CString& appFolder = GetAppContext()->m_strAppFolder;
  CreateFolderPicker(m_pickPicture, appFolder + u"model/picture", kPicturePicker, this);
  CreateFolderPicker(m_pickPointer, appFolder + u"model/pointer", kPointerPicker, this);
  CImagePickerCtrl* arrows = m_pickArrow.GetControl();
  arrows->bInit(64, 22, nullptr, TRUE);
  for (UINT id : {IDB_ARROW_STYLE_0, IDB_ARROW_STYLE_1, IDB_ARROW_STYLE_2, IDB_ARROW_STYLE_3, IDB_ARROW_STYLE_4,
                  IDB_ARROW_STYLE_5, IDB_ARROW_STYLE_6, IDB_ARROW_STYLE_7, IDB_ARROW_STYLE_8})
    arrows->vAddImage(id);
  arrows->bInit(64, 22, nullptr, TRUE);
  const CRect size = arrows->GetControlRect();
  // The stored arrow style is passed when the popup is created, and the popup is sized to the
  // grid.
  m_pickArrow.Create(0, kArrowPicker, CRect(0, 0, size.Width(), size.Height()), this, AppOptions().m_nArrowStyle);
  // Runs once every part exists, because WM_SIZE may have arrived before the bars were made.
  vAdjustLayout();
  return TRUE;
}

// The pickers are popups of their own: they go with the pane.
void CToolsWnd::OnDestroy() {
  for (CImagePickerPopupWnd* picker : {&m_pickPointer, &m_pickPicture, &m_pickArrow})
    if (::IsWindow(picker->GetSafeHwnd())) picker->DestroyWindow();
  CBCGPWnd::OnDestroy();
}

void CToolsWnd::SaveData() { m_dlgPen.SaveData(); }

void CToolsWnd::OnSize(UINT nType, int cx, int cy) {
  CBCGPWnd::OnSize(nType, cx, cy);
  vAdjustLayout();
}

void CToolsWnd::vAdjustLayout() {
  // The layout runs inside RunGuarded under the class and method names. It returns early until the
  // indicator bar exists.
  zurerer::RunGuarded(u"CToolsWnd", u"vAdjustLayout", [&] {
    if (m_tbIndicator.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const CSize first = m_tbIndicator.CalcFixedLayout(FALSE, TRUE);
    // All three bars share the x that centres the indicator bar, or 0 when that bar is wider than
    // the pane. Example with every bar 24 high: indicator at 83 (tip 0..60, band 60..80), drawing
    // bar at 133 (band 107..127), shapes at 157, Property band 181..201, pen panel at 204.
    const int x = first.cx < W ? (W - first.cx) / 2 : 0;
    const int h1 = first.cy;
    const int h2 = ToolBarHeight(m_tbDraw);
    const int h3 = ToolBarHeight(m_tbShapes);
    const auto place = [x](CExtToolBar& bar, int y) {
      if (bar.m_hWnd == nullptr) return;
      const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
      bar.SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(m_tbIndicator, 83);
    place(m_tbDraw, 109 + h1);
    place(m_tbShapes, 109 + h1 + h2);
    if (m_dlgPen.m_hWnd == nullptr) return;
    CRect pen;
    m_dlgPen.GetWindowRect(&pen);
    // The pen panel is centred on its own width, and falls back to the bars' x when it is wider
    // than the pane.
    const int penX = pen.Width() < W ? (W - pen.Width()) / 2 : x;
    m_dlgPen.SetWindowPos(nullptr, penX, 109 + h1 + h2 + h3 + 23, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void CToolsWnd::OnPaint() {
  CPaintDC paint(this);
  // Everything is drawn into a memory DC that is copied to the screen in one step, so the bands do
  // not flicker while the pane is repainted.
  CBCGPMemDC buffer(paint, this);
  CDC& dc = buffer.GetDC();
  zurerer::FillPaneBackground(dc, *this);
  zurerer::DrawPaneTip(dc, *this, LangGetText(u"23", u"Drawing Tools tip"));
  CRect client;
  GetClientRect(&client);
  const int h1 = ToolBarHeight(m_tbIndicator);
  const int h2 = ToolBarHeight(m_tbDraw);
  const int h3 = ToolBarHeight(m_tbShapes);
  // These tops must match vAdjustLayout: each band is 20 high and ends just above its bar, at 83,
  // 109 + h1 and the pen panel's y minus 23.
  const struct {
    int top;
    const char16_t* key;
    const char16_t* text;
  } bands[] = {{60, u"35", u"Indicator Tool"},
               {83 + h1, u"34", u"Drawing Tool"},
               {109 + h1 + h2 + h3, u"33", u"Property"}};
  // The regular font and the transparent mode let the text lie on the gradient; both are put back
  // after the loop.
  CFont* oldFont = dc.SelectObject(&globalData.fontRegular);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  for (const auto& band : bands) {
    CRect rect(0, band.top, client.Width(), band.top + 20);
    CBCGPDrawManager(dc).FillGradient(rect, kBandStart, kBandEnd, FALSE);
    rect.DeflateRect(4, 4);
    dc.DrawText(LangGetText(band.key, band.text), &rect, DT_WORDBREAK);
  }
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}

// Returns TRUE, so the system does no erasing of its own.
BOOL CToolsWnd::OnEraseBkgnd(CDC* pDC) { return zurerer::FillPaneBackground(*pDC, *this); }

void CToolsWnd::vOpenPicker(CImagePickerPopupWnd& picker, CExtToolBar& bar, int nButton) {
  // Does nothing until both the popup and the toolbar exist.
  if (picker.m_hWnd == nullptr || bar.m_hWnd == nullptr) return;
  CRect button;
  // The button's rectangle goes to screen coordinates because the picker is a popup; its top-left
  // corner is put at the button's bottom-left, and the picker keeps its size.
  bar.GetItemRect(nButton, &button);
  bar.ClientToScreen(&button);
  picker.SetWindowPos(nullptr, button.left, button.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  picker.ShowWindow(SW_SHOW);
}

void CToolsWnd::OnTool(UINT nID) {
  CControlCenter& center = ControlCenter();
  // Ctrl is sampled at the click and stored in the control centre before any tool starts.
  center.m_bCtrlDown = GetKeyState(VK_CONTROL) < 0 ? TRUE : FALSE;
  switch (nID) {
    // Picture and Line only open their pickers (drawing-bar buttons 5 and 0); their tools start in
    // OnPickerChosen after a choice.
    case ID_DRAW_PICTURE: vOpenPicker(m_pickPicture, m_tbDraw, 5); break;
    case ID_DRAW_LINE: vOpenPicker(m_pickArrow, m_tbDraw, 0); break;
    default: {
      // Any other button's tool number is its offset from ID_TOOL_SPOTLIGHT. The pen panel shows
      // that tool's line style before the control centre starts the tool.
      const int tool = static_cast<int>(nID) - ID_TOOL_SPOTLIGHT;
      m_dlgPen.vShowLineStyle(tool);
      center.bDraw(tool);
      break;
    }
  }
}

void CToolsWnd::OnUpdateTool(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  // A button is checked when the control centre's current tool maps back to its id; every button
  // in the range stays enabled.
  pCmdUI->SetCheck(ControlCenter().m_nTool + ID_TOOL_SPOTLIGHT == static_cast<int>(pCmdUI->m_nID) ? 1 : 0);
}

void CToolsWnd::OnPointer() {
  // While the pointer runs, the button calls bOnPointer directly; otherwise it opens the pointer
  // picker first, and bOnPointer runs after a choice there.
  if (ControlCenter().m_bPointerOn) ControlCenter().bOnPointer();
  else vOpenPicker(m_pickPointer, m_tbIndicator, 0);
}

void CToolsWnd::OnUpdatePointer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(ControlCenter().m_bPointerOn ? 1 : 0);
}

void CToolsWnd::OnZoom() { ControlCenter().bOnZoom(); }

void CToolsWnd::OnUpdateZoom(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(ControlCenter().m_bZoomOn ? 1 : 0);
}

void CToolsWnd::OnLight() { ControlCenter().bOnLight(); }

LRESULT CToolsWnd::OnPickerChosen(WPARAM, LPARAM lParam) {
  // lParam is the id given to the picker at creation: kPicturePicker, kPointerPicker or
  // kArrowPicker.
  switch (lParam) {
    case kPicturePicker: {
      const std::u16string file = m_pickPicture.GetControl()->GetSelectedFile();
      // A file that is missing by now leaves the options and the tool unchanged.
      if (!FileExists(file)) break;
      AppOptions().m_strPictureFile = file.c_str();
      ControlCenter().bDraw(kPictureTool);
      break;
    }
    case kPointerPicker: {
      const std::u16string file = m_pickPointer.GetControl()->GetSelectedFile();
      if (!FileExists(file)) break;
      AppOptions().m_strPointerFile = file.c_str();
      ControlCenter().bOnPointer();
      break;
    }
    case kArrowPicker: {
      const int style = m_pickArrow.GetControl()->GetCurrentValue();
      // A negative value means no style is chosen, and then nothing changes.
      if (style < 0) break;
      AppOptions().m_nArrowStyle = style;
      ControlCenter().bDraw(kLineTool);
      // The view's pen is refreshed after the new style is stored, so the line drawn next uses it.
      if (auto* view = dynamic_cast<CZurererView*>(FOGetActiveView())) view->vUpdatePen();
      break;
    }
    default: break;
  }
  return 0;
}

LRESULT CToolsWnd::OnPickerIgnored(WPARAM, LPARAM) { return 0; }

// The program's look on known bitmaps: the panel and pane backgrounds, toolbars, button faces and
// borders, highlighted items, window shapes; and the tab strip's messages to its parent.
#include <gtest/gtest.h>

#include "app/CExtToolBar.h"
#include "app/CFoToolbarMenuButton.h"
#include "app/CPanelToolTipCtrl.h"
#include "app/CSkinTab.h"
#include "app/CTRVisualManager.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CWinThread.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPToolbarButton.h"
#include "platform/window/controls/ToolTips.h"
#include "res/resource.h"
#include "platform/window/WindowTesting.h"
#include "tests/app/AppTestSupport.h"
#include "tools/CDlgControl.h"

using apptest::PixelCanvas;

namespace {

namespace wt = zurerer::window::testing;

// A pane of the control panel, known to the look by its class name.
class CToolsWnd : public CWnd {
  DECLARE_DYNAMIC(CToolsWnd)
};
IMPLEMENT_DYNAMIC(CToolsWnd, CWnd)

constexpr COLORREF kWhite = RGB(255, 255, 255);

// OnFillDialogBackground picks its fill by the kind of window passed: the CDlgControl panel gets
// flat bands with an etched line, a CToolsWnd gets a header band above its body, and any other
// CWnd gets the body colour alone. Toolbars go through OnFillBarBackground instead.
TEST(Look, ThePanelIsBlueWithAnEtchedLineAndPanesHaveAHeaderBand) {
  CTRVisualManager look;
  CDlgControl panel;
  // Each canvas starts in RGB(1, 2, 3), a colour the look never uses, so any pixel the look leaves
  // unpainted stands out.
  PixelCanvas panelPixels(240, 40, RGB(1, 2, 3));
  ASSERT_TRUE(look.OnFillDialogBackground(panelPixels.dc(), &panel, CRect(0, 0, 240, 40)));
  // Both edge columns and the middle column are probed to show the bands span the full width. Rows
  // 0 to 20 are the panel colour, row 21 is black, row 22 is white, and from row 23 the panel
  // colour returns.
  for (int x : {0, 120, 239}) {
    EXPECT_EQ(panelPixels.Pixel(x, 0), 0xFFC04Eu);
    EXPECT_EQ(panelPixels.Pixel(x, 20), 0xFFC04Eu);
    EXPECT_EQ(panelPixels.Pixel(x, 21), RGB(0, 0, 0));
    EXPECT_EQ(panelPixels.Pixel(x, 22), kWhite);
    EXPECT_EQ(panelPixels.Pixel(x, 23), 0xFFC04Eu);
  }

  CToolsWnd pane;
  PixelCanvas panePixels(100, 100, RGB(1, 2, 3));
  // The pane's header is a gradient: it is dark at row 0 and still differs from the body colour at
  // row 59. From row 60 down the body colour holds.
  ASSERT_TRUE(look.OnFillDialogBackground(panePixels.dc(), &pane, CRect(0, 0, 100, 100)));
  EXPECT_EQ(panePixels.Pixel(50, 0), 0xB48A58u) << "the header starts dark at the top";
  EXPECT_NE(panePixels.Pixel(50, 59), 0xFEEDD3u);
  for (int y : {60, 80, 99}) EXPECT_EQ(panePixels.Pixel(50, y), 0xFEEDD3u) << y;

  // A window that is neither the panel nor a pane gets the body colour over the whole rectangle,
  // corners included.
  CWnd other;
  PixelCanvas otherPixels(10, 10, RGB(1, 2, 3));
  ASSERT_TRUE(look.OnFillDialogBackground(otherPixels.dc(), &other, CRect(0, 0, 10, 10)));
  EXPECT_EQ(otherPixels.Pixel(0, 0), 0xFEEDD3u);
  EXPECT_EQ(otherPixels.Pixel(9, 9), 0xFEEDD3u);

  // Toolbars share the body colour, and OnFillBarBackground is given the same rectangle for both
  // its area arguments.
  CBCGPToolBar bar;
  PixelCanvas barPixels(10, 10, RGB(1, 2, 3));
  look.OnFillBarBackground(barPixels.dc(), &bar, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
  EXPECT_EQ(barPixels.Pixel(5, 5), 0xFEEDD3u);
}

TEST(Look, ButtonFacesAreBandsInAThinFrame) {
  CTRVisualManager look;
  // The face is 70 rows tall: a band runs from white at row 0 to a second colour at row 29, and a
  // second band runs from that colour at row 30 back to white at row 59. Rows from 60 on stay
  // white.
  PixelCanvas face(20, 70, RGB(1, 2, 3));
  look.OnFillButtonFace(face.dc(), CRect(0, 0, 20, 70), ButtonsIsRegular);
  EXPECT_EQ(face.Pixel(10, 0), kWhite);
  EXPECT_EQ(face.Pixel(10, 29), 0xF7E4DCu);
  EXPECT_EQ(face.Pixel(10, 30), 0xF7E4DCu) << "the second band turns back";
  EXPECT_EQ(face.Pixel(10, 59), kWhite);
  EXPECT_EQ(face.Pixel(10, 60), kWhite);
  // A one-pixel frame sits inside the face, one colour on row 1 and column 1, another on column 18
  // and row 68. Column 0 itself keeps the band colours.
  EXPECT_EQ(face.Pixel(10, 1), 0xB58D74u);
  EXPECT_EQ(face.Pixel(1, 40), 0xB58D74u);
  EXPECT_EQ(face.Pixel(18, 40), 0xF1C8B9u);
  EXPECT_EQ(face.Pixel(10, 68), 0xF1C8B9u);
  // Row 40 is 10 rows into the 30-row second band, so column 0 there holds GradientColor of the
  // band's two ends at step 10 of 30.
  EXPECT_EQ(face.Pixel(0, 40), CBCGPDrawManager::GradientColor(0xF7E4DC, kWhite, 10, 30));

  PixelCanvas border(10, 10, RGB(1, 2, 3));
  // The border draws two rings and nothing inside them. The outer ring has one colour on top and
  // left and another on right and bottom. The inner ring is white on top, with another colour on
  // the right at column 8.
  look.OnDrawButtonBorder(border.dc(), CRect(0, 0, 10, 10), ButtonsIsRegular);
  EXPECT_EQ(border.Pixel(5, 0), 0xCFB4A6u);
  EXPECT_EQ(border.Pixel(0, 5), 0xCFB4A6u);
  EXPECT_EQ(border.Pixel(9, 5), 0x915744u);
  EXPECT_EQ(border.Pixel(5, 9), 0x915744u);
  EXPECT_EQ(border.Pixel(5, 1), kWhite);
  EXPECT_EQ(border.Pixel(8, 5), 0xF5DDD1u);
  EXPECT_EQ(border.Pixel(5, 5), RGB(1, 2, 3)) << "the face is left alone";

  PixelCanvas item(10, 20, RGB(1, 2, 3));
  // A highlighted item repeats the two-band shape over 20 rows: white to the band colour at row 9,
  // back from it at row 10 to white at row 19. The colour the call returns is checked as well.
  EXPECT_EQ(look.OnFillHighlightedItem(item.dc(), CRect(0, 0, 10, 20)), 0x763225u);
  EXPECT_EQ(item.Pixel(5, 0), kWhite);
  EXPECT_EQ(item.Pixel(5, 9), 0xF7E4DCu);
  EXPECT_EQ(item.Pixel(5, 10), 0xF7E4DCu);
  EXPECT_EQ(item.Pixel(5, 19), kWhite);
}

TEST(Look, HighContrastButtonsAreDrawnByTheKitsOwnLook) {
  CTRVisualManager look;
  CBCGPWinXPVisualManager base;
  // With black high contrast set, both methods must draw exactly what the base
  // CBCGPWinXPVisualManager draws. The global flag is cleared before the pixel asserts so that a
  // failing ASSERT_EQ cannot leave it set for later tests.
  globalData.m_bIsBlackHighContrast = TRUE;
  PixelCanvas ours(20, 40, RGB(1, 2, 3)), theirs(20, 40, RGB(1, 2, 3));
  look.OnFillButtonFace(ours.dc(), CRect(0, 0, 20, 40), ButtonsIsRegular);
  base.OnFillButtonFace(theirs.dc(), CRect(0, 0, 20, 40), ButtonsIsRegular);
  look.OnDrawButtonBorder(ours.dc(), CRect(0, 0, 20, 40), ButtonsIsRegular);
  base.OnDrawButtonBorder(theirs.dc(), CRect(0, 0, 20, 40), ButtonsIsRegular);
  globalData.m_bIsBlackHighContrast = FALSE;
  // Every third pixel in each direction is compared, enough to catch any band or frame drawn by
  // this look alone.
  for (int y = 0; y < 40; y += 3) {
    for (int x = 0; x < 20; x += 3) ASSERT_EQ(ours.Pixel(x, y), theirs.Pixel(x, y)) << x << "," << y;
  }
}

TEST(Look, FramedWindowsAreRoundedOnlyWithoutComposition) {
  CTRVisualManager look;
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"framed", WS_POPUP, 0, 0, 100, 60, nullptr, nullptr));
  // A 100 x 60 popup gets a region with its corner cut: (0, 0) falls outside it and the centre
  // (50, 30) inside.
  ASSERT_TRUE(look.OnSetWindowRegion(&window, CSize(100, 60)));
  // GetWindowRgn copies into an existing region, so an empty one is made first and deleted after
  // the checks.
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(window.m_hWnd, region), ERROR);
  EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "a rounded corner";
  EXPECT_TRUE(::PtInRegion(region, 50, 30));
  ::DeleteObject(region);
  // With composition on, both region setting and frame redraw return FALSE. Redraw succeeds again
  // once the flag is cleared, and the global is reset before the window goes.
  globalData.m_bCompositionEnabled = TRUE;
  EXPECT_FALSE(look.OnSetWindowRegion(&window, CSize(100, 60)));
  EXPECT_FALSE(look.OnRedrawFrame(&window));
  globalData.m_bCompositionEnabled = FALSE;
  EXPECT_TRUE(look.OnRedrawFrame(&window));
  window.DestroyWindow();
  // A CWnd with no window behind it makes OnNcPaint return FALSE.
  CWnd none;
  EXPECT_FALSE(look.OnNcPaint(&none));
}

TEST(Look, ToolbarTipsAreTheSecondPartOfTheCommandsString) {
  const struct {
    UINT id;
    BOOL shown;
    const char16_t* tip;
  } cases[] = {
      {IDS_FO_CAPTION_RADIO, TRUE, u"Radio1\r"},  // "Radio0\r\nRadio1\r\nRadio2..."
      {IDR_ZURERER_DOCUMENT, FALSE, u""},         // an empty second part
      {IDS_LECTURE_RECOVERED, FALSE, u""},        // no line feed
      {4321, FALSE, u""},                         // no string
  };
  // OnUserToolTip loads the button's command string, splits it at line feeds and takes the second
  // part, keeping its carriage return: "Radio0\r\nRadio1\r\n..." gives "Radio1\r". An empty second
  // part, a string with no line feed or no string at all return FALSE, and the tip is then not
  // checked.
  CExtToolBar bar;
  for (const auto& c : cases) {
    CBCGPToolbarButton button(c.id, 0);
    CString tip;
    EXPECT_EQ(bar.OnUserToolTip(&button, tip), c.shown) << c.id;
    if (c.shown) EXPECT_EQ(tip, CString(c.tip));
  }
  CString tip;
  // A null button is refused with FALSE.
  EXPECT_FALSE(bar.OnUserToolTip(nullptr, tip));
}

TEST(Look, PanelTipsNameTheTabsAndThreeButtons) {
  CWnd panel;
  // Two of the tools are window handles, so real child windows of a live panel are needed for
  // LookOf to tell them by their control ids.
  ASSERT_TRUE(panel.CreateEx(0, nullptr, u"panel", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CWnd menuButton, other;
  ASSERT_TRUE(menuButton.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 1182));
  ASSERT_TRUE(other.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 1183));
  const struct {
    UINT_PTR tool;
    const char16_t* label;
    UINT icon;
  } cases[] = {{116, u"Drawing", 232}, {509, u"Timer", 230}, {510, u"Board", 229}, {511, u"Tasks", 225},
               {512, u"Music", 274},   {reinterpret_cast<UINT_PTR>(menuButton.m_hWnd), u"Show Menu", 139},
               {513, u"", 0},          {reinterpret_cast<UINT_PTR>(other.m_hWnd), u"", 0}};
  // LookOf gives each of five numeric tool ids a tab name and icon. A handle whose control id is
  // 1182 gives "Show Menu". An unlisted number and a child with control id 1183 both give an empty
  // label and icon 0.
  for (const auto& c : cases) {
    const CPanelToolTipCtrl::ToolLook look = CPanelToolTipCtrl::LookOf(c.tool);
    EXPECT_EQ(look.label, CString(c.label)) << c.tool;
    EXPECT_EQ(look.icon, c.icon) << c.tool;
  }
  EXPECT_EQ(CPanelToolTipCtrl().GetIconSize(), CSize(24, 24));
  panel.DestroyWindow();
}

// The panel's tip control with its TTN_SHOW handler open to the test.
class ShownPanelTip : public CPanelToolTipCtrl {
 public:
  using CPanelToolTipCtrl::OnShowTip;
};

TEST(Look, PanelTipsDrawTheIconOfTheToolShown) {
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, u"panel", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CWnd menuButton, switchButton, introButton;
  ASSERT_TRUE(menuButton.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 1182));
  ASSERT_TRUE(switchButton.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 1196));
  ASSERT_TRUE(introButton.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 1212));
  ShownPanelTip tip;
  // The tip is created with the panel as its parent, which holds the three buttons whose handles
  // serve as tool ids.
  ASSERT_TRUE(tip.Create(&panel));
  // The three panel buttons' 16 x 16 pictures are blue squares with a white mark: a menu's three
  // bars, a ring, an upright stroke. Probed down the middle column at y 7, 9 and 11.
  constexpr COLORREF B = RGB(0x30, 0x50, 0xA0), W = kWhite, G = RGB(1, 2, 3);
  const struct {
    UINT_PTR tool;
    BOOL drawn;
    COLORREF at7, at9, at11;
  } cases[] = {{reinterpret_cast<UINT_PTR>(menuButton.m_hWnd), TRUE, W, B, B},
               {reinterpret_cast<UINT_PTR>(switchButton.m_hWnd), TRUE, B, B, W},
               {reinterpret_cast<UINT_PTR>(introButton.m_hWnd), TRUE, W, W, W},
               {512, TRUE, W, W, W},
               {513, FALSE, G, G, G}};
  for (const auto& c : cases) {
    // The NMHDR fields are hwndFrom, idFrom and code. OnShowTip keeps idFrom, which GetLastToolId
    // then returns.
    NMHDR header{tip.m_hWnd, c.tool, TTN_SHOW};
    LRESULT result = 0;
    tip.OnShowTip(&header, &result);
    EXPECT_EQ(tip.GetLastToolId(), c.tool);
    PixelCanvas canvas(24, 24, G);
    // OnDrawIcon draws the last shown tool's 16 x 16 picture at the canvas's top-left. Pixel (16,
    // 16) lies outside it and keeps the canvas colour. Tool 513 has no picture, so nothing is
    // drawn and the call returns FALSE.
    EXPECT_EQ(tip.OnDrawIcon(canvas.dc(), CRect(0, 0, 24, 24)), c.drawn) << c.tool;
    EXPECT_EQ(canvas.Pixel(0, 0), c.drawn ? B : G) << c.tool;
    EXPECT_EQ(canvas.Pixel(7, 7), c.at7) << c.tool;
    EXPECT_EQ(canvas.Pixel(7, 9), c.at9) << c.tool;
    EXPECT_EQ(canvas.Pixel(7, 11), c.at11) << c.tool;
    EXPECT_EQ(canvas.Pixel(16, 16), G) << c.tool;
  }
  tip.DestroyWindow();
  panel.DestroyWindow();
}

TEST(Look, TheProgramsMenuButtonIsStoredAndMadeAgainByItsName) {
  CFoToolbarMenuButton button;
  // The expected bytes are only the new-class record for CFoToolbarMenuButton with schema 1, so
  // the button adds no data of its own in this state.
  const apptest::Bytes stored = apptest::StoreBytes([&](CArchive& ar) { ar.WriteObject(&button); });
  EXPECT_EQ(stored, apptest::Expect().NewClass("CFoToolbarMenuButton", 1).bytes());
  CObject* made = nullptr;
  // Reading is asked for the base CBCGPToolbarMenuButton class, yet the stored name makes the
  // derived class. The caller owns the made object and deletes it.
  apptest::LoadBytes(stored, [&](CArchive& ar) { made = ar.ReadObject(RUNTIME_CLASS(CBCGPToolbarMenuButton)); });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CFoToolbarMenuButton));
  delete made;
}

// A pane that disables the line button of its toolbar and counts how often it was asked.
class ToolbarPane : public CWnd {
 public:
  // Counts calls to OnUpdateLine, one for each update pass the toolbar routes to this pane.
  int asked = 0;

 protected:
  void OnUpdateLine(CCmdUI* cmdUI) {
    ++asked;
    cmdUI->Enable(FALSE);
  }
  DECLARE_MESSAGE_MAP()
};
// Update-UI requests for ID_DRAW_LINE reach OnUpdateLine through this map.
BEGIN_MESSAGE_MAP(ToolbarPane, CWnd)
  ON_UPDATE_COMMAND_UI(ID_DRAW_LINE, OnUpdateLine)
END_MESSAGE_MAP()

TEST(Look, AToolbarIsUpdatedByItsPaneOnlyWhileShown) {
  ToolbarPane pane;
  // The pane is created visible because the toolbar skips its update pass while its pane is
  // hidden.
  ASSERT_TRUE(pane.CreateEx(0, nullptr, u"pane", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CExtToolBar bar;
  ASSERT_TRUE(bar.CreateEx(&pane));
  ASSERT_TRUE(bar.LoadToolBar(IDR_DRAW_TOOLS_IMAGES, IDB_DRAW_TOOLS_IMAGES));
  // The draw-tools resource must give 10 buttons. Button 0 is the one OnUpdateLine disables.
  ASSERT_EQ(bar.GetCount(), 10);
  // The message's wParam is the disable-if-no-handler flag: FALSE leaves button 1, which has no
  // handler, enabled, and TRUE disables it.
  bar.SendMessage(WM_IDLEUPDATECMDUI, FALSE);
  EXPECT_EQ(pane.asked, 1);
  EXPECT_TRUE(bar.GetButton(0)->IsDisabled());
  EXPECT_FALSE(bar.GetButton(1)->IsDisabled()) << "no handler, and the message does not ask to disable";
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(pane.asked, 2);
  EXPECT_TRUE(bar.GetButton(1)->IsDisabled()) << "the message's disable-if-no-handler flag is passed on";
  pane.ShowWindow(SW_HIDE);
  // Once the pane is hidden, the same message reaches no handler, so the count stays at 2.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(pane.asked, 2) << "a hidden pane's toolbar is left alone";
  pane.DestroyWindow();
}

// A panel with a five-tab strip of 27 x 33 tabs stacked from y 0, at (0, 0) of the screen.
class TabStripTest : public testing::Test {
 protected:
  void SetUp() override {
    // The panel sits at the screen origin, so the strip's coordinates equal the screen coordinates
    // that Click and MouseMove take. Tab i spans rows i * 33 to i * 33 + 33. The strip is 170 rows
    // tall and five tabs fill 165, so rows 165 to 169 lie below the last tab.
    ASSERT_TRUE(panel_.CreateEx(0, nullptr, u"panel", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, nullptr));
    ASSERT_TRUE(strip_.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 27, 170), &panel_, 1000));
    strip_.SetItemCount(5);
    for (int i = 0; i < 5; ++i) strip_.SetItemRect(i, 0, i * 33, 27, i * 33 + 33);
    // Lets the creation and first paint messages run before a test starts.
    wt::PumpMessages();
  }
  void TearDown() override { panel_.DestroyWindow(); }

  // The tab messages the panel has received since the last call.
  std::vector<LPARAM> Chosen() {
    std::vector<LPARAM> chosen;
    MSG msg;
    // Removes only tab messages addressed to the panel. Each carries wParam 0 and the chosen tab's
    // index in lParam.
    while (::PeekMessageW(&msg, panel_.m_hWnd, CSkinTab::kTabChosenMessage, CSkinTab::kTabChosenMessage, PM_REMOVE)) {
      EXPECT_EQ(msg.wParam, 0u);
      chosen.push_back(msg.lParam);
    }
    return chosen;
  }
  // Dispatches through the framework's pump, which gives windows their PreTranslateMessage.
  static void PumpFramework() {
    MSG msg;
    // Peeks without removing and stops at a tab message, so that message stays queued for Chosen
    // to read and AfxPumpMessage never dispatches it to the panel.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg.message == CSkinTab::kTabChosenMessage) break;
      AfxPumpMessage();
    }
  }

  CWnd panel_;
  CSkinTab strip_;
};

TEST_F(TabStripTest, AClickChoosesATabOnceAndSetCurSelAlwaysTells) {
  // SS_NOTIFY is the static-control style that makes clicks reach the control.
  EXPECT_NE(strip_.GetStyle() & SS_NOTIFY, 0u);
  // Row 71 lies in tab 2 (rows 66 to 98), so the click chooses 2. Row 86 is tab 2 again and row
  // 168 is below every tab; neither sends a message or changes the selection.
  wt::Click(10, 2 * 33 + 5);
  PumpFramework();
  EXPECT_EQ(Chosen(), std::vector<LPARAM>{2});
  EXPECT_EQ(strip_.GetCurSel(), 2);
  wt::Click(10, 2 * 33 + 20);
  PumpFramework();
  EXPECT_TRUE(Chosen().empty()) << "the selected tab again";
  wt::Click(10, 168);
  PumpFramework();
  EXPECT_TRUE(Chosen().empty()) << "below the last tab";
  EXPECT_EQ(strip_.GetCurSel(), 2);
  // SetCurSel sends a tab message even when the index is already selected.
  strip_.SetCurSel(2);
  EXPECT_EQ(Chosen(), std::vector<LPARAM>{2});
  wt::Click(10, 0);
  PumpFramework();
  EXPECT_EQ(Chosen(), std::vector<LPARAM>{0});
}

TEST_F(TabStripTest, TheTabUnderTheMouseIsLitUntilTheMouseLeaves) {
  // Row 40 lies in tab 1 (rows 33 to 65). Row 168 is inside the strip but over no tab, and tab 1
  // stays lit. Point (150, 150) is past the strip's 27 columns, which clears the lit tab to -1.
  wt::MouseMove(10, 40);
  PumpFramework();
  EXPECT_EQ(strip_.GetHover(), 1);
  wt::MouseMove(10, 168);
  PumpFramework();
  EXPECT_EQ(strip_.GetHover(), 1) << "over no tab the lit tab stays";
  wt::MouseMove(150, 150);
  PumpFramework();
  EXPECT_EQ(strip_.GetHover(), -1);
}

// The tabs' faces as the program's pictures draw them: a 27 x 37 gradient from the top colour to the
// bottom colour, 0xRRGGBB.
std::uint32_t FaceRow(std::uint32_t top, std::uint32_t bottom, int row) {
  // Interpolates each channel over 36 steps, so row 0 gives the top colour and row 36 the bottom
  // one. The double is truncated on conversion: Normal(18)'s red is 211 + (180 - 211) * 18 / 36 =
  // 195.5, stored as 195.
  std::uint32_t rgb = 0;
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((top >> shift) & 0xFF), b = static_cast<int>((bottom >> shift) & 0xFF);
    rgb |= static_cast<std::uint32_t>(a + (b - a) * row / 36.0) << shift;
  }
  return rgb;
}
std::uint32_t Normal(int row) { return FaceRow(0xD3EDFE, 0xB4C8E8, row); }
std::uint32_t Lit(int row) { return FaceRow(0xF1F8FF, 0xC8DCF4, row); }
std::uint32_t Selected(int row) { return FaceRow(0xFFFFFF, 0xDCE4F7, row); }

TEST_F(TabStripTest, TabsArePaintedFromTheirPicturesWithTheSelectedOneOnTop) {
  for (int i = 0; i < 5; ++i) {
    // Each face picture is 37 rows tall on a 33-row tab, so it overhangs the next tab by 4 rows.
    strip_.SetItemImages(i, IDB_TAB_NORMAL, IDB_TAB_HOVER, IDB_TAB_SELECTED);
    strip_.SetItemIcon(i, IDB_TAB_TIMER);
  }
  strip_.Invalidate(TRUE);
  wt::PumpMessages();
  // Nothing selected or lit: each tab's face reaches 4 rows into the tab below it.
  EXPECT_EQ(wt::ScreenPixel(1, 2 * 33 + 10), Normal(10));
  // Row 67 is tab 2's row 1 but tab 1's row 34 (67 - 33), so tab 1's overhang covers tab 2's top.
  // At row 70 tab 1's 37 rows have ended (33 + 37 = 70), and tab 2's own row 4 shows.
  EXPECT_EQ(wt::ScreenPixel(1, 2 * 33 + 1), Normal(34));
  EXPECT_EQ(wt::ScreenPixel(1, 2 * 33 + 4), Normal(4));
  EXPECT_EQ(wt::ScreenPixel(0, 2 * 33 + 10), 0x748DB5u) << "the face's edge";

  // Tab 1 is selected, and row 109 puts the mouse in tab 3 (rows 99 to 131) so it is lit. Tab 4
  // stays normal.
  strip_.SetCurSel(1);
  wt::MouseMove(10, 3 * 33 + 10);
  PumpFramework();
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(1, 33 + 10), Selected(10));
  EXPECT_EQ(wt::ScreenPixel(1, 2 * 33 + 1), Selected(34)) << "the selected tab covers the top of the one below";
  // Tab 0's overhang would cover rows 33 to 36, but at row 34 the selected tab 1 shows its own row
  // 1, so the selected face is painted over its neighbours.
  EXPECT_EQ(wt::ScreenPixel(1, 33 + 1), Selected(1)) << "and the tab above does not cover it";
  EXPECT_EQ(wt::ScreenPixel(1, 3 * 33 + 10), Lit(10));
  EXPECT_EQ(wt::ScreenPixel(1, 4 * 33 + 10), Normal(10));
  // The icon stands at x 2, two rows below the tab's top.
  EXPECT_EQ(wt::ScreenPixel(2 + 11, 4 * 33 + 2 + 11 - 8), 0xC06010u) << "the timer's ring";
}

}  // namespace

/*
 * Tests the kit toolbar inside a CommandHost at (100, 100), so toolbar client points map to the
 * screen by adding kBarHostX and kBarHostY. The fixture loads a strip of three buttons and a
 * separator, with hot images, and sizes the bar to its fixed layout. Tests check layout, button
 * text, painted pixels, clicks and hover, delayed tips and their colours, and command-update
 * disabling. They also check a menu button whose popup menu sends the chosen command to the host.
 * TearDown closes any open popup menu and parks the pointer far away, so no menu or hover carries
 * into the next test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/CDC.h"
#include "framework/ui/CMenu.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPToolbarMenuButton.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/CBCGPWorkspace.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/kit/data/KitTest.h"

namespace wt = zurerer::window::testing;

namespace {

// The host is a bare popup, so these are also the screen coordinates of the toolbar's client
// origin.
constexpr int kBarHostX = 100;
constexpr int kBarHostY = 100;

// A host window with a kit toolbar loaded from IDR_KIT_TOOLS (hot images from IDP_KIT_HOT) at
// the top of its client area, on the classic visual manager.
class ToolBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    host = std::make_unique<kittest::CommandHost>(kBarHostX, kBarHostY, 300, 200);
    // The bar is created with a placeholder rectangle; its real size comes from CalcFixedLayout
    // once the buttons are loaded.
    ASSERT_TRUE(bar.CreateEx(host.get(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                             CRect(1, 1, 1, 1), 501));
    ASSERT_TRUE(bar.LoadToolBar(IDR_KIT_TOOLS, 0, 0, TRUE, 0, 0, IDP_KIT_HOT));
    CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    host->UpdateWindow();
    kittest::Settle();
  }
  void TearDown() override {
    // A menu still open from a failed menu test is closed before the bar goes away.
    if (CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu()) menu->CloseMenu();
    bar.DestroyWindow();
    host.reset();
    kittest::Settle();
    // Parking the pointer away from the bar keeps hover and tips from one test out of the next.
    wt::MouseMove(1000, 700);
    kittest::Settle();
  }
  // The screen point of a client point of the toolbar.
  static CPoint OnBar(int x, int y) { return CPoint(kBarHostX + x, kBarHostY + y); }

  std::unique_ptr<kittest::CommandHost> host;
  CBCGPToolBar bar;
};

TEST_F(ToolBarFixture, ButtonsFromTheResourceAreLaidOutInOneRow) {
  ASSERT_EQ(bar.GetCount(), 4);
  struct Case {
    int index;
    UINT id;
    CRect rect;
  } cases[] = {
      {0, ID_KIT_LINE, CRect(1, 1, 24, 23)},
      {1, 0, CRect(24, 1, 32, 23)},
      {2, ID_KIT_NOTIP, CRect(32, 1, 55, 23)},
      {3, ID_KIT_THREE, CRect(55, 1, 78, 23)},
  };
  // Buttons are 23 by 22 and the separator 8 wide, packed from (1, 1): 1 + 23 = 24, then 32, 55
  // and 78.
  for (const Case& c : cases) {
    CRect rect;
    bar.GetItemRect(c.index, &rect);
    EXPECT_EQ(rect, c.rect) << c.index;
    EXPECT_EQ(bar.GetItemID(c.index), c.id) << c.index;
  }
  // The fixed size adds one pixel past the last button on each axis: 78 + 1 and 23 + 1.
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(79, 24));
  EXPECT_EQ(bar.CommandToIndex(ID_KIT_THREE), 3);
  // An ID that is on no button gives -1.
  EXPECT_EQ(bar.CommandToIndex(12345), -1);
}

TEST_F(ToolBarFixture, TextBesideTheImageWidensTheButtonAndMovesTheOthers) {
  CDC dc;
  dc.Attach(::GetDC(nullptr));
  // Text widths are measured in the kit's regular font, which the expected button widths assume.
  CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
  int add = dc.GetTextExtent(CString(u"Add music")).cx;
  int third = dc.GetTextExtent(CString(u"Third")).cx;
  dc.SelectObject(old);
  ::ReleaseDC(nullptr, dc.Detach());
  ASSERT_TRUE(bar.SetToolBarBtnText(2, u"Add music"));
  // With no text given, the button takes its command's tip, here Third.
  ASSERT_TRUE(bar.SetToolBarBtnText(3));  // the command's tip
  // A separator refuses text.
  EXPECT_FALSE(bar.SetToolBarBtnText(1, u"separator"));
  CRect two, three;
  bar.GetItemRect(2, &two);
  bar.GetItemRect(3, &three);
  // A text button is 23 plus the text width plus 4 wide. If Add music measured 50 pixels, button 2
  // would span 32..109 and button 3 would start at 109.
  EXPECT_EQ(two, CRect(32, 1, 32 + 23 + add + 4, 23));
  EXPECT_EQ(three, CRect(two.right, 1, two.right + 23 + third + 4, 23));
  EXPECT_EQ(bar.GetButton(3)->m_strText, CString(u"Third"));
}

TEST_F(ToolBarFixture, ImagesShowOnTheBarBackgroundWithTheGreyLeftOut) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  // Button 0 spans (1,1)-(24,23); its 16x15 image sits at (4,4), the red block at (8..15, 8..14).
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 8, kBarHostY + 8), RGB(255, 0, 0));
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 15, kBarHostY + 14), RGB(255, 0, 0));
  // Grey pixels of the bitmap strip are left out, so the bar face shows through.
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 5, kBarHostY + 5), g.clrBarFace);  // the image's grey
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 0, kBarHostY + 0), g.clrBarFace);  // the border
  // Button 2 (32..55): green block at 32 + 4 + 4.
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 40, kBarHostY + 8), RGB(0, 255, 0));
  // The separator's etched line in the middle of its 8 pixels.
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 27, kBarHostY + 10), g.clrBarShadow);
  // The separator spans 24..32, and its etched line is shadow at x 27 and highlight at x 28.
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 28, kBarHostY + 10), g.clrBarHilite);
}

TEST_F(ToolBarFixture, ClickSendsTheCommandToTheOwnerAndHoverShowsTheHotImage) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  // Hovering button 0 makes it hot, with a raised frame: highlight at its top-left and shadow at
  // its bottom-right. Pressing sinks it without a command, which comes only on release. A press on
  // button 3 that is released far off the bar sends nothing.
  wt::StepRunner steps;
  steps.Do("hover", [&] { wt::MouseMove(kBarHostX + 10, kBarHostY + 10); })
      .WaitUntil("hot", [&] { return bar.GetHighlightedButton() == 0; }, 200)
      .Check("hot image and raised frame", [&] {
        return kittest::ScreenColor(kBarHostX + 8, kBarHostY + 8) == RGB(255, 255, 0) &&
               kittest::ScreenColor(kBarHostX + 1, kBarHostY + 1) == g.clrBtnHilite &&
               kittest::ScreenColor(kBarHostX + 23, kBarHostY + 22) == g.clrBtnShadow &&
               // The hot image's half-transparent white pixel (alpha 128) over the button face
               // (192): 255 * 128 / 255 + 192 * 127 / 255 = 223.6, rounded to nearest.
               kittest::ScreenColor(kBarHostX + 4, kBarHostY + 4) == RGB(224, 224, 224);
      })
      .Do("press", [&] { wt::MouseDown(1); })
      .Check("sunken while held", [&] {
        return kittest::ScreenColor(kBarHostX + 1, kBarHostY + 1) == g.clrBtnShadow && host->commands.empty();
      })
      .Do("release", [&] { wt::MouseUp(1); })
      .Check("command", [&] { return host->commands == std::vector<UINT>{ID_KIT_LINE}; })
      .Do("press and leave", [&] {
        wt::MouseMove(kBarHostX + 60, kBarHostY + 10);
        wt::MouseDown(1);
        wt::MouseMove(kBarHostX + 150, kBarHostY + 100);
        wt::MouseUp(1);
      })
      .Check("no command after leaving the button", [&] { return host->commands.size() == 1; });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
}

TEST_F(ToolBarFixture, TipIsTheSecondPartOfTheCommandString) {
  struct Case {
    int x;
    const char16_t* tip;  // nullptr: none
  } cases[] = {{10, u"Line"}, {40, nullptr}, {60, u"Third"}};
  // x 10, 40 and 60 hit buttons 0, 2 and 3, and the ID_KIT_NOTIP button shows no tip.
  for (const Case& c : cases) {
    wt::StepRunner steps;
    steps.Do("away", [&] { wt::MouseMove(kBarHostX + 150, kBarHostY + 150); })
        .Do("hover", [&] { wt::MouseMove(kBarHostX + c.x, kBarHostY + 10); });
    // Moving away first restarts the tip delay for each case. A tip must not show at once, but
    // must show within twice kTipDelayMs.
    if (c.tip) {
      steps.Check("not at once", [&] { return bar.GetShownTip().IsEmpty(); })
          .WaitUntil("tip", [&] { return bar.GetShownTip() == CString(c.tip); }, 2 * CBCGPToolBar::kTipDelayMs);
    } else {
      // This wait never succeeds, so it only lets twice the delay pass. Its failure is ignored,
      // and only the absence of a tip is checked.
      steps.WaitUntil("no tip", [&] { return false; }, 2 * CBCGPToolBar::kTipDelayMs);
    }
    bool passed = steps.Run();
    if (c.tip) {
      EXPECT_TRUE(passed) << c.x << " " << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    } else {
      EXPECT_TRUE(bar.GetShownTip().IsEmpty()) << c.x;
    }
  }
  wt::MouseMove(kBarHostX + 150, kBarHostY + 150);
  kittest::Settle();
  EXPECT_TRUE(bar.GetShownTip().IsEmpty());
}

TEST_F(ToolBarFixture, TipColoursComeFromTheWorkspaceTooltipParameters) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPWorkspace workspace;
  ASSERT_TRUE(workspace.InitTooltipManager());
  // Without the visual-manager theme, the tip takes its fill and border from the parameters. With
  // the theme, the global info background fills it and the info-text colour frames it.
  struct Case {
    BOOL visualManagerTheme;
    COLORREF fill, frame;
  } cases[] = {{FALSE, RGB(10, 20, 30), RGB(200, 0, 0)}, {TRUE, g.clrInfoBk, g.clrInfoText}};
  for (const Case& c : cases) {
    CBCGPToolTipParams params;
    params.m_clrFill = RGB(10, 20, 30);
    params.m_clrBorder = RGB(200, 0, 0);
    params.m_bVislManagerTheme = c.visualManagerTheme;
    workspace.GetTooltipManager()->SetTooltipParams(BCGP_TOOLTIP_TYPE_ALL, nullptr, &params);
    wt::StepRunner steps;
    steps.Do("away", [&] { wt::MouseMove(kBarHostX + 150, kBarHostY + 150); })
        .Do("hover", [&] { wt::MouseMove(kBarHostX + 10, kBarHostY + 10); })
        .WaitUntil("tip", [&] { return !bar.GetShownTip().IsEmpty(); }, 2 * CBCGPToolBar::kTipDelayMs);
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    // The tip's top-left corner is 2 pixels below the button's bottom-left one.
    EXPECT_EQ(kittest::ScreenColor(kBarHostX + 1, kBarHostY + 25), c.frame) << c.visualManagerTheme;
    // The frame is sampled at bar (1, 25), which is button 0's bottom of 23 plus 2; the fill is
    // sampled one pixel further in.
    EXPECT_EQ(kittest::ScreenColor(kBarHostX + 2, kBarHostY + 26), c.fill) << c.visualManagerTheme;
  }
}

// The owner has no handlers: an update that disables commands without one greys every button,
// and a disabled button neither highlights nor sends.
class NoHandlerTarget : public CCmdTarget {};

TEST_F(ToolBarFixture, UpdateThroughATargetDisablesButtonsWithoutHandlers) {
  NoHandlerTarget target;
  // The target has no handlers, so with the disable flag set the three command buttons 0, 2 and 3
  // all end up disabled.
  bar.OnUpdateCmdUI(&target, TRUE);
  for (int i : {0, 2, 3}) EXPECT_TRUE(bar.GetButtonStyle(i) & TBBS_DISABLED) << i;
  host->UpdateWindow();
  kittest::Settle();
  // Red (255,0,0) greyed: 128 + (30 * 255 / 100) / 2 = 166.
  EXPECT_EQ(kittest::ScreenColor(kBarHostX + 8, kBarHostY + 8), RGB(166, 166, 166));
  wt::Click(kBarHostX + 10, kBarHostY + 10);
  kittest::Settle();
  EXPECT_TRUE(host->commands.empty());
  EXPECT_EQ(bar.GetHighlightedButton(), -1);
  bar.OnUpdateCmdUI(&target, FALSE);  // without the flag nothing changes
  EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
}

TEST_F(ToolBarFixture, MenuButtonOpensItsMenuAndTheChosenCommandGoesToTheOwner) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_KIT_MENU));
  // Button 0 becomes a menu button for the first submenu of IDM_KIT_MENU and keeps ID_KIT_LINE.
  ASSERT_TRUE(bar.ReplaceButton(0, new CBCGPToolbarMenuButton(ID_KIT_LINE, menu.GetSubMenu(0)->GetSafeHmenu(), -1)));
  // This maps the strip's commands to their images, so the menu can show the Line command's image
  // beside its item.
  ASSERT_TRUE(CBCGPToolBar::AddImagesFromToolBar(IDR_KIT_TOOLS, IDR_KIT_TOOLS));
  CBCGPPopupMenu* popup = nullptr;
  // Gives the centre of item i in screen coordinates.
  auto itemCentre = [&](CBCGPPopupMenu* m, int i) {
    CRect r = m->GetItemRect(i);
    m->ClientToScreen(&r);
    return r.CenterPoint();
  };
  // The menu opens below the button at bar (1, 23), with five items; item 4 is greyed and item 3
  // opens a sub-menu. Choosing Gamma there sends only that command and closes the menu, and
  // clicking the greyed item leaves it open. The keyboard then picks Beta, and Escape closes the
  // menu with no command.
  wt::StepRunner steps;
  steps.Do("press the menu button", [&] { wt::Click(kBarHostX + 10, kBarHostY + 10); })
      .WaitUntil("menu open", [&] { return (popup = CBCGPPopupMenu::GetActiveMenu()) != nullptr; }, 200)
      .Check("items", [&] {
        return popup->GetItemCount() == 5 && popup->GetItemText(0) == CString(u"&Line") &&
               popup->GetItemID(2) == ID_KIT_BETA && !popup->IsItemEnabled(4) && host->commands.empty();
      })
      .Check("below the button", [&] {
        CRect r;
        popup->GetWindowRect(&r);
        return r.left == kBarHostX + 1 && r.top == kBarHostY + 23;
      })
      .Check("the command's toolbar image beside Line", [&] {
        CPoint c = itemCentre(popup, 0);
        CRect r;
        popup->GetWindowRect(&r);
        // The 16x15 image is centred in the 24-pixel column after the 1-pixel border.
        CRect item = popup->GetItemRect(0);
        // Horizontally the point is 1 border + (24 - 16) / 2 = 4 + 8 into the image. Vertically,
        // an item 21 high puts the image (21 - 15) / 2 = 3 down, so the sampled point is 11 below
        // the item top.
        return kittest::ScreenColor(r.left + 1 + 4 + 8, r.top + item.top + (item.Height() - 15) / 2 + 8) ==
                   RGB(255, 0, 0) &&
               c.x > 0;
      })
      .Do("open the sub-menu", [&] {
        CPoint c = itemCentre(popup, 3);
        wt::MouseMove(c.x, c.y);
      })
      .WaitUntil("sub-menu", [&] { return popup->GetSubMenu() != nullptr; }, 200)
      .Do("choose Gamma", [&] {
        CPoint c = itemCentre(popup->GetSubMenu(), 0);
        wt::Click(c.x, c.y);
      })
      .WaitUntil("command", [&] { return !host->commands.empty(); }, 200)
      .Check("Gamma went to the owner and the menu closed", [&] {
        return host->commands == std::vector<UINT>{ID_KIT_GAMMA} && CBCGPPopupMenu::GetActiveMenu() == nullptr;
      })
      .Do("open again", [&] { wt::Click(kBarHostX + 10, kBarHostY + 10); })
      .WaitUntil("open", [&] { return (popup = CBCGPPopupMenu::GetActiveMenu()) != nullptr; }, 200)
      .Do("a grayed item does nothing", [&] {
        CPoint c = itemCentre(popup, 4);
        wt::Click(c.x, c.y);
      })
      .Check("still open", [&] { return CBCGPPopupMenu::GetActiveMenu() == popup; })
      .Do("keyboard: down twice, enter", [&] {
        wt::KeyDown(VK_DOWN);
        wt::KeyUp(VK_DOWN);
        wt::KeyDown(VK_DOWN);
        wt::KeyUp(VK_DOWN);
        wt::KeyDown(VK_RETURN);
        wt::KeyUp(VK_RETURN);
      })
      .WaitUntil("Beta", [&] { return host->commands.size() == 2; }, 200)
      .Check("Beta chosen", [&] { return host->commands[1] == ID_KIT_BETA; })
      .Do("open and escape", [&] { wt::Click(kBarHostX + 10, kBarHostY + 10); })
      .WaitUntil("open", [&] { return CBCGPPopupMenu::GetActiveMenu() != nullptr; }, 200)
      .Do("escape", [&] {
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      })
      .WaitUntil("closed", [&] { return CBCGPPopupMenu::GetActiveMenu() == nullptr; }, 200)
      .Check("no command", [&] { return host->commands.size() == 2; });
  // The result is kept so the images added above are reset even when a step failed, before the
  // assertion can return.
  bool ok = steps.Run();
  CBCGPToolBar::ResetAllImages();
  ASSERT_TRUE(ok) << steps.Failures()[0];
}

}  // namespace

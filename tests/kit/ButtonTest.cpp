/*
 * Checks the kit's buttons on screen. Each fixture test creates a button in a command host at
 * (200, 150), paints it, and reads pixels relative to the host. Simulated pointer input drives
 * hover, tooltip, click and check behaviour. The host records the commands it receives, and the
 * services hooks record programs the link button starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPButton.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPURLLinkButton.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/CBCGPWinXPVisualManager.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/kit/data/KitTest.h"

namespace wt = zurerer::window::testing;
namespace st = zurerer::services::testing;

namespace {

constexpr int kButtonHostX = 200;
constexpr int kButtonHostY = 150;
constexpr UINT kButtonId = 600;

class ButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset every time because some tests switch to another manager.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    host = std::make_unique<kittest::CommandHost>(kButtonHostX, kButtonHostY, 200, 120);
    // Cleared so that each test sees only the programs it started itself.
    st::ClearSpawnedPrograms();
  }
  void TearDown() override {
    host.reset();
    wt::MouseMove(1000, 700);
    kittest::Settle();
  }
  void Show() {
    host->UpdateWindow();
    kittest::Settle();
  }
  // Takes coordinates relative to the host: At(10, 10) reads screen pixel (210, 160).
  COLORREF At(int x, int y) { return kittest::ScreenColor(kButtonHostX + x, kButtonHostY + y); }
  std::unique_ptr<kittest::CommandHost> host;
};

TEST_F(ButtonFixture, ThreeDButtonFramesItsCentredImage) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), host.get(), kButtonId));
  ASSERT_TRUE(button.SetImage(IDR_KIT_TOOLS));
  // The 48 x 15 image plus a 3-pixel margin on every side gives 54 x 21.
  EXPECT_EQ(button.SizeToContent(), CSize(54, 21));
  Show();
  // Frame: highlight / dark shadow outside, light / shadow inside; the 48 x 15 picture at (3, 3).
  EXPECT_EQ(At(10, 10), g.clrBtnHilite);
  EXPECT_EQ(At(11, 11), g.clrBtnLight);
  // After sizing, the button spans (10, 10) to (63, 30), so the corner takes the outer dark shadow
  // and one pixel inward takes the inner shadow.
  EXPECT_EQ(At(63, 30), g.clrBtnDkShadow);
  EXPECT_EQ(At(62, 29), g.clrBtnShadow);
  // The +3 is the margin and the +4 lands inside the picture. The second sample is 16 pixels
  // further right.
  EXPECT_EQ(At(10 + 3 + 4, 10 + 3 + 4), RGB(255, 0, 0));
  EXPECT_EQ(At(10 + 3 + 16 + 4, 10 + 3 + 4), RGB(0, 255, 0));
  EXPECT_EQ(At(10 + 3, 10 + 3), g.clrBtnFace);  // the picture's grey is left out
}

TEST_F(ButtonFixture, ThreeDButtonTakesTheManagersFaceOnlyWithTheKitButtonLook) {
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPWinXPVisualManager));
  auto* xp = static_cast<CBCGPWinXPVisualManager*>(CBCGPVisualManager::GetInstance());
  BCGPGLOBAL_DATA& g = GetGlobalData();
  // The same manager paints two different faces depending only on the global flag. The flag is set
  // back to TRUE afterwards for later tests.
  for (BOOL look : {TRUE, FALSE}) {
    g.m_bUseWinXPButtonLook = look;
    CBCGPButton button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), host.get(), kButtonId));
    Show();
    EXPECT_EQ(At(35, 25), look ? xp->m_clrBarBkgnd : g.clrBtnFace) << look;
  }
  g.m_bUseWinXPButtonLook = TRUE;
}

TEST_F(ButtonFixture, FlatButtonShowsItsHotImageTipAndHandCursorUnderThePointer) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), host.get(), kButtonId));
  button.m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
  ASSERT_TRUE(button.SetBitmapsById(IDR_KIT_TOOLS, IDP_KIT_HOT, 0));
  button.SetToolTipText(u"Close the Tool");
  button.UseHandCursor();
  // A flat button has no margin, so it sizes to the bare 48 x 15 image, covering host (10, 10) to
  // (57, 24).
  EXPECT_EQ(button.SizeToContent(), CSize(48, 15));
  Show();
  EXPECT_EQ(At(10 + 4, 10 + 4), RGB(255, 0, 0));
  EXPECT_EQ(At(10, 10), g.clrBtnFace);  // no frame while the pointer is elsewhere
  wt::StepRunner steps;
  // Host point (30, 15) lies inside that 48 x 15 button, and (57, 24) is its bottom-right pixel.
  steps.Do("hover", [&] { wt::MouseMove(kButtonHostX + 30, kButtonHostY + 15); })
      .WaitUntil("hot", [&] { return button.IsHighlighted(); }, 200)
      .Do("paint", [&] { Show(); })
      .Check("hot image, raised frame, hand", [&] {
        return At(10 + 4, 10 + 4) == RGB(255, 255, 0) && At(10, 10) == g.clrBtnHilite &&
               At(57, 24) == g.clrBtnShadow && ::GetCursor() == ::LoadCursorW(nullptr, IDC_HAND);
      })
      .WaitUntil("tip", [&] { return button.GetShownTip() == CString(u"Close the Tool"); },
                 2 * CBCGPToolBar::kTipDelayMs)
      .Do("click", [&] { wt::Click(kButtonHostX + 30, kButtonHostY + 15); })
      .WaitUntil("command", [&] { return !host->commands.empty(); }, 200)
      .Do("leave", [&] { wt::MouseMove(kButtonHostX + 150, kButtonHostY + 100); })
      .WaitUntil("not hot", [&] { return !button.IsHighlighted(); }, 200)
      .Check("tip gone", [&] { return button.GetShownTip().IsEmpty(); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // The single click produced exactly one command, carrying the button's id.
  EXPECT_EQ(host->commands, std::vector<UINT>{kButtonId});
}

TEST_F(ButtonFixture, CheckStyleButtonKeepsItsStateAndShowsPressedWhileChecked) {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  CBCGPButton button;
  ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 70, 40), host.get(),
                            kButtonId));
  EXPECT_TRUE(button.IsCheckButton());
  EXPECT_EQ(button.GetCheck(), 0);
  // Each click toggles the auto-check state and also sends a command, so three clicks give three
  // commands.
  for (int expected : {1, 0, 1}) {
    wt::Click(kButtonHostX + 40, kButtonHostY + 25);
    kittest::Settle();
    EXPECT_EQ(button.GetCheck(), expected);
  }
  EXPECT_EQ(host->commands.size(), 3u);
  // The pointer is moved away so that the sunken frame comes from the checked state and not from
  // hover.
  wt::MouseMove(kButtonHostX + 150, kButtonHostY + 100);
  Show();
  EXPECT_EQ(At(10, 10), g.clrBtnDkShadow);  // checked: sunken
  button.SetCheck(0);
  Show();
  EXPECT_EQ(At(10, 10), g.clrBtnHilite);
}

TEST(URLLinkButton, OnlyWebAndMailAddressesAreOpenable) {
  struct Case {
    const char16_t* target;
    BOOL openable;
  } cases[] = {
      {u"http://example.org/", TRUE},  {u"HTTPS://example.org/a?b=c", TRUE}, {u"mailto:me@example.org", TRUE},
      {u"mailto:", FALSE},             {u"https://", FALSE},                  {u"file:///etc/passwd", FALSE},
      {u"/usr/bin/xterm", FALSE},      {u"-e", FALSE},                         {u"javascript:alert(1)", FALSE},
      {u"ftp://example.org/", FALSE},  {u"", FALSE},
  };
  // Only http, https and mailto with something after the scheme count as openable, whatever the
  // case of the scheme.
  for (const Case& c : cases)
    EXPECT_EQ(CBCGPURLLinkButton::IsOpenableURL(CString(c.target)), c.openable) << CString(c.target).ToUtf8();
}

TEST_F(ButtonFixture, LinkClickOpensItsAddressThroughTheDesktopOpenerAndRefusesOthers) {
  CBCGPURLLinkButton link;
  ASSERT_TRUE(link.Create(u"Write to us", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), host.get(), kButtonId));
  link.SetURLPrefix(u"mailto:");
  link.SetURL(u"team@example.org");
  CSize size = link.SizeToContent();
  EXPECT_GT(size.cx, 20);
  Show();
  // The click passes prefix plus address to xdg-open and still sends the button's command.
  wt::Click(kButtonHostX + 12, kButtonHostY + 12);
  kittest::Settle();
  EXPECT_EQ(st::SpawnedPrograms(), (std::vector<std::vector<std::string>>{{"xdg-open", "mailto:team@example.org"}}));
  EXPECT_EQ(host->commands, std::vector<UINT>{kButtonId});
  link.SetURLPrefix(nullptr);
  link.SetURL(u"file:///home/user/.ssh/id_rsa");
  wt::Click(kButtonHostX + 12, kButtonHostY + 12);
  kittest::Settle();
  EXPECT_EQ(st::SpawnedPrograms().size(), 1u);
  // With no address set, the target falls back to the button text, which is not openable either.
  link.SetURL(nullptr);  // the text is no address either
  EXPECT_EQ(link.GetTarget(), CString(u"Write to us"));
  wt::Click(kButtonHostX + 12, kButtonHostY + 12);
  kittest::Settle();
  EXPECT_EQ(st::SpawnedPrograms().size(), 1u);
}

}  // namespace

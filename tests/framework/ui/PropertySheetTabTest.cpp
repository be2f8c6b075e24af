/*
 * Tests the tab control of a modal CPropertySheet. It checks one tab per page with the page
 * titles, and that a click on a tab switches the visible page unless the active page's
 * OnKillActive refuses. It also checks where the page sits inside the tab control, that the page's
 * controls stay visible across the tab control's repaints, and that Tab walks the page's controls.
 * DoModal blocks, so each test starts it through uitest::RunLater and drives it with a StepRunner
 * whose later steps run inside the modal loop. Values are captured into locals and checked after
 * Run returns.
 */
#include <gtest/gtest.h>

#include "framework/ui/CPropertyPage.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

class TitledPage : public CPropertyPage {
 public:
  // Passing UINT(0) names no resource, so the page is built from m_templateBytes. PSP_USETITLE
  // makes pszTitle the tab text; the pointer is kept, not copied, and the tests pass literals.
  TitledPage(LPCWSTR title, std::vector<BYTE> bytes) : CPropertyPage(UINT(0)) {
    m_templateBytes = std::move(bytes);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = title;
  }
  bool holdOn = false;  // refuses to be left
  // FALSE keeps this page active, and the test then expects the tab selection to go back to it.
  BOOL OnKillActive() override { return holdOn ? FALSE : CPropertyPage::OnKillActive(); }
};

std::vector<BYTE> TabPageTemplate() {
  return uitest::DialogTemplateBytes(WS_CHILD | DS_CONTROL, 120, 60, u"Page",
                                     {{u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 5, 5, 60, 14, 301}});
}

// Clicks the centre of the item rectangle, converted from tab-control client coordinates to screen
// coordinates for wt::Click.
void ClickTab(CPropertySheet& sheet, int index) {
  CTabCtrl* tabs = sheet.GetTabControl();
  RECT r{};
  tabs->GetItemRect(index, &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::ClientToScreen(tabs->m_hWnd, &p);
  wt::Click(p.x, p.y);
}

TEST(PropertySheetTabs, TabsSwitchPagesUnlessThePageHoldsOn) {
  uitest::RegisterTestControls();
  TitledPage general(u"General", TabPageTemplate());
  TitledPage colours(u"Colours", TabPageTemplate());
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&general);
  sheet.AddPage(&colours);
  wt::StepRunner steps;
  INT_PTR result = 0;
  WCHAR title[16] = {};
  RECT tabRect{};
  RECT pageRect{};
  // RunLater posts DoModal, so this step returns and the following steps run from inside the modal
  // loop.
  steps.Do("run", [&] { uitest::RunLater([&] { result = sheet.DoModal(); }); })
      .WaitUntil("shown", [&] { return sheet.m_hWnd && general.m_hWnd && ::IsWindowVisible(sheet.m_hWnd); }, 500)
      .Check("one tab per page, the first chosen",
             [&] {
               CTabCtrl* tabs = sheet.GetTabControl();
               // Fails unless there are exactly two tabs and the first one is selected.
               if (!tabs || tabs->GetItemCount() != 2 || tabs->GetCurSel() != 0) return false;
               TCITEMW item{};
               item.mask = TCIF_TEXT;
               item.pszText = title;
               // Matches the 16 units of title.
               item.cchTextMax = 16;
               tabs->GetItem(1, &item);
               ::GetWindowRect(tabs->m_hWnd, &tabRect);
               ::GetWindowRect(general.m_hWnd, &pageRect);
               return std::u16string(title) == u"Colours";
             })
      .Do("click the second tab", [&] { ClickTab(sheet, 1); })
      .WaitUntil("second page", [&] { return colours.m_hWnd && ::IsWindowVisible(colours.m_hWnd); }, 500)
      .Check("first page hidden", [&] { return !::IsWindowVisible(general.m_hWnd) && sheet.GetActiveIndex() == 1; })
      .Do("hold on and click the first tab",
          [&] {
            colours.holdOn = true;
            ClickTab(sheet, 0);
          })
      .WaitUntil("tab back", [&] { return sheet.GetTabControl()->GetCurSel() == 1; }, 200)
      .Check("still the second page", [&] { return sheet.GetActiveIndex() == 1 && ::IsWindowVisible(colours.m_hWnd); })
      .Do("close",
          [&] {
            colours.holdOn = false;
            sheet.PressButton(PSBTN_CANCEL);
          })
      .WaitUntil("closed", [&] { return sheet.m_hWnd == nullptr; }, 500);
  // On failure, the first recorded failure is printed.
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(result, IDCANCEL);
  // The page sits inside the tab control's display area, below the tabs.
  EXPECT_GT(pageRect.top, tabRect.top + 10);
  EXPECT_GE(pageRect.left, tabRect.left + 2);
  EXPECT_LE(pageRect.right, tabRect.right - 2);
  uitest::DrainQueue();
}

// A page of two fields and a black swatch, the one colour neither the tab control nor the sheet
// paints.
std::vector<BYTE> SwatchPageTemplate() {
  return uitest::DialogTemplateBytes(WS_CHILD | DS_CONTROL, 120, 60, u"Page",
                                     {{u"Static", u"", WS_VISIBLE | SS_BLACKRECT, 5, 5, 40, 20, 310},
                                      {u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 5, 30, 40, 14, 301},
                                      {u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 60, 30, 40, 14, 302}});
}

TEST(PropertySheetTabs, PageShowsOverTheTabControlThroughItsRepaintsAndTabWalksItsControls) {
  uitest::RegisterTestControls();
  TitledPage general(u"General", SwatchPageTemplate());
  TitledPage colours(u"Colours", SwatchPageTemplate());
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&general);
  sheet.AddPage(&colours);
  // The expected swatch colour is read from COLOR_3DDKSHADOW and packed as 0x00RRGGBB to match
  // what wt::ScreenPixel answers.
  const std::uint32_t black = [] {
    COLORREF c = ::GetSysColor(COLOR_3DDKSHADOW);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }();
  // Samples the screen at the centre of control 310, the swatch.
  auto swatch = [](CPropertyPage& page) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(page.m_hWnd, 310), &r);
    return wt::ScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  std::vector<std::uint32_t> seen;
  std::vector<int> focused;
  auto press = [](int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  };
  wt::StepRunner steps;
  steps.Do("run", [&] { uitest::RunLater([&] { sheet.DoModal(); }); })
      .WaitUntil("shown", [&] { return sheet.m_hWnd && general.m_hWnd && ::IsWindowVisible(sheet.m_hWnd); }, 500)
      .Do("look", [&] { seen.push_back(swatch(general)); })
      .Do("repaint the tab control", [&] {
        ::InvalidateRect(sheet.GetTabControl()->m_hWnd, nullptr, TRUE);
        ::UpdateWindow(sheet.GetTabControl()->m_hWnd);
        // Sampled again after forcing an immediate repaint of the tab control. Had that repaint
        // covered the page, this sample would differ.
        seen.push_back(swatch(general));
      })
      .Do("focus and Tab", [&] {
        // Focus starts on the first tab-stop edit (301), and Tab should move it to 302.
        focused.push_back(::GetDlgCtrlID(::GetFocus()));
        press(VK_TAB);
      })
      .Do("read", [&] { focused.push_back(::GetDlgCtrlID(::GetFocus())); })
      .Do("second tab", [&] { ClickTab(sheet, 1); })
      .WaitUntil("second page", [&] { return colours.m_hWnd && ::IsWindowVisible(colours.m_hWnd); }, 500)
      .Do("look", [&] { seen.push_back(swatch(colours)); })
      .Do("close", [&] { sheet.PressButton(PSBTN_CANCEL); })
      .WaitUntil("closed", [&] { return sheet.m_hWnd == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{black, black, black}));
  EXPECT_EQ(focused, (std::vector<int>{301, 302}));
  uitest::DrainQueue();
}

}  // namespace

// The drawing layer on a real X server, beside another program's window: frozen, the frame shows
// the screen as it was, byte for byte; see-through, a click on a white pixel reaches the other
// program while a drawn line shows above it; the close-tool window stays above the frame; Esc goes
// back to the desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CMainFrame.h"
#include "app/CZurererApp.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/ProgramClasses.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "res/resource.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpUntil;
using e2e::TheSession;

constexpr int kW = 1024, kH = 768;
constexpr std::uint32_t kRoot = 0x203040, kOther = 0x4080C0;
// The close-tool window over the desktop layer.
const RECT kCloseTool{918, 5, 1014, 53};

e2e::XTestClient& Client() { return TheSession().client; }

class DrawingLayerX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!TheSession().up) return;
    RegisterProgramClasses();
    auto* tmpl = new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CZurererView));
    TheApp().AddDocTemplate(tmpl);
  }
  static void TearDownTestSuite() {
    if (TheSession().up) TheApp().CloseAllDocuments(TRUE);
  }

  void SetUp() override {
    ASSERT_TRUE(TheSession().up) << TheSession().error;
    auto* tmpl = static_cast<CSingleDocTemplate*>(TheApp().GetDocTemplate(0));
    ASSERT_NE(tmpl->OpenDocumentFile(nullptr, FALSE), nullptr);
    Client().SetRootColour(kRoot);
    Client().ShowOtherWindow(100, 300, 600, 300, kOther);
    ASSERT_TRUE(ScreenShows(400, 450, kOther));
  }
  void TearDown() override {
    e2e::SaveScreenIfFailed();
    if (View() != nullptr) {
      View()->bSwitchState(CZurererView::kHidden);
      View()->GetDocument()->SetModifiedFlag(FALSE);  // the next test's New asks nothing
    }
    Client().HideOtherWindow();
    e2e::PumpFor(100);
  }

  static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
  static CZurererView* View() {
    return Frame() != nullptr ? dynamic_cast<CZurererView*>(Frame()->GetActiveView()) : nullptr;
  }
  static bool ScreenShows(int x, int y, std::uint32_t rgb) {
    return PumpUntil([&] { return Client().Grab(x, y, 1, 1)[0] == rgb; });
  }
  static void AddBlackBar(const CRect& rect) {
    FOPtr<CFORectShape> shape(new CFORectShape);
    shape->Create(rect, CString());
    CFOPropertyValue value;
    value.m_nType = CFOPropertyValue::TypeColor;
    value.m_crValue = RGB(0, 0, 0);
    shape->SetPropValue(P_ID_FILL_COLOR, value);
    shape->SetPropValue(P_ID_LINE_COLOR, value);
    FOShapeSetInt(shape.Get(), P_ID_FILL_TYPE, 1);
    View()->GetCurrentModel()->InsertShape(shape.Get());
    View()->InvalidateAll(TRUE, 0);
  }
  static bool InCloseTool(int x, int y) {
    return x >= kCloseTool.left && x < kCloseTool.right && y >= kCloseTool.top && y < kCloseTool.bottom;
  }
};

TEST_F(DrawingLayerX11, FreezeShowsTheScreenAsItWasUnderTheFrame) {
  const std::vector<std::uint32_t> before = Client().Grab(0, 0, kW, kH);
  View()->bSwitchState(CZurererView::kFrozen);
  // The other program goes away; the frozen frame still shows it.
  Client().HideOtherWindow();
  ASSERT_TRUE(PumpUntil([] { return Frame()->IsWindowVisible(); }));
  ASSERT_TRUE(ScreenShows(400, 450, kOther));
  e2e::PumpFor(200);
  const std::vector<std::uint32_t> after = Client().Grab(0, 0, kW, kH);
  int differ = 0, first = -1;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kW + x;
      if (InCloseTool(x, y) || before[i] == after[i]) continue;
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  }
  EXPECT_EQ(differ, 0) << "first at (" << first % kW << "," << first / kW << ")";
}

TEST_F(DrawingLayerX11, SeeThroughLetsClicksOnWhiteReachTheOtherProgramAndShowsTheDrawing) {
  AddBlackBar(CRect(150, 400, 450, 410));
  View()->bSwitchState(CZurererView::kSeeThrough);
  ASSERT_TRUE(PumpUntil([] { return Frame()->IsWindowVisible(); }));
  // Over the other program the bar shows black, or 60 percent black over it with a compositor.
  const std::uint32_t expected =
      TheSession().compositor ? ((0x40 * 102 / 255) << 16 | (0x80 * 102 / 255) << 8 | (0xC0 * 102 / 255)) : 0;
  EXPECT_TRUE(PumpUntil([&] {
    const std::uint32_t p = Client().Grab(300, 405, 1, 1)[0];
    auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return near(static_cast<int>(p >> 16), static_cast<int>(expected >> 16)) &&
           near(static_cast<int>((p >> 8) & 0xFF), static_cast<int>((expected >> 8) & 0xFF)) &&
           near(static_cast<int>(p & 0xFF), static_cast<int>(expected & 0xFF));
  })) << std::hex << Client().Grab(300, 405, 1, 1)[0];
  EXPECT_TRUE(ScreenShows(500, 500, kOther)) << "white is see-through";
  Client().TakeOtherClicks();
  Client().Click(500, 500);
  EXPECT_TRUE(PumpUntil([] { return Client().TakeOtherClicks() > 0; })) << "the click reaches the other program";
}

TEST_F(DrawingLayerX11, TheCloseToolWindowStaysAboveTheFrameAndEscReturnsToTheDesktop) {
  View()->bSwitchState(CZurererView::kFrozen);
  ASSERT_TRUE(PumpUntil([] { return Frame()->IsWindowVisible() && Frame()->GetCloseTool().IsWindowVisible(); }));
  e2e::PumpFor(200);
  CRect rect;
  Frame()->GetCloseTool().GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(kCloseTool));
  // A click on the close button ends the drawing: the close-tool window was on top to take it.
  Client().Click(930, 20);
  EXPECT_TRUE(PumpUntil([] { return !Frame()->IsWindowVisible(); }));
  EXPECT_EQ(View()->GetShowState(), CZurererView::kHidden);

  View()->bSwitchState(CZurererView::kFrozen);
  ASSERT_TRUE(PumpUntil([] { return Frame()->IsWindowVisible(); }));
  e2e::PumpFor(200);
  Client().Key("Escape", true);
  Client().Key("Escape", false);
  EXPECT_TRUE(PumpUntil([] { return View()->GetShowState() == CZurererView::kSeeThrough; }));
  EXPECT_TRUE(ScreenShows(400, 450, kOther));
}

}  // namespace

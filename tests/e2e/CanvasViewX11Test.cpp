// The canvas view on a real X server: a top-level window holding the view shows, pixel for pixel,
// the board painted straight into a memory DC, which is what the view shows on the virtual desktop
// (the canvas view tests check the same equality there). A drag outline drawn and erased again
// leaves the screen as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CanvasViewClasses.h"
#include "framework/core/CRuntimeClass.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSystem.h"
#include "tests/e2e/E2ESession.h"

namespace {

// The view fills the whole frame, so these are also the view's screen origin and size.
constexpr int kViewLeft = 60;
constexpr int kViewTop = 40;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// The board painted straight into a 32-bit memory DC mapped as the view maps its client area.
std::vector<std::uint32_t> CanvasViewDirectPixels(CFODrawView* view, CFODataModel* model) {
  CRect client;
  view->GetClientRect(&client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.Width();
  // A negative height makes the DIB top-down, so row 0 is the top row, the same order as the
  // screen grab.
  info.bmiHeader.biHeight = -client.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  CDC dc;
  dc.Attach(::CreateCompatibleDC(nullptr));
  void* raw = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
  // The view's mapping includes its scroll position, so this image must be rebuilt after each
  // scroll.
  view->OnPrepareDC(&dc);
  CRect area = client;
  // The client rectangle is converted to logical units and normalised, because the mapping may
  // flip an axis and leave left greater than right.
  dc.DPtoLP(reinterpret_cast<POINT*>(&area), 2);
  area.NormalizeRect();
  CBrush back(model->GetFormProperties()->GetBackColor());
  dc.FillRect(&area, &back);
  // The page-focus flag follows whether the view has a selection, so the model draws the page in
  // the state the view's selection implies.
  model->m_bPageFocus = view->GetSelection()->IsEmpty();
  model->DrawBack(&dc, area);
  model->DrawShapes(&dc, area);
  const auto* bits = static_cast<const std::uint32_t*>(raw);
  std::vector<std::uint32_t> pixels(bits, bits + static_cast<std::size_t>(client.Width()) * client.Height());
  // Only the colour bytes are compared; the top byte of each pixel is cleared.
  for (std::uint32_t& p : pixels) p &= 0x00FFFFFF;
  ::SelectObject(dc.m_hDC, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc.Detach());
  return pixels;
}

// Returns -1 when the sizes differ, so a size mismatch fails both the "== 0" and the "> 0" checks
// in the tests.
int CanvasViewDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return differ;
}

class X11CanvasView : public ::testing::Test {
 protected:
  // Registration happens once per suite here, since every test runs in this one process.
  static void SetUpTestSuite() {
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    RegisterCanvasViewClasses();
  }

  // The shapes are inserted before the view is bound, so the view shows them from its first paint.
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    zurerer::window::Sys();
    model_ = new CFODataModel;
    model_->SetCanvasRect(CRect(0, 0, 900, 700));
    AddShapes();
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, u"Canvas view", WS_POPUP | WS_VISIBLE, kViewLeft, kViewTop, kViewWidth,
                                kViewHeight, nullptr, nullptr));
    view_ = new CFODrawView;
    ASSERT_TRUE(view_->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kViewWidth, kViewHeight), &frame_, 1));
    view_->SetCurrentModel(model_);
    view_->OnInitialUpdate();
  }

  void TearDown() override {
    e2e::SaveScreenIfFailed();
    if (frame_.m_hWnd != nullptr) frame_.DestroyWindow();
    delete model_;
  }

  void AddShapes() {
    FOPtr<CFORectShape> rect(new CFORectShape);
    rect->Create(CRect(30, 30, 260, 180), CString());
    CFOPropertyValue red;
    red.m_nType = CFOPropertyValue::TypeColor;
    red.m_crValue = RGB(220, 30, 30);
    rect->SetPropValue(P_ID_FILL_COLOR, red);
    FOShapeSetInt(rect.Get(), P_ID_FILL_TYPE, 1);
    model_->InsertShape(rect.Get());
    FOPtr<CFOEllipseShape> ellipse(new CFOEllipseShape);
    ellipse->Create(CRect(180, 120, 420, 330), CString());
    model_->InsertShape(ellipse.Get());
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(330, 40, 600, 120), CString(u"Lecture notes"));
    model_->InsertShape(text.Get());
    FOPtr<CFOFreeLineShape> stroke(new CFOFreeLineShape);
    CFOPointArray points;
    // The free line runs to (620,460), past the 640x480 window's scrolled-out area once the scroll
    // bars are shown.
    for (POINT p : {POINT{40, 400}, POINT{90, 360}, POINT{160, 430}, POINT{260, 380}, POINT{620, 460}}) points.Add(p);
    stroke->SetPointArray(&points);
    model_->InsertShape(stroke.Get());
  }

  // The view's client area on the screen (the scroll bars right and below it left out).
  std::vector<std::uint32_t> Screen() {
    CRect client;
    view_->GetClientRect(&client);
    // The view sits at the frame's origin, so its client area starts at (kViewLeft, kViewTop) on
    // the root window.
    return e2e::TheSession().client.Grab(kViewLeft, kViewTop, client.Width(), client.Height());
  }

  CWnd frame_;
  CFODataModel* model_ = nullptr;
  CFODrawView* view_ = nullptr;
};

TEST_F(X11CanvasView, ShowsTheBoardAsPaintedStraight) {
  // The scroll bars show because the 900x700 board is larger than the window.
  ASSERT_TRUE(view_->GetStyle() & WS_VSCROLL) << "a board larger than the window scrolls";
  struct Case {
    int x, y;
  } scrolls[] = {{0, 0}, {120, 90}};
  // At each scroll position the reference image is rebuilt, and the screen is polled until
  // painting has caught up and every pixel matches.
  for (const Case& c : scrolls) {
    view_->ScrollToPosition(c.x, c.y, TRUE);
    const std::vector<std::uint32_t> want = CanvasViewDirectPixels(view_, model_);
    EXPECT_TRUE(e2e::PumpUntil([&] { return CanvasViewDiffering(Screen(), want) == 0; }))
        << CanvasViewDiffering(Screen(), want) << " pixels differ at scroll " << c.x << "," << c.y;
  }
}

TEST_F(X11CanvasView, ADragOutlineErasedLeavesTheScreenAsItWas) {
  // The board must be fully on screen before the outline is drawn, or the erase check would
  // compare against a half-painted screen.
  const std::vector<std::uint32_t> want = CanvasViewDirectPixels(view_, model_);
  ASSERT_TRUE(e2e::PumpUntil([&] { return CanvasViewDiffering(Screen(), want) == 0; }));
  CFOCompList shapes;
  shapes.AddTailList(model_->GetShapes());
  // The actors work on a copy of the model's shape list.
  view_->GetActors()->SetShapes(&shapes);
  auto move = [this](int dx, int dy) {
    view_->RunFeedbackStep(CSize(dx, dy), [this](CDC* dc, CSize offset) {
      view_->GetActors()->MoveActors(dc, offset.cx, offset.cy);
    });
  };
  // A step of (40,25) draws an outline. A second step with no offset is expected to erase it,
  // after which no pixel may differ.
  move(40, 25);
  EXPECT_TRUE(e2e::PumpUntil([&] { return CanvasViewDiffering(Screen(), want) > 0; })) << "the outline shows";
  move(0, 0);
  EXPECT_TRUE(e2e::PumpUntil([&] { return CanvasViewDiffering(Screen(), want) == 0; }))
      << CanvasViewDiffering(Screen(), want) << " pixels differ after the erase";
}

// Another program comes to the front and grabs the pointer in the middle of a free-hand stroke:
// the stroke so far is kept, no outline stays on the screen, and the next stroke draws normally.
TEST_F(X11CanvasView, AnotherProgramGrabbingThePointerEndsAFreeHandStroke) {
  e2e::XTestClient& x = e2e::TheSession().client;
  const int before = static_cast<int>(model_->GetShapes()->GetCount());
  // Arms the free-hand tool, moves to (left,top), presses, then makes six moves that zigzag 30
  // units down and back while stepping 25 right. The press gives the first point and each move
  // adds one, so after move i there are i+1 points. With release false the button stays down.
  auto stroke = [&](int left, int top, bool release) {
    view_->ArmTool(37, CFODrawView::kStateFreeArmed, 28285);
    x.MoveTo(kViewLeft + left, kViewTop + top);
    // The cursor being set shows the view has seen the pointer before the press.
    EXPECT_TRUE(e2e::PumpUntil([&] { return view_->GetViewCursor() != nullptr; }));
    x.Button(1, true);
    EXPECT_TRUE(e2e::PumpUntil([&] { return view_->GetActionState() == CFODrawView::kStateFreeDraw; }));
    for (int i = 1; i <= 6; ++i) {
      x.MoveTo(kViewLeft + left + 25 * i, kViewTop + top + (i % 2 == 0 ? 0 : 30));
      EXPECT_TRUE(e2e::PumpUntil([&] { return view_->GetCollectedPoints().GetSize() == i + 1; }));
    }
    if (release) x.Button(1, false);
  };
  // Clears the selection first, so no selection marks differ from the reference image painted with
  // an empty selection.
  auto showsBoard = [&] {
    view_->DeselectAll();
    const std::vector<std::uint32_t> want = CanvasViewDirectPixels(view_, model_);
    return e2e::PumpUntil([&] { return CanvasViewDiffering(Screen(), want) == 0; });
  };

  stroke(450, 120, false);
  // The other window lies right of the view, at x = 60+640+20 = 720, away from the stroke.
  x.ShowOtherWindow(kViewLeft + kViewWidth + 20, kViewTop, 60, 60, 0x00FF00);
  // Losing the pointer to the other window must end the stroke and return the view to idle without
  // a button release.
  EXPECT_TRUE(e2e::PumpUntil([&] { return view_->GetActionState() == CFODrawView::kStateIdle; }));
  // The other window can take the grab only if the view holds none.
  EXPECT_TRUE(x.GrabPointerOnOtherWindow()) << "our grab is gone";
  ASSERT_EQ(static_cast<int>(model_->GetShapes()->GetCount()), before + 1);
  CFOPointArray points;
  FOAsDrawShape(model_->GetShapes()->GetTail())->GetPoints(points);
  // The six moves plus the pressed point give the seven points kept in the new shape.
  EXPECT_EQ(points.GetSize(), 7);
  EXPECT_EQ(::GetCapture(), nullptr);
  // The button is released and the grab is dropped before the board is compared, so the next
  // stroke starts from a normal state.
  x.Button(1, false);
  x.UngrabPointer();
  x.HideOtherWindow();
  EXPECT_TRUE(showsBoard()) << CanvasViewDiffering(Screen(), CanvasViewDirectPixels(view_, model_))
                            << " pixels differ: an outline stayed";

  // The second stroke is released normally and must add a second shape.
  stroke(450, 300, true);
  EXPECT_TRUE(e2e::PumpUntil([&] { return view_->GetActionState() == CFODrawView::kStateIdle; }));
  EXPECT_EQ(static_cast<int>(model_->GetShapes()->GetCount()), before + 2);
  EXPECT_TRUE(showsBoard());
}

}  // namespace

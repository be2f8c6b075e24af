/*
 * Sets up and tears down the drawing-layer tests on the virtual desktop. SetUp fixes the screen
 * size, a grey wallpaper and default options, and resets the control-centre fields an earlier test
 * may have changed. It then opens a new document through a template made once per process and
 * pumps messages so the windows settle. View, Frame and Doc are looked up afresh from the main
 * window's active view on each call, so they follow whichever document is open. TearDown hides the
 * view, releases Ctrl or Shift left down and clears the modified flag, and the suite's end closes
 * all documents.
 */
#include "tests/app/DrawingLayerFixture.h"

#include "app/CAppContext.h"
#include "app/CZurererApp.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/boards/FOShapeAccess.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "res/resource.h"
#include "tools/CControlCenter.h"

namespace drawtest {

IMPLEMENT_DYNCREATE(TestDrawingView, CZurererView)

namespace {

// The static initialiser runs once, so each test reuses the one template and the app is given it
// only once.
CSingleDocTemplate* Template() {
  static CSingleDocTemplate* made = [] {
    auto* tmpl = new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(TestDrawingView));
    TheApp().AddDocTemplate(tmpl);
    return tmpl;
  }();
  return made;
}

}  // namespace

void DrawingLayerTest::SetUp() {
  wt::SetScreenSize(kScreenW, kScreenH);
  SetUniformWallpaper(0x808080);
  GetAppContext()->m_option.vSetDefault();
  // What an earlier test left in the control centre that the drawing layer reads.
  CControlCenter& centre = ControlCenter();
  centre.m_bCtrlDown = FALSE;
  centre.m_bPointerOn = FALSE;
  centre.m_hPointerCursor = nullptr;
  centre.m_nPane = 1000;
  centre.m_nMode = 0;
  // A null path asks for a new document rather than opening a file.
  ASSERT_NE(Template()->OpenDocumentFile(nullptr, FALSE), nullptr);
  ASSERT_NE(View(), nullptr);
  wt::PumpMessages();
}

void DrawingLayerTest::TearDown() {
  if (View() != nullptr) View()->bSwitchState(CZurererView::kHidden);
  // The 0x8000 bit of GetKeyState marks a key held down; releasing such a key keeps it from
  // reaching the next test.
  for (int key : {VK_CONTROL, VK_SHIFT}) {
    if ((::GetKeyState(key) & 0x8000) != 0) wt::KeyUp(key);
  }
  wt::PumpMessages();
  Doc()->SetModifiedFlag(FALSE);  // the next test's New asks nothing
}

void DrawingLayerTest::TearDownTestSuite() {
  TheApp().CloseAllDocuments(TRUE);
  wt::PumpMessages();
}

CMainFrame* DrawingLayerTest::Frame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

TestDrawingView* DrawingLayerTest::View() const {
  return Frame() != nullptr ? dynamic_cast<TestDrawingView*>(Frame()->GetActiveView()) : nullptr;
}

CZurererDoc* DrawingLayerTest::Doc() const { return static_cast<CZurererDoc*>(View()->GetDocument()); }

void DrawingLayerTest::ShowBoard(int id) {
  ASSERT_TRUE(Boards()->SetCurrentPageById(id));
}

CFODrawShape* DrawingLayerTest::AddSolidRect(const CRect& rect, COLORREF colour) {
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(rect, CString());
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeColor;
  value.m_crValue = colour;
  shape->SetPropValue(P_ID_FILL_COLOR, value);
  shape->SetPropValue(P_ID_LINE_COLOR, value);
  FOShapeSetInt(shape.Get(), P_ID_FILL_TYPE, 1);
  View()->GetCurrentModel()->InsertShape(shape.Get());
  return shape.Get();
}

void DrawingLayerTest::SetPatternWallpaper() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenW) * kScreenH);
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) pixels[static_cast<std::size_t>(y) * kScreenW + x] = PatternPixel(x, y);
  }
  wt::SetWallpaper(kScreenW, kScreenH, pixels);
}

// The single pixel covers the whole screen, as the probes at any point expect.
void DrawingLayerTest::SetUniformWallpaper(std::uint32_t rgb) { wt::SetWallpaper(1, 1, {rgb}); }

void DrawingLayerTest::Type(const std::vector<int>& held, int key) {
  for (int k : held) wt::KeyDown(k);
  wt::KeyDown(key);
  wt::KeyUp(key);
  for (int k : held) wt::KeyUp(k);
  wt::PumpMessages();
}

}  // namespace drawtest

/*
 * Checks how a text shape opens its link and repaints, and where the active view and document come
 * from. The link tests clear the services test hook's record of spawned programs, act on a shape,
 * then compare the recorded argument vectors. The repaint test reads a popup window's update
 * region after validating it. The last test builds an application with a single-document template
 * and watches the global lookups before the main frame exists, while it exists, and after it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "platform/services/ServicesTesting.h"
#include "tests/canvas/text/TextTestSupport.h"

using namespace text_test;
namespace st = zurerer::services::testing;

namespace {

using Spawned = std::vector<std::vector<std::string>>;

// The path holds blanks, quotes, an ampersand and a $( ) sequence, and it must reach xdg-open
// unchanged as one argument; the call must return more than 32.
TEST(CFODrawShapeLinks, OpenLinkHandsThePathToTheOpenerAsOneArgument) {
  TextShapePtr shape = MakeText(RECT{0, 0, 50, 20}, u"");
  st::ClearSpawnedPrograms();
  EXPECT_GT(shape->OpenLink(u"/tmp/notes with blanks \"quoted\" & $(x).pdf", SW_SHOW), 32);
  EXPECT_EQ(st::SpawnedPrograms(), (Spawned{{"xdg-open", "/tmp/notes with blanks \"quoted\" & $(x).pdf"}}));
}

TEST(CFODrawShapeLinks, ClickActionsOpenTheLinkTextOnlyForTheirActions) {
  // Action 3 turns a relative link into an absolute path under the working directory, so its
  // expected argument is built from getcwd.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  struct ClickCase {
    int action;
    std::u16string link;
    Spawned spawned;
  };
  // Actions 1 to 4 open the link text, with action 3 prefixing the working directory to "-rf
  // notes.txt". Actions 0 and 5, and an empty link, spawn nothing.
  const ClickCase cases[] = {
      {1, u"https://example.org/a b?c=\"d\"", {{"xdg-open", "https://example.org/a b?c=\"d\""}}},
      {2, u"/srv/slides.pdf", {{"xdg-open", "/srv/slides.pdf"}}},
      {3, u"-rf notes.txt", {{"xdg-open", std::string(cwd) + "/-rf notes.txt"}}},
      {4, u"mailto:lecturer@example.org", {{"xdg-open", "mailto:lecturer@example.org"}}},
      {0, u"/srv/slides.pdf", {}},
      {5, u"/srv/slides.pdf", {}},
      {1, u"", {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.action);
    TextShapePtr shape = MakeText(RECT{0, 0, 50, 20}, u"");
    // The link goes in as a string property, so both its value and its type are set before
    // SetPropValue.
    SetProp(shape.Get(), P_ID_CLICK_ACTION, c.action);
    CFOPropertyValue link;
    link.m_strValue = c.link.c_str();
    link.m_nType = CFOPropertyValue::TypeString;
    shape->SetPropValue(P_ID_LINK_TEXT, link);
    // Cleared after setup so that only what DoClickAction spawns is compared.
    st::ClearSpawnedPrograms();
    shape->DoClickAction();
    EXPECT_EQ(st::SpawnedPrograms(), c.spawned);
  }
}

TEST(CFODrawShapeLinks, InvalidateRectMarksTheRectangleGrownByTwoInTheShapesWindow) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"w", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  window.UpdateWindow();
  // Clearing the update region left by creation lets the later GetUpdateRect calls see only what
  // the shape invalidates.
  window.ValidateRect(nullptr);
  TextShapePtr shape = MakeText(RECT{40, 50, 90, 70}, u"");
  shape->InvalidateRect(CRect(40, 50, 90, 70));  // no window yet: nothing
  shape->SetParentWnd(&window);
  CRect update;
  // Nothing was marked, because InvalidateRect ran before the shape had a parent window.
  EXPECT_FALSE(window.GetUpdateRect(&update));
  // InvalidateShape grows the shape's rect by 2 on each side: 40,50,90,70 becomes 38,48,92,72.
  shape->InvalidateShape();
  ASSERT_TRUE(window.GetUpdateRect(&update));
  EXPECT_EQ(update, CRect(38, 48, 92, 72));
  window.ValidateRect(nullptr);
  // Invalidate marks the whole 300 by 200 client area, not just the shape's rect.
  shape->Invalidate();
  ASSERT_TRUE(window.GetUpdateRect(&update));
  EXPECT_EQ(update, CRect(0, 0, 300, 200));
  window.DestroyWindow();
}

// Minimal document, view and frame classes with dynamic creation, so the template can build them
// from their runtime classes.
class LinkDoc : public CDocument {
  DECLARE_DYNCREATE(LinkDoc)
};
IMPLEMENT_DYNCREATE(LinkDoc, CDocument)

class LinkView : public CView {
  DECLARE_DYNCREATE(LinkView)

 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(LinkView, CView)

class LinkFrame : public CFrameWnd {
  DECLARE_DYNCREATE(LinkFrame)
};
IMPLEMENT_DYNCREATE(LinkFrame, CFrameWnd)

TEST(CFOGlobalData, ActiveViewAndDocumentComeFromTheMainFrame) {
  EXPECT_EQ(FOGetActiveView(), nullptr);  // no application
  EXPECT_EQ(FOGetActiveDocument(), nullptr);
  {
    CWinApp app(u"TextShapeTest");
    EXPECT_EQ(FOGetActiveView(), nullptr);  // no main window
    auto* tmpl = new CSingleDocTemplate(1, RUNTIME_CLASS(LinkDoc), RUNTIME_CLASS(LinkFrame), RUNTIME_CLASS(LinkView));
    app.AddDocTemplate(tmpl);
    // OnFileNew creates the document, frame and view through the template, and the frame becomes
    // m_pMainWnd.
    app.OnFileNew();
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_EQ(FOGetActiveView(), frame->GetActiveView());
    EXPECT_EQ(FOGetActiveDocument(), tmpl->GetOnlyDocument());
    EXPECT_NE(FOGetActiveDocument(), nullptr);
    // Once the main frame is destroyed the lookups return null again, and they stay null after the
    // application goes out of scope.
    frame->DestroyWindow();
    EXPECT_EQ(FOGetActiveView(), nullptr);
  }
  EXPECT_EQ(FOGetActiveView(), nullptr);
}

}  // namespace

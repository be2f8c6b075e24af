/*
 * Tests the document/view framework through a single-document app. TestApp holds a
 * CSingleDocTemplate that ties TestDoc, TestFrame and TestView together. Each test opens a
 * document with OnFileNew or OpenDocumentFile and then reaches the parts through Frame, View and
 * Doc. Commands sent to the frame are routed through the maps of the view, the document and the
 * app, and the view's update handler can block one of them. Other tests cover save questions
 * answered through the canned message box answer, failed saves, exceptions in handlers, keys and
 * wheel scrolling in the running loop, drag autoscroll on a fake clock, status text, the profile
 * and recent file list, and numbered frame titles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/CArchive.h"
#include "framework/core/CArchiveException.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CCreateContext.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/COleDropTarget.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/CScrollView.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Clock.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Command ids handled in the maps of the view (gated and throwing), the document and the app.
constexpr UINT kGatedCmd = 32800;
constexpr UINT kDocCmd = 32801;
constexpr UINT kAppCmd = 32802;
constexpr UINT kThrowCmd = 32803;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Document holding one string. Its message map handles kDocCmd, so routing can be seen to reach
// it.
class TestDoc : public CDocument {
  DECLARE_DYNCREATE(TestDoc)

 public:
  CString text;
  bool failStore = false;
  int docCommands = 0;

  // Clears the text whenever the framework empties the document.
  void DeleteContents() override { text.Empty(); }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << text;
      // The throw comes after the text has been written, so the save fails with data already in
      // the archive.
      if (failStore) AfxThrowArchiveException(CArchiveException::genericException, nullptr);
    } else {
      ar >> text;
    }
  }
  void OnDocCmd() { ++docCommands; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
  ON_COMMAND(kDocCmd, OnDocCmd)
END_MESSAGE_MAP()

class TestView : public CScrollView {
  DECLARE_DYNCREATE(TestView)

 public:
  // Static because it is counted across the views of a test; SetUp resets it.
  static int initialUpdates;
  bool gateOpen = false;
  int gatedRuns = 0;
  std::vector<UINT> ctrlKeys;
  POINT drawOrigin{-1, -1};

  // Keeps the viewport origin of the DC the view is drawn with.
  void OnDraw(CDC* pDC) override { drawOrigin = pDC->GetViewportOrg(); }
  void OnInitialUpdate() override {
    ++initialUpdates;
    // The total size is 2000 by 1500 pixels, with pages of 100 and lines of 10. The scroll tests
    // count in these lines.
    SetScrollSizes(MM_TEXT, CSize(2000, 1500), CSize(100, 100), CSize(10, 10));
    CScrollView::OnInitialUpdate();
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // GetKeyState is negative while Ctrl is held. The Ctrl key's own press is left out, and a
    // captured key is swallowed by returning TRUE.
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && pMsg->wParam != VK_CONTROL) {
      ctrlKeys.push_back(static_cast<UINT>(pMsg->wParam));
      return TRUE;
    }
    return CScrollView::PreTranslateMessage(pMsg);
  }
  void OnGated() { ++gatedRuns; }
  // Enables kGatedCmd only while gateOpen is set.
  void OnUpdateGated(CCmdUI* pCmdUI) { pCmdUI->Enable(gateOpen); }
  void OnThrow() { AfxThrowArchiveException(CArchiveException::badIndex, nullptr); }
  // Current scroll position in device units.
  CPoint Position() const { return GetDeviceScrollPosition(); }
  DECLARE_MESSAGE_MAP()
};
int TestView::initialUpdates = 0;
IMPLEMENT_DYNCREATE(TestView, CScrollView)
BEGIN_MESSAGE_MAP(TestView, CScrollView)
  ON_COMMAND(kGatedCmd, OnGated)
  ON_UPDATE_COMMAND_UI(kGatedCmd, OnUpdateGated)
  ON_COMMAND(kThrowCmd, OnThrow)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(TestFrame)
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(u"FrameworkTest") {}
  int appCommands = 0;
  CString promptAnswer;
  // Answers the file prompt without showing a window; an empty promptAnswer acts as Cancel.
  BOOL DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*) override {
    if (promptAnswer.IsEmpty()) return FALSE;
    fileName = promptAnswer;
    return TRUE;
  }
  void OnAppCmd() { ++appCommands; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(kAppCmd, OnAppCmd)
END_MESSAGE_MAP()

class DocViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::RegisterTestControls();
    wt::ClearMessageBoxes();
    wt::SetMessageBoxAnswer(0);
    TestView::initialUpdates = 0;
    app.SetRegistryKey(u"Tests");
    // The recent file list keeps four entries, stored under the Tests key set just above.
    app.LoadStdProfileSettings(4);
    // A resource id the program's own strings leave free, so the template has no string of its own.
    tmpl = new CSingleDocTemplate(60001, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(tmpl);
    // Each test works in a directory named after itself under the system temp directory.
    dir = std::filesystem::temp_directory_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    uitest::DrainQueue();
  }
  TestFrame* Frame() { return static_cast<TestFrame*>(app.m_pMainWnd); }
  // Looks up the active view through the main frame on each call.
  TestView* View() { return static_cast<TestView*>(Frame()->GetActiveView()); }
  TestDoc* Doc() { return static_cast<TestDoc*>(tmpl->GetOnlyDocument()); }
  CString PathOf(const char* name) { return CString((dir / name).string().c_str()); }

  TestApp app;
  CSingleDocTemplate* tmpl = nullptr;
  std::filesystem::path dir;
};

TEST_F(DocViewTest, CommandsRouteViewDocumentFrameAppAndDisabledOnesDoNotRun) {
  app.OnFileNew();
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(View(), nullptr);
  // Sent to the frame, the command is routed on to the view, the document and the app until one of
  // them handles it.
  Frame()->SendMessage(WM_COMMAND, kGatedCmd);
  EXPECT_EQ(View()->gatedRuns, 0);  // its update handler disables it
  View()->gateOpen = true;
  Frame()->SendMessage(WM_COMMAND, kGatedCmd);
  EXPECT_EQ(View()->gatedRuns, 1);
  Frame()->SendMessage(WM_COMMAND, kDocCmd);
  Frame()->SendMessage(WM_COMMAND, kAppCmd);
  EXPECT_EQ(Doc()->docCommands, 1);
  EXPECT_EQ(app.appCommands, 1);
}

TEST_F(DocViewTest, NewAndOpenRunInitialUpdateEachTime) {
  CString path = PathOf("a.doc");
  {
    std::ofstream out(dir / "a.doc", std::ios::binary);
    // The file is written before any document exists, so the open below reads it through
    // TestDoc::Serialize.
    const char bytes[] = {'\xFF', '\xFE', '\xFF', 2, 'h', 0, 'i', 0};
    out.write(bytes, sizeof(bytes));
  }
  app.OnFileNew();
  EXPECT_EQ(TestView::initialUpdates, 1);
  // A second New in a single-document app runs OnInitialUpdate again.
  app.OnFileNew();
  EXPECT_EQ(TestView::initialUpdates, 2);
  ASSERT_NE(app.OpenDocumentFile(path), nullptr);
  EXPECT_EQ(TestView::initialUpdates, 3);
  EXPECT_EQ(Doc()->text, CString(u"hi"));
  EXPECT_EQ(Doc()->GetPathName(), path);
  // The opened path heads the recent list and is written to the profile as File1.
  EXPECT_EQ((*app.m_pRecentFileList)[0], path);
  EXPECT_EQ(app.GetProfileString(u"Recent File List", u"File1"), path);
}

TEST_F(DocViewTest, ModifiedUntitledDocumentAsksBeforeClosing) {
  app.OnFileNew();
  Doc()->SetModifiedFlag();
  wt::SetMessageBoxAnswer(IDCANCEL);
  // The message is sent, not posted, so the close, the question and its canned answer all finish
  // before SendMessage returns.
  Frame()->SendMessage(WM_CLOSE);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Save changes to Untitled?");
  EXPECT_EQ(wt::MessageBoxesShown()[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  ASSERT_NE(app.m_pMainWnd, nullptr);  // Cancel keeps everything
  wt::SetMessageBoxAnswer(IDNO);
  HWND frame = Frame()->m_hWnd;
  Frame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(wt::MessageBoxesShown().size(), 2u);
  // No closes without saving; it destroys the frame and clears m_pMainWnd.
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// The question waits for the user's answer: Esc cancels the close, No closes without saving.
TEST_F(DocViewTest, SaveChangesQuestionWaitsForTheUsersAnswer) {
  app.OnFileNew();
  Doc()->SetModifiedFlag();
  HWND frame = Frame()->m_hWnd;
  // Treats any active window that has an owner as the question box.
  auto box = [] {
    HWND active = ::GetActiveWindow();
    return active && ::GetWindow(active, GW_OWNER) ? active : nullptr;
  };
  // frameWaited records whether the frame was disabled while the question was shown.
  bool frameWaited = false;
  wt::StepRunner steps;
  steps.Do("close", [&] { ::SendMessageW(frame, WM_CLOSE, 0, 0); })
      .WaitUntil("question", [&] { return box() != nullptr; }, 500)
      .Do("look", [&] { frameWaited = !::IsWindowEnabled(frame); })
      .Do("Esc", [] {
        // Escape answers Cancel, which the check step expects to leave the frame open and enabled
        // again.
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      })
      .WaitUntil("answered", [&] { return box() == nullptr; }, 500)
      .Check("still open and enabled", [&] { return ::IsWindow(frame) && ::IsWindowEnabled(frame); })
      .Do("close again", [&] { ::SendMessageW(frame, WM_CLOSE, 0, 0); })
      .WaitUntil("question again", [&] { return box() != nullptr; }, 500)
      // A click rather than a key: the frame closes with the box, and a key's release would find
      // no window of ours.
      .Do("No", [&] {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(box(), IDNO), &r);
        wt::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      })
      .WaitUntil("closed", [&] { return !::IsWindow(frame); }, 500);
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_TRUE(frameWaited);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(wt::MessageBoxesShown()[1].text, u"Save changes to Untitled?");
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(DocViewTest, FailedSaveKeepsOldFileAndSaysSo) {
  CString path = PathOf("keep.doc");
  app.OnFileNew();
  Doc()->text = u"first";
  // DoSave writes a first version, so the failed save has an old file to keep.
  ASSERT_TRUE(Doc()->DoSave(path));
  std::string before = ReadBytes(dir / "keep.doc");
  ASSERT_FALSE(before.empty());
  Doc()->text = u"second and longer";
  Doc()->SetModifiedFlag();
  Doc()->failStore = true;
  wt::SetMessageBoxAnswer(IDOK);  // the warning's only button
  // DoFileSave reuses the saved path without asking for one, and the throw in Serialize makes it
  // fail.
  EXPECT_FALSE(Doc()->DoFileSave());
  EXPECT_EQ(ReadBytes(dir / "keep.doc"), before);
  EXPECT_TRUE(Doc()->IsModified());
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  // 0xF0 masks out the icon bits of the box type.
  EXPECT_EQ(wt::MessageBoxesShown()[0].type & 0xF0u, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_FALSE(wt::MessageBoxesShown()[0].text.empty());
  size_t files = 0;
  // Counts every entry left in the test's directory.
  for (auto& entry : std::filesystem::directory_iterator(dir)) (void)entry, ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(DocViewTest, ExceptionInHandlerShowsErrorBoxAndProgramGoesOn) {
  app.OnFileNew();
  wt::SetMessageBoxAnswer(IDOK);  // the error box's only button
  // The handler throws. The framework catches the exception and shows an error box captioned with
  // the app name.
  Frame()->SendMessage(WM_COMMAND, kThrowCmd);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].caption, u"FrameworkTest");
  View()->gateOpen = true;
  // Commands are still handled after the exception.
  Frame()->SendMessage(WM_COMMAND, kGatedCmd);
  EXPECT_EQ(View()->gatedRuns, 1);
}

TEST_F(DocViewTest, CtrlKeyReachesViewFromFocusedChildAndScrollViewScrolls) {
  app.OnFileNew();
  TestView* view = View();
  // A plain child edit of the view holds the focus when Ctrl+X is pressed.
  HWND edit = ::CreateWindowExW(0, u"TestEdit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, view->m_hWnd, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  wt::StepRunner steps;
  // app.Run runs the message loop until the quit posted in the last step. Queuing it lets the
  // later steps run while the loop is going.
  steps.Do("run", [&] { uitest::RunLater([&] { app.Run(); }); })
      .Do("focus the edit", [&] { ::SetFocus(edit); })
      .Do("ctrl+x", [] {
        wt::KeyDown(VK_CONTROL);
        wt::KeyDown('X');
        wt::KeyUp('X');
        wt::KeyUp(VK_CONTROL);
      })
      .WaitUntil("view saw it", [&] { return !view->ctrlKeys.empty(); }, 500)
      .Do("wheel", [&] { ::SetFocus(view->m_hWnd); wt::Wheel(-120); })
      .WaitUntil("scrolled", [&] { return view->Position().y == 30; }, 500)
      .Do("quit", [] { ::PostQuitMessage(0); });
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  // Only the X press is recorded: the Ctrl press is excluded, and key releases are not WM_KEYDOWN.
  EXPECT_EQ(view->ctrlKeys, std::vector<UINT>{'X'});
  CClientDC dc(view);
  // One wheel notch of -120 scrolled the view to y 30, three lines of 10. OnPrepareDC therefore
  // puts the viewport origin at -30.
  view->OnPrepareDC(&dc);
  EXPECT_EQ(dc.GetViewportOrg().x, 0);
  EXPECT_EQ(dc.GetViewportOrg().y, -30);
}

TEST_F(DocViewTest, DragNearTheViewEdgeScrollsAfterTheDelayThenEveryInterval) {
  // On the fake clock, the timing of the autoscroll depends only on the Clock::Advance calls
  // below.
  SYSTEMTIME start{2026, 12, 6, 12, 9, 0, 0, 0};
  zurerer::Clock::UseFakeClock(start);
  app.OnFileNew();
  TestView* view = View();
  COleDropTarget target;
  ASSERT_TRUE(target.Register(view));
  CRect client;
  view->GetClientRect(&client);
  // A point 3 pixels above the bottom of the client area lies in the band near the edge. It is
  // turned into screen coordinates for the drag.
  POINT edge{client.Width() / 2, client.bottom - 3};
  view->ClientToScreen(&edge);
  auto data = zurerer::window::DropData::FromFiles({u"/tmp/x.bmp"});
  // Advances the clock by wait, drags to the edge point, lets the drop target handle it, and
  // returns the scroll position.
  auto dragAndRead = [&](DWORD wait) {
    zurerer::Clock::Advance(wait);
    wt::DragTo(data, edge.x, edge.y);
    wt::PumpMessages();
    return view->Position().y;
  };
  EXPECT_EQ(dragAndRead(0), 0);   // entering the band starts the delay
  EXPECT_EQ(dragAndRead(20), 0);  // still waiting
  // 60 after entering the band, the first line of 10 is scrolled; 20 was not yet enough.
  EXPECT_EQ(dragAndRead(40), 10);  // one line once the delay has passed
  EXPECT_EQ(dragAndRead(10), 10);
  // 10 after the first scroll nothing moves; 60 after it, the second line comes.
  EXPECT_EQ(dragAndRead(50), 20);  // then a line every interval
  // Dragged files are accepted as a copy.
  EXPECT_EQ(zurerer::window::LastDropEffect(), static_cast<DWORD>(DROPEFFECT_COPY));
  wt::DragLeave();
  wt::PumpMessages();
  // The target is revoked and the real clock restored, so later tests are not affected.
  target.Revoke();
  zurerer::Clock::UseRealClock();
}

// Window that only counts WM_IDLEUPDATECMDUI messages.
class IdleCounter : public CWnd {
 public:
  int updates = 0;
  LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    ++updates;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(IdleCounter, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(DocViewTest, StatusLineTextAndIdleUpdateReachTheFrameChildren) {
  app.OnFileNew();
  IdleCounter bar;
  // Created as a child of the frame with the status bar id, so the frame's message text goes to
  // it.
  ASSERT_TRUE(bar.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 10, 10), Frame(), AFX_IDW_STATUS_BAR));
  Frame()->SetMessageText(u"Drawing a line");
  CString text;
  bar.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Drawing a line"));
  // The id 0 form shows the idle text "Ready".
  Frame()->SetMessageText(0u);
  bar.GetWindowText(text);
  EXPECT_EQ(text, CString(u"Ready"));
  // The app's idle pass sends WM_IDLEUPDATECMDUI to the frame's children, once in this case.
  app.OnIdle(0);
  EXPECT_EQ(bar.updates, 1);
}

TEST_F(DocViewTest, ProfileAndRecentFilesKeepFourNewestFirst) {
  EXPECT_TRUE(app.WriteProfileInt(u"Opts", u"Width", 7));
  EXPECT_EQ(app.GetProfileInt(u"Opts", u"Width", 3), 7u);
  EXPECT_TRUE(app.WriteProfileString(u"Opts", u"Name", u"pen"));
  // Reading a string value as an int falls back to the default.
  EXPECT_EQ(app.GetProfileInt(u"Opts", u"Name", 3), 3u);  // a string is no number
  EXPECT_EQ(app.GetProfileString(u"Opts", u"Name"), CString(u"pen"));
  // After 1 to 4 the list reads 4,3,2,1. Adding 5 pushes out 1, giving 5,4,3,2. Adding 3 again
  // moves it to the front, giving 3,5,4,2.
  for (const char16_t* f : {u"/d/1", u"/d/2", u"/d/3", u"/d/4", u"/d/5", u"/d/3"}) app.AddToRecentFileList(f);
  const char16_t* expected[] = {u"/d/3", u"/d/5", u"/d/4", u"/d/2"};
  ASSERT_EQ(app.m_pRecentFileList->GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ((*app.m_pRecentFileList)[i], CString(expected[i]));
    CString entry;
    // Profile entries are numbered from File1, in list order.
    entry.Format(u"File%d", i + 1);
    EXPECT_EQ(app.GetProfileString(u"Recent File List", entry), CString(expected[i]));
  }
}

}  // namespace

TEST_F(DocViewTest, FramesOfOneDocumentAreNumberedInTheirTitles) {
  auto* doc = new TestDoc;
  // With auto-delete off, the document outlives its frames, and the test deletes it at the end.
  doc->m_bAutoDelete = FALSE;
  doc->SetTitle(u"Lecture");
  // Each frame gets a new TestView on the same document through the create context. show decides
  // whether InitialUpdateFrame makes the frame visible.
  auto makeFrame = [&](int x, bool show) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    context.m_pCurrentDoc = doc;
    auto* frame = new TestFrame;
    EXPECT_TRUE(frame->Create(nullptr, u"Zurerer", WS_OVERLAPPEDWINDOW, CRect(x, 0, x + 200, 150), nullptr, nullptr, 0,
                              &context));
    frame->InitialUpdateFrame(doc, show);
    return frame;
  };
  auto titles = [](std::initializer_list<TestFrame*> frames) {
    std::vector<CString> out;
    for (TestFrame* f : frames) {
      CString text;
      f->GetWindowText(text);
      out.push_back(text);
    }
    return out;
  };
  TestFrame* first = makeFrame(0, true);
  EXPECT_EQ(titles({first}), (std::vector<CString>{u"Lecture - Zurerer"}));
  TestFrame* second = makeFrame(300, true);
  EXPECT_EQ(titles({first, second}), (std::vector<CString>{u"Lecture:1 - Zurerer", u"Lecture:2 - Zurerer"}));
  // A frame that is not on the screen takes no number and leaves the others' alone.
  TestFrame* hidden = makeFrame(600, false);
  // -1 marks a frame that takes no number.
  EXPECT_EQ(hidden->m_nWindow, -1);
  doc->SetTitle(u"Notes");
  EXPECT_EQ(titles({first, second}), (std::vector<CString>{u"Notes:1 - Zurerer", u"Notes:2 - Zurerer"}));
  // With one frame left on the screen, its number goes.
  first->DestroyWindow();
  EXPECT_EQ(titles({second}), (std::vector<CString>{u"Notes - Zurerer"}));
  // The last shown frame holds number 0, which gives its title no suffix.
  EXPECT_EQ(second->m_nWindow, 0);
  second->DestroyWindow();
  hidden->DestroyWindow();
  // All three frames are gone, so no view refers to the document any longer.
  EXPECT_TRUE(doc->GetViews().empty());
  delete doc;
}

// The canvas view's clipboard and drops on a real X server: shapes copied here are pasted by
// another process of ours, the copied picture reaches a client that asks for image/png, and text
// dragged from another program becomes a text shape while the source hears that it was copied
// (so it never deletes its data).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CanvasViewClasses.h"
#include "framework/core/CRuntimeClass.h"
#include "framework/ui/AfxRes.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"
#include "tests/e2e/XdndSource.h"

namespace {

// The frame's screen position; the drag tests add it to view-relative points to get root-window
// coordinates for the drag source.
constexpr int kFrameLeft = 60;
constexpr int kFrameTop = 40;
// Set only in the environment of the child this test starts, so the paste test below runs there
// and is skipped in a normal run.
constexpr char kPasteChildVariable[] = "ZURERER_E2E_PASTE_CHILD";

// A top-level window holding a canvas view bound to a board of its own.
class CanvasOnScreen {
 public:
  // Registers the runtime classes on every construction, because the paste child builds its own
  // canvas in a fresh process; the 900x700 board is larger than the 640x480 window.
  CanvasOnScreen() {
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    RegisterCanvasViewClasses();
    model = new CFODataModel;
    model->SetCanvasRect(CRect(0, 0, 900, 700));
  }
  // The frame is destroyed only if Show got far enough to create it; the model is deleted after
  // the window so the view never outlives its board.
  ~CanvasOnScreen() {
    if (frame.m_hWnd != nullptr) frame.DestroyWindow();
    delete model;
  }
  // The frame sits at (kFrameLeft, kFrameTop) on the root window. The view is bound to the model
  // and initialised before any message reaches it. Returns false if either window cannot be
  // created.
  bool Show() {
    if (!frame.CreateEx(0, nullptr, u"Canvas", WS_POPUP | WS_VISIBLE, kFrameLeft, kFrameTop, 640, 480, nullptr, nullptr))
      return false;
    view = new CFODrawView;
    if (!view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 1)) return false;
    view->SetCurrentModel(model);
    view->OnInitialUpdate();
    return true;
  }
  int ShapeCount() const { return model->GetShapes()->GetCount(); }
  // Walks the list index+1 times and returns the last shape reached. With an empty list it returns
  // nullptr; with an index past the end it returns the tail shape.
  CFODrawShape* Shape(int index) const {
    POSITION pos = model->GetShapes()->GetHeadPosition();
    CFODrawShape* shape = nullptr;
    for (int i = 0; i <= index && pos != nullptr; ++i) shape = FOAsDrawShape(model->GetShapes()->GetNext(pos));
    return shape;
  }

  CWnd frame;
  CFODataModel* model = nullptr;
  CFODrawView* view = nullptr;
};

class X11CanvasClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    zurerer::window::Sys();
    ASSERT_TRUE(canvas_.Show());
    e2e::PumpFor(50);
  }
  void TearDown() override { e2e::SaveScreenIfFailed(); }

  CanvasOnScreen canvas_;
};

// One copy is checked twice: once as a PNG read by the test's X client, and once as shapes pasted
// by a second process.
TEST_F(X11CanvasClipboard, CopiedShapesPasteInAnotherProcessAndAsAPicture) {
  FOPtr<CFORectShape> rect(new CFORectShape);
  rect->Create(CRect(30, 30, 90, 70), CString());
  CFOPropertyValue red;
  red.m_nType = CFOPropertyValue::TypeColor;
  red.m_crValue = RGB(220, 30, 30);
  rect->SetPropValue(P_ID_FILL_COLOR, red);
  // A fill type of 1 is needed for the red fill colour to show in the exported picture.
  FOShapeSetInt(rect.Get(), P_ID_FILL_TYPE, 1);
  canvas_.model->InsertShape(rect.Get());
  canvas_.view->AddToSelection(rect.Get());
  // Copy acts on the selection, so the rectangle must be selected first.
  canvas_.view->SendMessage(WM_COMMAND, ID_EDIT_COPY);

  // A client that asks for a picture gets the copied shapes drawn as PNG.
  e2e::XTestClient& client = e2e::TheSession().client;
  client.BeginClipboardRead("image/png");
  std::string png;
  bool refused = false;
  // Pumping lets this process answer the client's selection request while waiting for it. The wait
  // ends on data or on a refusal, and the refusal is checked on its own.
  ASSERT_TRUE(e2e::PumpUntil([&] { return client.ClipboardReadDone(png, refused) || refused; }));
  ASSERT_FALSE(refused);
  ASSERT_GT(png.size(), 8u);
  // The first eight bytes must be the PNG file signature.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  HBITMAP picture =
      zurerer::CreateBitmapFromPng(std::span<const BYTE>(reinterpret_cast<const BYTE*>(png.data()), png.size()));
  ASSERT_NE(picture, nullptr);
  DIBSECTION dib{};
  ASSERT_EQ(GetObjectW(picture, sizeof dib, &dib), static_cast<int>(sizeof dib));
  // The pixels are read as 32-bit words, so the row stride is taken to be width words.
  const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
  const int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
  EXPECT_GE(width, 60);
  EXPECT_GE(height, 40);
  // RGB(220, 30, 30) is 0xDC1E1E. The mask drops the top byte, which the colour comparison
  // ignores. The centre pixel lies inside the filled rectangle.
  EXPECT_EQ(pixels[(height / 2) * width + width / 2] & 0x00FFFFFF, 0xDC1E1Eu) << "the rectangle's fill";
  DeleteObject(picture);

  // Another process of ours pastes the shapes while this one serves the clipboard.
  e2e::ChildProcess paster;
  std::string error;
  // The buffer is zeroed and readlink may fill at most size-1 bytes, because readlink writes no
  // terminator.
  char self[4096] = {0};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  // The child reruns this same test binary, filtered to the paste test, with the marker variable
  // set.
  ASSERT_TRUE(paster.Start({self, "--gtest_filter=X11CanvasPasteChild.PastesTheClipboard"},
                           {std::string(kPasteChildVariable) + "=1"}, error))
      << error;
  // This is pumped rather than a plain Wait, because this process owns the clipboard and must keep
  // answering the child's requests. A blocking wait would leave the child's paste unanswered. The
  // limit is 30 seconds.
  EXPECT_TRUE(e2e::PumpUntil([&] { return !paster.Running(); }, 30000)) << paster.Output();
  EXPECT_TRUE(paster.ExitedWith(0)) << paster.Ending() << "\n" << paster.Output();
  // The same kind of shape, twelve units right and down of the copied one.
  const std::string pasted = "PASTED 1 (42,42)-(102,82) type " + std::to_string(FOShapeInt(rect.Get(), P_ID_TYPE));
  EXPECT_NE(paster.Output().find(pasted), std::string::npos) << paster.Output();
}

// Run by the test above as a process of its own on the same server; skipped otherwise.
TEST(X11CanvasPasteChild, PastesTheClipboard) {
  // Without the marker variable, this test would paste whatever is on the clipboard in an ordinary
  // run.
  if (std::getenv(kPasteChildVariable) == nullptr) GTEST_SKIP() << "run by CopiedShapesPasteInAnotherProcess";
  zurerer::window::Sys();
  CanvasOnScreen canvas;
  ASSERT_TRUE(canvas.Show());
  canvas.view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  ASSERT_EQ(canvas.ShapeCount(), 1);
  const CRect r = canvas.Shape(0)->GetBoundRect();
  // The parent finds this line in the child's output file, which is why the output is flushed
  // before the process exits.
  std::printf("PASTED %d (%ld,%ld)-(%ld,%ld) type %d\n", canvas.ShapeCount(), static_cast<long>(r.left),
              static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom),
              FOShapeInt(canvas.Shape(0), P_ID_TYPE));
  std::fflush(stdout);
}

TEST_F(X11CanvasClipboard, TextDraggedFromAnotherProgramIsCopiedIntoAShape) {
  // The source offers only UTF8_STRING data, with a tab between the two words.
  e2e::XdndSource source({{"UTF8_STRING", "one\ttwo"}});
  ASSERT_TRUE(source.Ok());
  const unsigned long native =
      static_cast<zurerer::window::X11Backend*>(zurerer::window::Sys().backend)->NativeWindow(canvas_.frame.m_hWnd);
  ASSERT_NE(native, 0u);
  // Waits for the canvas frame to advertise drag-and-drop support. A negative version means the
  // frame is not yet aware.
  ASSERT_TRUE(e2e::PumpUntil([&] { return source.AwareVersion(native) >= 0; }, 2000));
  source.Enter(native);
  // Each position message must be answered by exactly one status before the next one is sent. The
  // size taken before sending makes that count exact.
  for (auto [x, y] : {std::pair{100, 100}, std::pair{140, 130}}) {
    const std::size_t before = source.Statuses().size();
    source.Position(kFrameLeft + x, kFrameTop + y);
    ASSERT_TRUE(e2e::PumpUntil([&] { return source.Statuses().size() == before + 1; }));
  }
  source.Drop();
  ASSERT_TRUE(e2e::PumpUntil([&] { return source.Finishes().size() == 1; }));
  ASSERT_EQ(canvas_.ShapeCount(), 1);
  auto* text = dynamic_cast<CFOStaticShape*>(canvas_.Shape(0));
  ASSERT_NE(text, nullptr);
  // The tab in the dropped text arrives in the caption as two spaces.
  EXPECT_EQ(text->GetCaption(), CString(u"one  two"));
  // Entered at (100, 100): the corner 10 units above and left, then moved with the drag.
  EXPECT_EQ(text->GetBoundRect().TopLeft(), CPoint(130, 120));
  // Every status and the final finish must accept with the copy action; a move action would tell
  // the source to delete its data.
  std::vector<e2e::XdndSource::Answer> answers = source.Statuses();
  answers.push_back(source.Finishes().at(0));
  for (const auto& a : answers) {
    EXPECT_TRUE(a.accept);
    EXPECT_EQ(a.action, "XdndActionCopy") << "the source keeps its data";
  }
}

TEST_F(X11CanvasClipboard, AFileDraggedOntoTheCanvasIsRefusedAndLeftWithItsSource) {
  // The source offers only a file list, and no type the canvas takes.
  e2e::XdndSource source({{"text/uri-list", "file:///tmp/notes.trv\r\n"}});
  ASSERT_TRUE(source.Ok());
  const unsigned long native =
      static_cast<zurerer::window::X11Backend*>(zurerer::window::Sys().backend)->NativeWindow(canvas_.frame.m_hWnd);
  ASSERT_TRUE(e2e::PumpUntil([&] { return source.AwareVersion(native) >= 0; }, 2000));
  source.Enter(native);
  source.Position(kFrameLeft + 100, kFrameTop + 100);
  ASSERT_TRUE(e2e::PumpUntil([&] { return source.Statuses().size() == 1; }));
  EXPECT_FALSE(source.Statuses().at(0).accept) << "the canvas takes shapes, text and pictures, not files";
  source.Drop();
  ASSERT_TRUE(e2e::PumpUntil([&] { return source.Finishes().size() == 1; }));
  EXPECT_FALSE(source.Finishes().at(0).accept);
  // A refused drop must never report a move, so the source keeps its file.
  EXPECT_NE(source.Finishes().at(0).action, "XdndActionMove");
  EXPECT_EQ(canvas_.ShapeCount(), 0);
  // The refused drag must leave no shape and no half-finished action behind.
  EXPECT_EQ(canvas_.view->GetActionState(), CFODrawView::kStateIdle);
}

}  // namespace

/*
 * Tests that each drag motion and drop sends exactly one effect back to the display, and that a
 * leave sends none. The effect depends on the window under the point. Over a window with a
 * registered DropTarget, it comes from that target's answer. Over a window that accepts files,
 * file data is copied and delivered as WM_DROPFILES. Anywhere else, nothing is taken. The headless
 * backend records every effect it is told, and each step compares only the entries it added.
 */
#include "platform/window/WindowSystem.h"
#include "platform/window/headless/HeadlessBackend.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

class AnsweringTarget : public zurerer::window::DropTarget {
 public:
  // Enter, over and drop all return this one field, so each step can set its answer before
  // running.
  DWORD answer = DROPEFFECT_COPY;
  DWORD DragEnter(HWND, const zurerer::window::DropData&, DWORD, POINT, DWORD) override { return answer; }
  DWORD DragOver(HWND, DWORD, POINT, DWORD) override { return answer; }
  void DragLeave(HWND) override {}
  DWORD Drop(HWND, const zurerer::window::DropData&, DWORD, POINT, DWORD) override { return answer; }
};

const std::vector<DWORD>& DragAnswers() {
  // The cast holds only while the tests run on the headless backend.
  return static_cast<zurerer::window::HeadlessBackend*>(zurerer::window::Sys().backend)->DragAnswers();
}

}  // namespace

TEST_F(WindowTest, EveryDragMotionAndDropIsAnsweredOnceWithWhatTheWindowUnderItTakes) {
  // A view taking drops, a child taking files and the bare frame beside them.
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, 0);
  HWND view = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, 0, frame);
  HWND files = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, 0, frame);
  DragAcceptFiles(files, TRUE);
  AnsweringTarget target;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(view, &target));
  const auto fileData = zurerer::window::DropData::FromFiles({u"/tmp/a.trv"});
  zurerer::window::DropData text;
  text.formats.emplace_back(CF_UNICODETEXT, std::vector<BYTE>{'a', 0, 0, 0});

  enum Kind { kDrag, kDrop, kLeave };
  struct Step {
    Kind kind;
    int x;
    const zurerer::window::DropData* data;
    DWORD targetAnswer;
    std::vector<DWORD> answers;  // what the display is told for this step
  };
  // The target's answer is narrowed before the display hears it. COPY and COPY|MOVE come through
  // as COPY, while MOVE alone becomes NONE (x 30). The files window at 150 copies files whatever
  // the target says, but takes no text. A drop with no drag before it is answered NONE even when
  // the target says COPY, and the leave adds no answer.
  const std::vector<Step> steps = {
      {kDrag, 10, &fileData, DROPEFFECT_COPY, {DROPEFFECT_COPY}},
      {kDrag, 20, &fileData, DROPEFFECT_NONE, {DROPEFFECT_NONE}},
      {kDrag, 30, &fileData, DROPEFFECT_MOVE, {DROPEFFECT_NONE}},
      {kDrag, 40, &fileData, DROPEFFECT_COPY | DROPEFFECT_MOVE, {DROPEFFECT_COPY}},
      {kDrag, 150, &fileData, DROPEFFECT_NONE, {DROPEFFECT_COPY}},  // files go to the files window
      {kDrag, 250, &fileData, DROPEFFECT_COPY, {DROPEFFECT_NONE}},  // the frame takes nothing
      {kDrop, 150, nullptr, DROPEFFECT_COPY, {DROPEFFECT_COPY}},
      {kDrag, 150, &text, DROPEFFECT_COPY, {DROPEFFECT_NONE}},  // text is no file
      {kDrop, 10, nullptr, DROPEFFECT_NONE, {DROPEFFECT_NONE}},
      {kDrop, 10, nullptr, DROPEFFECT_COPY, {DROPEFFECT_NONE}},  // a drop with no drag before it
      {kDrag, 10, &text, DROPEFFECT_COPY, {DROPEFFECT_COPY}},
      {kLeave, 0, nullptr, DROPEFFECT_COPY, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    target.answer = step.targetAnswer;
    // Counting before the step makes the slice below exactly the answers this step added.
    const std::size_t before = DragAnswers().size();
    if (step.kind == kDrag) wt::DragTo(*step.data, step.x, 10);
    else if (step.kind == kDrop) wt::DropAt(step.x, 10);
    else wt::DragLeave();
    wt::PumpMessages();
    EXPECT_EQ(std::vector<DWORD>(DragAnswers().begin() + static_cast<std::ptrdiff_t>(before), DragAnswers().end()),
              step.answers)
        << "step " << i;
  }
  std::vector<Logged> dropped = LogOf(WM_DROPFILES);
  // Only the drop at 150 reaches the files window as WM_DROPFILES.
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].hwnd, files);
  // The HDROP passed in wParam is released with DragFinish.
  DragFinish(reinterpret_cast<HDROP>(dropped[0].wParam));
  // The target is a local, so its registration is revoked before it goes out of scope.
  zurerer::window::RevokeDropTarget(view);
}

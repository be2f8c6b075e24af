// The canvas's keyboard and commands: the shortcuts posted as commands (and dropped when their
// update handler disables them), undo and redo with their menu texts, the arrow keys' moves, resizes
// and alignments, the page keys, select all, grouping and the shape-order mode.
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOGroupAction.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "framework/ui/CCmdUI.h"
#include "tests/canvas/view/ViewInputSupport.h"

namespace view_test {
namespace {

// A view that notes every command that reaches it, before the update gate.
class RecordingView : public CFODrawView {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Records the low word of wParam, the command id, before the base OnCommand can drop a
    // disabled command.
    commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
    return CFODrawView::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

// What an update handler says about a menu entry.
class EntryState : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  void SetText(LPCWSTR text) override { this->text = text; }
  // enabled starts TRUE so a handler that never calls Enable reads as enabled; checked starts at
  // -1 to show SetCheck was never called.
  BOOL enabled = TRUE;
  int checked = -1;
  CString text;
};

class CFODrawViewKeysTest : public ViewInputTest {
 protected:
  void SetUp() override {
    zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 0, 13, 5, 0, 0, 0});
    ViewTest::SetUp();
    // The recording view replaces the fixture's view. The model is attached before
    // OnInitialUpdate, and focus is set so the keys reach the view.
    recording_ = new RecordingView;
    view_ = recording_;
    ASSERT_TRUE(view_->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent_, 1));
    view_->SetCurrentModel(model_);
    view_->OnInitialUpdate();
    view_->SetFocus();
    Pump();
  }
  // A key pressed with modifiers held, and the commands it posted.
  std::vector<UINT> Press(std::initializer_list<int> modifiers, int key) {
    // The commands are cleared first, so the result holds only this press's commands; the
    // modifiers are released in the order they were held.
    recording_->commands.clear();
    for (int vk : modifiers) Hold(vk);
    Tap(key);
    for (int vk : modifiers) Let(vk);
    return recording_->commands;
  }
  EntryState UndoEntry() {
    EntryState state;
    view_->OnUpdateUndo(&state);
    return state;
  }
  EntryState RedoEntry() {
    EntryState state;
    view_->OnUpdateRedo(&state);
    return state;
  }
  RecordingView* recording_ = nullptr;
};

TEST_F(CFODrawViewKeysTest, ShortcutsPostTheirCommandsToTheView) {
  struct Case {
    const char* keys;
    std::initializer_list<int> modifiers;
    int key;
    UINT command;
  } cases[] = {
      {"Ctrl+A", {VK_CONTROL}, 'A', 57642},           {"Ctrl+C", {VK_CONTROL}, 'C', 57634},
      {"Ctrl+D", {VK_CONTROL}, 'D', 41034},           {"Ctrl+V", {VK_CONTROL}, 'V', 57637},
      {"Ctrl+X", {VK_CONTROL}, 'X', 57635},           {"Ctrl+Y", {VK_CONTROL}, 'Y', 57644},
      {"Ctrl+Z", {VK_CONTROL}, 'Z', 57643},           {"Ctrl+Shift+Z", {VK_CONTROL, VK_SHIFT}, 'Z', 57643},
      {"Alt+Backspace", {VK_MENU}, VK_BACK, 57643},
      {"Alt+Shift+Backspace", {VK_MENU, VK_SHIFT}, VK_BACK, 57644},
  };
  for (const Case& c : cases) {
    // Ctrl+Z, Ctrl+Shift+Z and Alt+Backspace post one and the same command, and Ctrl+Y and
    // Alt+Shift+Backspace post another.
    EXPECT_EQ(Press(c.modifiers, c.key), std::vector<UINT>{c.command}) << c.keys;
  }
  // Without Ctrl or Alt, even with Shift held, these keys post nothing.
  for (int plain : {int{'A'}, int{'Z'}, VK_BACK}) EXPECT_TRUE(Press({}, plain).empty()) << plain;
  EXPECT_TRUE(Press({VK_SHIFT}, 'Z').empty());
}

// Keys typed into a text box inside the view reach the view's shortcuts first: Ctrl+A and Ctrl+D
// act on the board, not on the box.
TEST_F(CFODrawViewKeysTest, ShortcutsTypedIntoAChildTextBoxActOnTheBoard) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  CWnd* box = view_->CreateLabelEdit(nullptr, WS_CHILD | WS_VISIBLE);
  ASSERT_NE(box, nullptr);
  box->MoveWindow(CRect(20, 400, 220, 430));
  box->SetFocus();
  Pump();
  EXPECT_EQ(Press({VK_CONTROL}, 'A'), std::vector<UINT>{57642});
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a, b}));
  EXPECT_EQ(Press({VK_CONTROL}, 'D'), std::vector<UINT>{41034});
  EXPECT_TRUE(view_->IsOrderMode());
  // The focus stays in the box after both shortcuts.
  EXPECT_EQ(::GetFocus(), box->m_hWnd);
  box->DestroyWindow();
  // The test owns the returned box, so the box is deleted once its window is gone.
  delete box;
}

TEST_F(CFODrawViewKeysTest, UndoAndRedoADrawnLineWithTheirMenuTexts) {
  EXPECT_FALSE(UndoEntry().enabled);
  // With nothing to undo, the text keeps the base text plus two blanks before the tab, as traced
  // in the menu-text test below.
  EXPECT_EQ(UndoEntry().text, CString(u"&Undo  \tCtrl+Z"));
  EXPECT_EQ(RedoEntry().text, CString(u"&Redo  \tCtrl+Y"));
  view_->ArmTool(24, CFODrawView::kStateLineArmed, 28344);
  // Dragging through three points draws one line, recorded as one step named Add Shape.
  Drag({{100, 100}, {150, 150}, {200, 120}});
  ASSERT_EQ(Shapes(), 1);
  EXPECT_TRUE(UndoEntry().enabled);
  EXPECT_EQ(UndoEntry().text, CString(u"&Undo Add Shape\tCtrl+Z"));
  EXPECT_FALSE(RedoEntry().enabled);

  Press({VK_CONTROL}, 'Z');
  EXPECT_EQ(Shapes(), 0);
  EXPECT_EQ(UndoEntry().text, CString(u"&Undo  \tCtrl+Z"));
  EXPECT_FALSE(UndoEntry().enabled);
  EXPECT_EQ(RedoEntry().text, CString(u"&Redo Add Shape\tCtrl+Y"));
  Press({VK_CONTROL}, 'Y');
  EXPECT_EQ(Shapes(), 1);
  // Alt+Backspace undoes, Alt+Shift+Backspace redoes, and Ctrl+Shift+Z undoes again, giving 0, 1,
  // 0 shapes.
  Press({VK_MENU}, VK_BACK);
  EXPECT_EQ(Shapes(), 0);
  Press({VK_MENU, VK_SHIFT}, VK_BACK);
  EXPECT_EQ(Shapes(), 1);
  Press({VK_CONTROL, VK_SHIFT}, 'Z');
  EXPECT_EQ(Shapes(), 0);
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewKeysTest, DisabledCommandsAreDropped) {
  // Nothing to undo, redo or select: the posted commands do nothing.
  Press({VK_CONTROL}, 'Z');
  Press({VK_CONTROL}, 'Y');
  Press({VK_CONTROL}, 'A');
  EXPECT_TRUE(Selection().empty());
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFOCompList list;
  list.AddTail(a);
  // The move is one undo step that shifts a by 10 to the right, so it leaves something to undo
  // once design mode is turned off.
  ASSERT_NE(view_->MoveShapes(&list, 10, 0), nullptr);
  Select({});
  model_->GetFormProperties()->SetDesignMode(FALSE);
  // Ctrl+D still posts its command, but with design mode off the command is dropped and order mode
  // stays off.
  EXPECT_EQ(Press({VK_CONTROL}, 'D'), std::vector<UINT>{41034});
  EXPECT_FALSE(view_->IsOrderMode());
  Press({VK_CONTROL}, 'Z');
  Press({VK_CONTROL}, 'A');
  EXPECT_EQ(Bounds(a), CRect(110, 100, 210, 150)) << "no undo outside design mode";
  EXPECT_TRUE(Selection().empty());
  EntryState order;
  view_->OnUpdateOrderMode(&order);
  EXPECT_FALSE(order.enabled);
  model_->GetFormProperties()->SetDesignMode(TRUE);
  Press({VK_CONTROL}, 'A');
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{a});
}

TEST_F(CFODrawViewKeysTest, ArrowsMoveTheSelectionOneUnitAsOneStep) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  Tap(VK_RIGHT);
  EXPECT_EQ(UndoSteps(), 0) << "nothing selected";
  Select({a, b});
  struct Case {
    int key;
    int dx, dy;
  } cases[] = {{VK_RIGHT, 1, 0}, {VK_DOWN, 1, 1}, {VK_LEFT, 0, 1}, {VK_UP, 0, 0}};
  int steps = 0;
  for (const Case& c : cases) {
    Tap(c.key);
    EXPECT_EQ(UndoSteps(), ++steps) << c.key;
    EXPECT_EQ(Bounds(a), CRect(100 + c.dx, 100 + c.dy, 200 + c.dx, 150 + c.dy)) << c.key;
    EXPECT_EQ(Bounds(b), CRect(300 + c.dx, 100 + c.dy, 400 + c.dx, 150 + c.dy)) << c.key;
  }
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a, b}));
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewKeysTest, ShiftArrowsResizeTheOneSelectedShapeFromItsTopLeft) {
  struct Case {
    const char* what;
    CRect shape;
    int key;
    CRect after;
  } cases[] = {
      {"wider", CRect(100, 100, 200, 150), VK_RIGHT, CRect(100, 100, 201, 150)},
      {"narrower", CRect(100, 100, 200, 150), VK_LEFT, CRect(100, 100, 199, 150)},
      {"higher", CRect(100, 100, 200, 150), VK_DOWN, CRect(100, 100, 200, 151)},
      {"lower", CRect(100, 100, 200, 150), VK_UP, CRect(100, 100, 200, 149)},
      {"one unit wide stays", CRect(100, 100, 101, 150), VK_LEFT, CRect(100, 100, 101, 150)},
      {"one unit high stays", CRect(100, 100, 200, 101), VK_UP, CRect(100, 100, 200, 101)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model_->ClearAllShapes();
    CFODrawShape* shape = AddRect(c.shape);
    Select({shape});
    const int steps = UndoSteps();
    Press({VK_SHIFT}, c.key);
    EXPECT_EQ(Bounds(shape), c.after);
    // A step is recorded only when the bounds changed; a one-unit side is not shrunk further.
    EXPECT_EQ(UndoSteps(), steps + (c.after.EqualRect(&c.shape) ? 0 : 1));
  }
  // Nothing selected, or two shapes: nothing.
  model_->ClearAllShapes();
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  const int steps = UndoSteps();
  Select({});
  Press({VK_SHIFT}, VK_DOWN);
  Select({a, b});
  Press({VK_SHIFT}, VK_DOWN);
  // With no selection, or with two shapes selected, Shift+Down neither resizes nor records a step.
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(Bounds(a), CRect(100, 100, 200, 150));
}

TEST_F(CFODrawViewKeysTest, CtrlArrowsAlignTheSelectionOnThePrimaryShape) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 130, 350, 220));
  // a is selected first and is the primary shape that b aligns to.
  Select({a, b});
  struct Case {
    int key;
    CRect b;
  } cases[] = {
      {VK_LEFT, CRect(100, 130, 150, 220)},
      {VK_RIGHT, CRect(150, 130, 200, 220)},
      {VK_UP, CRect(150, 100, 200, 190)},
      {VK_DOWN, CRect(150, 60, 200, 150)},
  };
  int steps = 0;
  for (const Case& c : cases) {
    // Left sets b.left to 100 and right sets b.right to 200. Up sets b.top to 100, giving 100 to
    // 190 for its height of 90. Down sets b.bottom to 150, giving 60 to 150.
    Press({VK_CONTROL}, c.key);
    EXPECT_EQ(Bounds(b), c.b) << c.key;
    EXPECT_EQ(Bounds(a), CRect(100, 100, 200, 150)) << c.key;
    EXPECT_EQ(UndoSteps(), ++steps) << c.key;
    EXPECT_EQ(view_->GetPrimarySelection(), a);
  }
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewKeysTest, PageKeysScrollByTheClientSize) {
  model_->SetCanvasRect(CRect(0, 0, 800, 3000));
  view_->UpdateScrollSizes();
  Pump();
  const CSize client = view_->GetClientSize();
  ASSERT_GT(client.cy, 0);
  Tap(VK_NEXT);
  // PageDown scrolls by the client height.
  EXPECT_EQ(view_->GetDeviceScrollPosition().y, client.cy);
  Tap(VK_NEXT);
  EXPECT_EQ(view_->GetDeviceScrollPosition().y, 2 * client.cy);
  Tap(VK_PRIOR);
  EXPECT_EQ(view_->GetDeviceScrollPosition().y, client.cy);
  Press({VK_CONTROL}, VK_PRIOR);
  // With Ctrl the page key scrolls sideways, so the vertical position is unchanged.
  EXPECT_EQ(view_->GetDeviceScrollPosition().y, client.cy) << "Ctrl pages sideways";
  Tap(VK_PRIOR);
  Tap(VK_PRIOR);
  // Two PageUps starting from one page down stop at the top.
  EXPECT_EQ(view_->GetDeviceScrollPosition().y, 0);
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewKeysTest, CtrlDTurnsTheOrderModeOnAndOffAndTheNumberingContinues) {
  AddRect(CRect(100, 100, 200, 150));
  AddRect(CRect(300, 100, 400, 150));
  AddRect(CRect(500, 100, 600, 150));
  Press({VK_CONTROL}, 'D');
  EXPECT_TRUE(view_->IsOrderMode());
  EntryState entry;
  view_->OnUpdateOrderMode(&entry);
  // The entry is checked while order mode is on.
  EXPECT_EQ(entry.checked, 1);
  Down(150, 125);
  Up(150, 125);
  // A click in order mode numbers the shape instead of selecting it.
  EXPECT_EQ(view_->GetOrderCounter(), 1);
  Press({VK_CONTROL}, 'D');
  EXPECT_FALSE(view_->IsOrderMode());
  Press({VK_CONTROL}, 'D');
  Down(350, 125);
  Up(350, 125);
  // Turning the mode off and on keeps the counter, so the next click numbers the shape 2.
  EXPECT_EQ(view_->GetOrderCounter(), 2);
  EXPECT_TRUE(Selection().empty());
}

TEST_F(CFODrawViewKeysTest, GroupNeedsTwoShapesAndUngroupLeavesOtherShapes) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  CFOPointArray points;
  points.Add(POINT{100, 300});
  points.Add(POINT{300, 380});
  FOPtr<CFOLineShape> line(new CFOLineShape);
  line->SetPointArray(&points);
  model_->InsertShape(line.Get());
  Select({a});
  EntryState one;
  view_->OnUpdateGroup(&one);
  // Grouping is disabled with only one shape selected.
  EXPECT_FALSE(one.enabled);
  Select({a, b});
  EntryState two;
  view_->OnUpdateGroup(&two);
  EXPECT_TRUE(two.enabled);
  view_->SendMessage(WM_COMMAND, 41028, 0);
  ASSERT_EQ(Selection().size(), 1u);
  auto* group = dynamic_cast<CFOGroupShape*>(Selection().front());
  ASSERT_NE(group, nullptr);
  // The group replaces a and b, leaving the group and the line.
  EXPECT_EQ(Shapes(), 2);
  Select({group, line.Get()});
  EntryState ungroup;
  view_->OnUpdateUngroup(&ungroup);
  EXPECT_TRUE(ungroup.enabled);
  // Only the group is split. The line stays on the board, and the selection becomes the group's
  // former children.
  view_->OnUngroup();
  EXPECT_EQ(Shapes(), 3);
  EXPECT_EQ(model_->GetShapes()->Find(line.Get()) != nullptr, true);
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a, b}));
  // Grouping and ungrouping recorded one step each.
  EXPECT_EQ(UndoSteps(), 2);
  Select({line.Get()});
  EntryState none;
  view_->OnUpdateUngroup(&none);
  // With only a line selected, there is nothing to ungroup.
  EXPECT_FALSE(none.enabled);
}

TEST(CFODrawViewMenuText, TheActionTextGoesBeforeATabOfTheBaseText) {
  struct Case {
    const char16_t* base;
    const char16_t* action;
    const char16_t* text;
  } cases[] = {
      {u"&Undo", u"", u"&Undo"},
      {u"&Undo", u" \tCtrl+Z", u"&Undo  \tCtrl+Z"},
      {u"&Undo", u"Add Shape\tCtrl+Z", u"&Undo Add Shape\tCtrl+Z"},
      {u"&Redo\tAlt+Shift+Backspace", u"Move Shape", u"&Redo Move Shape\tAlt+Shift+Backspace"},
  };
  for (const Case& c : cases) {
    // An empty action leaves the base text as it is. Otherwise the base text before its tab comes
    // first, then a blank and the action. If the action has no tab of its own, the base's tab part
    // follows it.
    EXPECT_EQ(CFODrawView::MakeUndoMenuText(CString(c.base), CString(c.action)), CString(c.text));
  }
}

}  // namespace
}  // namespace view_test

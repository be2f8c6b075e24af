// The in-place text editor on a canvas view: keys that end the edit, line breaks, the arrows, the
// length limit, the whole-text clipboard on both roads (keys typed in the box and the view's
// commands), the box's own undo, and the text the view stores when the edit ends.
#include <unistd.h>

#include <cstring>
#include <functional>

#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/CFOLabelEdit.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CCmdUI.h"
#include "platform/base/GlobalMemory.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Dispatches like the program's message loop: the framework windows see each message first.
void PumpTranslated() {
  // Takes messages until the queue is empty. A message the pre-translate walk reports as handled
  // is neither translated nor dispatched, so the box and the view get keys by the same path the
  // running program uses.
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Each key event is handled before the next one arrives, as a user's keys are.
void Press(int vk) {
  for (auto event : {wt::KeyDown, wt::KeyUp}) {
    event(vk);
    PumpTranslated();
  }
}

// The modifier stays down for the whole press of vk, and each event is pumped alone. For example,
// PressWith(VK_SHIFT, VK_RETURN) gives Shift down, Return down, Return up, Shift up, and the box
// reads Shift as held when Return arrives.
void PressWith(int modifier, int vk) {
  wt::KeyDown(modifier);
  PumpTranslated();
  Press(vk);
  wt::KeyUp(modifier);
  PumpTranslated();
}

// Replaces the clipboard with a single CF_UNICODETEXT entry. ASSERT_TRUE returns from this helper
// and fails the test if the clipboard cannot be opened.
void PutText(const char16_t* text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  const std::u16string value(text);
  // The size counts the terminating zero, so "XY" takes (2 + 1) * 2 = 6 bytes and the copy
  // includes the terminator that readers look for.
  const std::size_t bytes = (value.size() + 1) * sizeof(char16_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(::GlobalLock(block), value.c_str(), bytes);
  ::GlobalUnlock(block);
  ::SetClipboardData(CF_UNICODETEXT, block);
  ::CloseClipboard();
}

std::u16string ClipboardText() {
  std::u16string text;
  if (!::OpenClipboard(nullptr)) return u"<closed>";
  if (HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
    // Copies up to the first zero character while the block is locked, so the string stays valid
    // after the unlock.
    text = static_cast<const char16_t*>(::GlobalLock(block));
    ::GlobalUnlock(block);
  } else {
    text = u"<none>";
  }
  ::CloseClipboard();
  return text;
}

// Each test gets a fresh view from MakeView. Shapes made by Edit stay on the board until a test
// removes them.
class CFOLabelEditTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    MakeView();
  }

  // A text shape on the board, being edited, with its whole text selected.
  CFOStaticShape* Edit(const char16_t* caption, bool multiLine, CRect rect = CRect(100, 100, 300, 140)) {
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(rect, CString(caption));
    FOShapeSetBool(text.Get(), P_ID_MULTI_LINE, multiLine ? TRUE : FALSE);
    model_->InsertShape(text.Get());
    view_->SetEditShape(text.Get());
    // EXPECT and not ASSERT, because this helper returns a value. A failed start is recorded and
    // the test goes on.
    EXPECT_TRUE(text->StartEditing(view_));
    view_->InvalidateShape(text.Get());  // drawing the shape lays its editor out
    // Runs the paint queued above, so the box has its laid-out size before any typing.
    wt::PumpMessages();
    return text.Get();
  }

  // Null when no box is open or when the open box is not a CFOLabelEdit. Tests check for null
  // before using the result.
  CFOLabelEdit* Box(CFOStaticShape* text) { return dynamic_cast<CFOLabelEdit*>(text->GetEditBox()); }
  // The board's undo steps, which show whether an edit reached the model.
  int Steps() { return model_->GetUndoManager()->GetUndoCount(); }
};

TEST_F(CFOLabelEditTest, TheViewMakesTheLabelEditorWithItsControlId) {
  CFOStaticShape* text = Edit(u"Note", false);
  CFOLabelEdit* box = Box(text);
  ASSERT_NE(box, nullptr);
  // The box is the view's child with this id and holds focus, so keys sent by wt reach it
  // directly.
  EXPECT_EQ(box->GetDlgCtrlID(), static_cast<int>(FO_LABEL_EDIT_ID));
  EXPECT_EQ(::GetFocus(), box->m_hWnd);
  EXPECT_TRUE(box->IsEditable());
  EXPECT_TRUE(box->IsInputOn());
  // The private format carries the process id, never an address.
  CString name;
  // The pid is padded to eight hex digits; for example, pid 4660 gives "Labedit 00001234".
  name.Format(u"Labedit %08x", static_cast<unsigned>(::getpid()));
  EXPECT_EQ(CFOLabelEdit::PrivateFormatName(), name);
  // Registering a name that is already registered returns the same id, so equality shows the box
  // registered exactly this name.
  EXPECT_EQ(box->GetPrivateFormat(), ::RegisterClipboardFormatW(name));
  const UINT code = static_cast<UINT>(box->SendMessage(WM_GETDLGCODE));
  // Only these three bits are checked; any other bits the box sets are allowed.
  EXPECT_EQ(code & (DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS),
            static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS));
}

TEST_F(CFOLabelEditTest, EnterAndEscEndTheEditAndRecordAStepOnlyForAChangedText) {
  struct Case {
    int key;
    const char16_t* typed;  // nullptr: nothing typed
    int steps;
    const char16_t* caption;
  } cases[] = {
      {VK_RETURN, u"Hello", 1, u"Hello"},
      {VK_ESCAPE, u"Bye", 1, u"Bye"},  // Esc keeps the typed text too
      {VK_RETURN, nullptr, 0, u"Old"},
      {VK_ESCAPE, nullptr, 0, u"Old"},
  };
  for (const Case& c : cases) {
    // Clears the step of the previous case, whose shape stays on the board, so each case counts
    // from zero.
    model_->GetUndoManager()->ClearAll();
    CFOStaticShape* text = Edit(u"Old", false);
    if (c.typed != nullptr) {
      wt::TypeText(c.typed);  // replaces the selected text
      PumpTranslated();
    }
    Press(c.key);
    EXPECT_EQ(view_->GetEditShape(), nullptr) << c.key;
    EXPECT_EQ(text->GetEditBox(), nullptr) << c.key;
    EXPECT_EQ(Steps(), c.steps) << c.key;
    EXPECT_EQ(text->GetCaption(), CString(c.caption)) << c.key;
  }
}

TEST_F(CFOLabelEditTest, ShiftEnterBreaksMultiLineTextOnly) {
  CFOStaticShape* multi = Edit(u"", true);
  wt::TypeText(u"one");
  PumpTranslated();
  // With the multi-line flag on, Shift+Enter inserts a line break at the caret instead of ending
  // the edit.
  PressWith(VK_SHIFT, VK_RETURN);
  wt::TypeText(u"two");
  PumpTranslated();
  ASSERT_NE(Box(multi), nullptr) << "Shift+Enter keeps a multi-line edit open";
  EXPECT_EQ(Box(multi)->GetEditText(), CString(u"one\r\ntwo"));
  Press(VK_RETURN);
  EXPECT_EQ(view_->GetEditShape(), nullptr);
  EXPECT_EQ(multi->GetCaption(), CString(u"one\r\ntwo"));

  // A second shape on the same board; the first edit already ended on Enter.
  CFOStaticShape* single = Edit(u"", false);
  wt::TypeText(u"one");
  PumpTranslated();
  PressWith(VK_SHIFT, VK_RETURN);
  EXPECT_EQ(view_->GetEditShape(), nullptr) << "a single line ends on Shift+Enter";
  EXPECT_EQ(single->GetCaption(), CString(u"one"));
}

TEST_F(CFOLabelEditTest, SoftLineBreaksNeverReachTheStoredText) {
  // Before the shape lays its editor out, the box has no width and shows every wrap as a soft break.
  FOPtr<CFOStaticShape> text(new CFOStaticShape);
  text->Create(CRect(100, 100, 300, 140), CString(u"Old"));
  FOShapeSetBool(text.Get(), P_ID_MULTI_LINE, TRUE);
  model_->InsertShape(text.Get());
  view_->SetEditShape(text.Get());
  ASSERT_TRUE(text->StartEditing(view_));
  CWnd* box = text->GetEditBox();
  // Set directly, without typing, so the box formats the lines itself.
  box->SetWindowText(u"two words\r\nand more");
  CString shown;
  box->GetWindowText(shown);
  // If the box showed no soft breaks, the check after the edit would prove nothing.
  ASSERT_NE(shown.Find(u"\r\r\n"), -1) << "the box formats its lines";
  // The stored caption keeps only the hard "\r\n" breaks; the "\r\r\n" soft breaks the box showed
  // are gone.
  view_->EndTextEdit(0, 0, 0);
  EXPECT_EQ(text->GetCaption(), CString(u"two words\r\nand more"));
  EXPECT_EQ(Steps(), 1);
}

TEST_F(CFOLabelEditTest, ArrowsMoveTheCaretAndNeverTheShapes) {
  CFOStaticShape* text = Edit(u"abc", false);
  // The shape is also selected, so an arrow key could have nudged it; the bound rect and the step
  // count show that it did not.
  Select({text});
  const CRect before = text->GetBoundRect();
  CFOLabelEdit* box = Box(text);
  // From caret 0, the keys move it to 1, 2, 1, 2, so start and end are both 2.
  box->SetSel(0, 0);
  for (int vk : {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_RIGHT}) Press(vk);
  int start = -1, end = -1;
  box->GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(text->GetBoundRect(), before);
  EXPECT_EQ(Steps(), 0);
}

TEST_F(CFOLabelEditTest, ACharacterPastTheLimitIsNotInserted) {
  CFOStaticShape* text = Edit(u"", false);
  CFOLabelEdit* box = Box(text);
  // With a limit of three characters, the fourth typed character 'd' is refused and "abc" remains.
  box->SetLimitText(3);
  wt::TypeText(u"abcd");
  PumpTranslated();
  EXPECT_EQ(box->GetEditText(), CString(u"abc"));
}

TEST_F(CFOLabelEditTest, CopyAndCutTakeTheWholeTextOnBothRoads) {
  struct Road {
    const char* name;
    std::function<void(CFOLabelEdit*)> copy, cut;
  } roads[] = {
      {"keys in the box", [](CFOLabelEdit*) { PressWith(VK_CONTROL, 'C'); },
       [](CFOLabelEdit*) { PressWith(VK_CONTROL, 'X'); }},
      {"view commands",
       [this](CFOLabelEdit*) { view_->SendMessage(WM_COMMAND, ID_EDIT_COPY); },
       [this](CFOLabelEdit*) { view_->SendMessage(WM_COMMAND, ID_EDIT_CUT); }},
  };
  for (const Road& road : roads) {
    // "before" goes first, so a copy that did nothing would leave "before" instead of "abc".
    PutText(u"before");
    CFOStaticShape* text = Edit(u"abc", false);
    CFOLabelEdit* box = Box(text);
    // Only "b" is selected, yet the copy below puts the whole "abc" on the clipboard.
    box->SetSel(1, 2);  // "b"
    road.copy(box);
    EXPECT_EQ(ClipboardText(), u"abc") << road.name;
    EXPECT_EQ(box->GetEditText(), CString(u"abc")) << road.name;
    // The cut puts the whole text on the clipboard but removes only the selection: "abc" without
    // "b" leaves "ac".
    road.cut(box);
    EXPECT_EQ(ClipboardText(), u"abc") << road.name;
    EXPECT_EQ(box->GetEditText(), CString(u"ac")) << road.name;
    EXPECT_EQ(Steps(), 0) << road.name << ": the board is untouched while the box is open";
    Press(VK_ESCAPE);
    // Esc keeps the changed text and so can record a step; clearing it lets the next road start at
    // zero steps.
    model_->GetUndoManager()->ClearAll();
  }
}

TEST_F(CFOLabelEditTest, PasteReplacesTheSelectionByTheClipboardTextOnBothRoads) {
  struct Road {
    const char* name;
    std::function<void()> paste;
  } roads[] = {
      {"Ctrl+V", [] { PressWith(VK_CONTROL, 'V'); }},
      {"Shift+Insert", [] { PressWith(VK_SHIFT, VK_INSERT); }},
      {"view command", [this] { view_->SendMessage(WM_COMMAND, ID_EDIT_PASTE); }},
  };
  for (const Road& road : roads) {
    PutText(u"XY");
    CFOStaticShape* text = Edit(u"abc", false);
    // Selecting "b" means the paste gives "a" + "XY" + "c".
    Box(text)->SetSel(1, 2);
    road.paste();
    EXPECT_EQ(Box(text)->GetEditText(), CString(u"aXYc")) << road.name;
    // With text on the clipboard the view's paste would otherwise make a text shape; the count of
    // 1 shows the text went into the box.
    EXPECT_EQ(model_->GetShapes()->GetCount(), 1) << road.name << ": no shape pasted";
    Press(VK_ESCAPE);
    // Removing the shape keeps the count at 1 for the next road.
    model_->RemoveShape(text);
  }
}

TEST_F(CFOLabelEditTest, ShiftDeleteCutsASelectionAndOtherwiseDeletesTheNextCharacter) {
  CFOStaticShape* text = Edit(u"abcd", false);
  CFOLabelEdit* box = Box(text);
  // An empty selection at 1: Shift+Delete removes the next character 'b', giving "acd".
  box->SetSel(1, 1);
  PressWith(VK_SHIFT, VK_DELETE);
  EXPECT_EQ(box->GetEditText(), CString(u"acd"));
  // Now "a" is selected: the cut removes it and puts the whole "acd" on the clipboard.
  box->SetSel(0, 1);
  PressWith(VK_SHIFT, VK_DELETE);
  EXPECT_EQ(box->GetEditText(), CString(u"cd"));
  EXPECT_EQ(ClipboardText(), u"acd") << "the whole text went to the clipboard";
}

TEST_F(CFOLabelEditTest, TheBoxUndoesItsOwnTypingAndNeverTheBoard) {
  // A second rectangle that is not moved; the move of the other one makes the board's single step.
  AddRect(CRect(500, 400, 560, 450));
  CFODrawShape* moved = AddRect(CRect(10, 10, 50, 50));
  CFOCompList list;
  FillList(list, {moved});
  view_->MoveShapes(&list, 5, 5);
  ASSERT_EQ(Steps(), 1);
  CFOStaticShape* text = Edit(u"abc", false);
  CFOLabelEdit* box = Box(text);
  box->SetSel(3, 3);
  wt::TypeText(u"d");
  PumpTranslated();
  ASSERT_EQ(box->GetEditText(), CString(u"abcd"));
  EXPECT_TRUE(box->CanUndo()) << "key releases repaint the box without losing its undo";
  // The box's undo takes back "d". The board keeps its one step and the moved shape stays put, so
  // the board's undo did not run.
  EXPECT_TRUE(box->Undo());
  EXPECT_EQ(box->GetEditText(), CString(u"abc"));
  EXPECT_EQ(Steps(), 1);
  // 10 + 5 = 15 and 50 + 5 = 55.
  EXPECT_EQ(moved->GetBoundRect(), CRect(15, 15, 55, 55));
}

TEST_F(CFOLabelEditTest, TypingFitsTheShapeToItsText) {
  // A shape only 20 wide, so the long line must widen it.
  CFOStaticShape* text = Edit(u"", false, CRect(100, 100, 120, 130));
  const CRect before = text->GetBoundRect();
  wt::TypeText(u"a much longer line of text");
  PumpTranslated();
  EXPECT_GT(text->GetBoundRect().Width(), before.Width());
  // The left edge stays where it was, so all the growth is to the right.
  EXPECT_EQ(text->GetBoundRect().left, before.left);
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

TEST_F(CFOLabelEditTest, TheViewsEditCommandsStayEnabledForTheBoxWithNothingSelected) {
  // Asks the view to update a recorded command state for id, without disabling ids that lack a
  // handler, and returns whether it was enabled.
  auto state = [this](UINT id) {
    RecordedState ui;
    ui.m_nID = id;
    ui.DoUpdate(view_, FALSE);
    return ui.enabled;
  };
  PutText(u"pasted");
  EXPECT_EQ(state(ID_EDIT_COPY), FALSE) << "nothing selected, nothing edited";
  EXPECT_EQ(state(ID_EDIT_PASTE), TRUE) << "text makes a text shape";
  Edit(u"abc", false);
  // Nothing is selected, so the enabled states below come only from the open box.
  ASSERT_TRUE(view_->GetSelection()->IsEmpty());
  for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR}) EXPECT_EQ(state(id), TRUE) << id;
  // The box pastes only text.
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
  // With the clipboard emptied, paste is disabled even though the box is open.
  EXPECT_EQ(state(ID_EDIT_PASTE), FALSE);
}

}  // namespace
}  // namespace view_test

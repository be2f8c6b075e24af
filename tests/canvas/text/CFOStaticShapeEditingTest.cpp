/*
 * Drives in-place caption editing of a text shape through real window messages. FakeView is the
 * editor host: Start takes a reference on the shape and calls StartEditing, which asks the host
 * for the parent, the zoom and a FakeLabelEdit. EndTextEdit commits the editor text, fits the
 * shape, calls EndEditing and drops the reference. FakeLabelEdit posts a notice to the view on
 * Enter or Esc, so the keys sent by Key, ShiftKey and Type take effect only once the message pump
 * runs. The tests cover rotation while editing, line breaks, growth, editor placement and style,
 * storing mid-edit and a refused editor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/shapes/FOEditorHost.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CFont.h"
#include "framework/ui/controls/CEdit.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/controls/ControlClasses.h"
#include "tests/canvas/support/CanvasTestSupport.h"
#include "tests/canvas/text/TextTestSupport.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace text_test;
namespace wt = zurerer::window::testing;

namespace {

// The in-place editor as the canvas view makes it: Enter (but Shift+Enter in multi-line text) and
// Esc tell the parent with WM_NOTIFY code 200; the character the key would type is dropped.
class FakeLabelEdit : public CEdit {
 public:
  // owner_ is only read for its multi-line property; the editor takes no reference on it.
  explicit FakeLabelEdit(CFOStaticShape* owner) : owner_(owner) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
      CFOPropertyValue multi;
      owner_->GetPropValue(multi, P_ID_MULTI_LINE);
      // Shift must be down while the key-down is handled, so Shift+Enter breaks the line only in
      // multi-line text; in single-line text it ends the edit like Enter.
      const bool newLine = wParam == VK_RETURN && multi.m_bValue && GetKeyState(VK_SHIFT) < 0;
      if (!newLine) {
        dropChar_ = true;
        // The header is a member, not a local, because PostMessage returns before the view reads
        // it through lParam.
        header_ = NMHDR{m_hWnd, FO_LABEL_EDIT_ID, FO_LABEL_EDIT_NOTIFY};
        GetParent()->PostMessage(WM_NOTIFY, FO_LABEL_EDIT_ID, reinterpret_cast<LPARAM>(&header_));
        return 0;
      }
    }
    // Swallows the one WM_CHAR that the Enter or Esc key-down produces, so no CR or Esc character
    // reaches the edit control after the notice.
    if (message == WM_CHAR && dropChar_) {
      dropChar_ = false;
      return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
  }

 private:
  CFOStaticShape* owner_;
  NMHDR header_{};
  bool dropChar_ = false;
};

// The canvas view's side of the exchange: it holds a reference on the shape it edits and ends the
// edit on the editor's notification (the caption change goes through an undo action there).
class FakeView : public CWnd, public CFOEditorHost {
 public:
  FakeView() {
    CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, nullptr);
  }
  // Ends any edit first, so the typed text is committed and the shape's reference released while
  // the window still exists.
  ~FakeView() override {
    EndTextEdit();
    DestroyWindow();
  }

  CWnd* GetEditorParent() override { return this; }
  double GetZoomScale() const override { return zoom; }
  CWnd* CreateLabelEdit(CFOStaticShape* owner, DWORD style) override {
    if (refuseEditor) return nullptr;
    auto* edit = new FakeLabelEdit(owner);
    // A failed Create deletes the control and reports no editor, the same result as refuseEditor.
    if (!edit->Create(style, CRect(0, 0, 0, 0), this, FO_LABEL_EDIT_ID)) {
      delete edit;
      return nullptr;
    }
    return edit;
  }

  BOOL Start(CFOStaticShape* shape) {
    // The reference is taken before StartEditing and given back if it fails, so editing is
    // non-null only while it holds a reference.
    EndTextEdit();
    shape->AddRef();
    editing = shape;
    const BOOL started = shape->StartEditing(this);
    if (!started) {
      editing = nullptr;
      shape->Release();
      return FALSE;
    }
    // The editor's first layout happens here, through the shape's text drawing.
    Repaint();
    return TRUE;
  }
  void EndTextEdit() {
    if (editing == nullptr) return;
    CString text;
    // The text is read before EndEditing, because after it the shape has no edit box.
    editing->GetEditBox()->GetWindowText(text);
    if (text != editing->GetCaption()) SetCaption(editing, text);
    CClientDC dc(this);
    editing->FitToText(&dc);
    editing->EndEditing();
    editing->Release();
    editing = nullptr;
  }
  // What the view's painting does for the shape in edit: its text drawing lays the editor out.
  void Repaint() {
    CClientDC dc(this);
    editing->OnDrawText(&dc);
  }
  CString EditorText() const {
    CString text;
    if (editing != nullptr && editing->GetEditBox() != nullptr) editing->GetEditBox()->GetWindowText(text);
    return text;
  }

  // The shape under edit, or null; it holds the reference taken in Start.
  CFOStaticShape* editing = nullptr;
  // Handed to the shape as the zoom scale; 2.0 doubles the editor font.
  double zoom = 1.0;
  // Makes CreateLabelEdit return null, to test a shape that cannot get an editor.
  bool refuseEditor = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only the label editor's own notice ends the edit; every other WM_NOTIFY goes on to CWnd.
      if (header->idFrom == FO_LABEL_EDIT_ID && header->code == FO_LABEL_EDIT_NOTIFY) {
        EndTextEdit();
        return 0;
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void Key(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
  wt::PumpMessages();
}

// Shift is pressed before the key and released after it, so its state reads as down while the
// editor handles the key-down.
void ShiftKey(int vk) {
  wt::KeyDown(VK_SHIFT);
  wt::KeyDown(vk);
  wt::KeyUp(vk);
  wt::KeyUp(VK_SHIFT);
  wt::PumpMessages();
}

void Type(const std::u16string& text) {
  wt::TypeText(text);
  wt::PumpMessages();
}

class TextEditing : public wintest::WindowTest {
 protected:
  void SetUp() override {
    zurerer::controls::RegisterStandardControls();
    LoadCursorW(nullptr, IDC_IBEAM);
    WindowTest::SetUp();
  }
};

TEST_F(TextEditing, StartShowsTheCaptionUprightAndEnterTakesTheTypedTextBackToTheAngle) {
  FakeView view;
  view.zoom = 2.0;
  TextShapePtr shape = MakeText(RECT{100, 100, 400, 200}, u"Old");
  // Turned by 300 about its centre (250,150). Starting the edit must show it upright with the same
  // centre, keeping 300 as the saved rotation.
  shape->Rotate(300, 250, 150);
  const CPoint centre = shape->GetBoundRect().CenterPoint();

  ASSERT_TRUE(view.Start(shape.Get()));
  CWnd* editor = shape->GetEditBox();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetDlgCtrlID(), static_cast<int>(FO_LABEL_EDIT_ID));
  // Multi-line text gets ES_MULTILINE and ES_AUTOVSCROLL, and left alignment sets neither
  // ES_CENTER nor ES_RIGHT.
  EXPECT_EQ(editor->GetStyle() & (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_CENTER | ES_RIGHT),
            ES_MULTILINE | ES_AUTOVSCROLL);
  EXPECT_EQ(view.EditorText(), CString(u"Old"));
  EXPECT_EQ(CWnd::GetFocus(), editor);
  LOGFONTW font{};
  ASSERT_NE(editor->GetFont(), nullptr);
  editor->GetFont()->GetLogFont(&font);
  EXPECT_EQ(font.lfHeight, -24);  // 9 points are 12 pixels, at twice the size
  EXPECT_EQ(shape->GetRotateAngle(), 0);
  EXPECT_EQ(shape->GetSavedRotation(), 300);
  EXPECT_EQ(shape->GetBoundRect().CenterPoint(), centre);

  Type(u"New");  // replaces the selected caption
  EXPECT_EQ(view.EditorText(), CString(u"New"));
  // Enter ends the edit. The caption becomes the typed text, the angle goes back to 300, and the
  // centre moves by at most one pixel of rounding.
  Key(VK_RETURN);
  EXPECT_EQ(view.editing, nullptr);
  EXPECT_EQ(shape->GetEditBox(), nullptr);
  EXPECT_EQ(shape->GetCaption(), CString(u"New"));
  EXPECT_EQ(shape->GetRotateAngle(), 300);
  EXPECT_EQ(shape->GetSavedRotation(), 0);
  const CPoint after = shape->GetBoundRect().CenterPoint();
  EXPECT_NEAR(after.x, centre.x, 1);
  EXPECT_NEAR(after.y, centre.y, 1);
}

TEST_F(TextEditing, ShiftEnterAddsALineInMultiLineTextAndEscKeepsTheText) {
  FakeView view;
  TextShapePtr shape = MakeText(RECT{10, 10, 300, 100}, u"");
  ASSERT_TRUE(view.Start(shape.Get()));
  Type(u"ab");
  ShiftKey(VK_RETURN);
  Type(u"cd");
  EXPECT_EQ(view.EditorText(), CString(u"ab\r\ncd"));
  ASSERT_NE(shape->GetEditBox(), nullptr);
  // Esc ends the edit through the same notice as Enter, so the typed text is still committed.
  Key(VK_ESCAPE);
  EXPECT_EQ(shape->GetEditBox(), nullptr);
  EXPECT_EQ(shape->GetCaption(), CString(u"ab\r\ncd"));
}

TEST_F(TextEditing, ShiftEnterEndsSingleLineText) {
  FakeView view;
  TextShapePtr shape = MakeText(RECT{10, 10, 300, 100}, u"");
  SetProp(shape.Get(), P_ID_MULTI_LINE, FALSE, CFOPropertyValue::TypeBool);
  // Horizontal alignment 2 maps to ES_RIGHT, and single-line text uses ES_AUTOHSCROLL in place of
  // the multi-line styles.
  SetProp(shape.Get(), P_ID_HORZ_ALIGN, 2);
  ASSERT_TRUE(view.Start(shape.Get()));
  EXPECT_EQ(shape->GetEditBox()->GetStyle() & (ES_AUTOHSCROLL | ES_CENTER | ES_RIGHT), ES_AUTOHSCROLL | ES_RIGHT);
  Type(u"x");
  ShiftKey(VK_RETURN);
  EXPECT_EQ(shape->GetEditBox(), nullptr);
  EXPECT_EQ(shape->GetCaption(), CString(u"x"));
}

TEST_F(TextEditing, TheShapeGrowsWithTheEditorsText) {
  struct GrowCase {
    BOOL multiLine;
    bool wider;  // a single line grows sideways, wrapped text downwards
  };
  const GrowCase cases[] = {{TRUE, false}, {FALSE, true}};
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.multiLine);
    FakeView view;
    TextShapePtr shape = MakeText(RECT{10, 10, 60, 30}, u"");
    SetProp(shape.Get(), P_ID_MULTI_LINE, c.multiLine, CFOPropertyValue::TypeBool);
    ASSERT_TRUE(view.Start(shape.Get()));
    Type(u"A longer line of text");
    // RefreshEditing resizes the shape from the editor's text. A single line must grow wider than
    // the sentence, while wrapped text stays narrower than it and more than two lines tall.
    shape->RefreshEditing();
    FontDC dc(shape.Get());
    const CRect bounds = shape->GetBoundRect();
    if (c.wider) {
      EXPECT_GT(bounds.Width(), dc.Extent(u"A longer line of text"));
    } else {
      EXPECT_LT(bounds.Width(), dc.Extent(u"A longer line of text"));
      EXPECT_GT(bounds.Height(), 2 * dc.Metrics().tmHeight);
    }
    EXPECT_EQ(shape->GetCaption(), CString(u""));  // the caption changes only when editing ends
  }
}

TEST_F(TextEditing, TheEditorLiesOverTheTextFrame) {
  FakeView view;
  TextShapePtr shape = MakeText(RECT{20, 30, 320, 130}, u"Text");
  ASSERT_TRUE(view.Start(shape.Get()));
  {
    CClientDC dc(&view);
    shape->OnDrawText(&dc);
  }
  FontDC dc(shape.Get());
  int l = 0, t = 0, r = 0, b = 0;
  shape->CalcTextRect(dc.get(), l, t, r, b);
  CRect window;
  shape->GetEditBox()->GetWindowRect(&window);
  view.ScreenToClient(&window);
  // With the frame 20,30,320,130 the editor spans x from 20 to 321 and y from 31+t to 130-t: one
  // pixel in from the top and bottom plus the top margin t, and one pixel past the right edge.
  EXPECT_EQ(window, CRect(20, 30 + 1 + t, 320 + 1, 130 - 1 - t + 1));
  EXPECT_TRUE(shape->GetEditBox()->IsWindowVisible());
}

TEST_F(TextEditing, ChangingTheAlignmentRestylesTheLiveEditor) {
  FakeView view;
  TextShapePtr shape = MakeText(RECT{10, 10, 300, 100}, u"keep me");
  ASSERT_TRUE(view.Start(shape.Get()));
  SetProp(shape.Get(), P_ID_HORZ_ALIGN, 1);
  shape->RefreshEditBox(&view);
  EXPECT_EQ(shape->GetEditBox()->GetStyle() & (ES_CENTER | ES_RIGHT), ES_CENTER);
  EXPECT_EQ(view.EditorText(), CString(u"keep me"));
  // Restyling keeps the text and leaves all 7 characters of "keep me" selected.
  EXPECT_EQ(static_cast<CEdit*>(shape->GetEditBox())->GetSel(), MAKELONG(0, 7));
}

TEST_F(TextEditing, StoringWhileEditingStoresTheTypedText) {
  FakeView view;
  TextShapePtr shape = MakeText(RECT{10, 10, 300, 100}, u"before");
  ASSERT_TRUE(view.Start(shape.Get()));
  Type(u"typed");
  // Storing mid-edit writes the editor's text rather than the old caption, and it does not end the
  // edit.
  const canvas_test::Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { ar << shape.Get(); });
  CFODrawShape* loaded = nullptr;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
  FOPtr<CFODrawShape> copy(loaded);
  EXPECT_EQ(copy->GetCaption(), CString(u"typed"));
  EXPECT_NE(shape->GetEditBox(), nullptr);
}

TEST_F(TextEditing, AnEditorThatCannotBeMadeLeavesTheShapeIdleAndTurned) {
  FakeView view;
  view.refuseEditor = true;
  TextShapePtr shape = MakeText(RECT{100, 100, 400, 200}, u"Old");
  shape->Rotate(300, 250, 150);
  // With no editor, Start fails and the rotation is never taken off the shape.
  EXPECT_FALSE(view.Start(shape.Get()));
  EXPECT_EQ(shape->GetEditBox(), nullptr);
  EXPECT_EQ(shape->GetEditorWnd(), nullptr);
  EXPECT_EQ(shape->GetRotateAngle(), 300);
}

}  // namespace

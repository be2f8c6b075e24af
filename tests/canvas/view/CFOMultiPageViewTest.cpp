// The view bound to a board manager: binding and rebinding, following the manager's current board
// (ending a text edit on the board it was made on), the list-changed hook after every notification
// and activation change, and the manager's end.
#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/CFOUndoManager.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFOMultiPageView.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Counts the list-changed hook and records the last manager passed to the manager-changed hook.
class CountingMultiPageView : public CFOMultiPageView {
 public:
  void OnPageListChanged() override { ++listChanges; }
  void OnPageManagerChanged(CFOMultiPageModelManager* manager) override { changedTo = manager; }
  int listChanges = 0;
  CFOMultiPageModelManager* changedTo = nullptr;
};

class CFOMultiPageViewTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCanvasViewClasses(); }
  void SetUp() override {
    first_ = std::make_unique<CFOMultiPageModelManager>();
    second_ = std::make_unique<CFOMultiPageModelManager>();
    a_ = first_->InsertPage(u"a");
    b_ = first_->InsertPage(u"b");
    c_ = second_->InsertPage(u"c");
    // Makes a_ the current board of the first manager, so the view shows it after binding.
    first_->SetCurrentPageById(a_->GetPageProperties()->GetPageId());
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"boards", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    view_ = new CountingMultiPageView;
    // The view is the popup's child; destroying the parent in TearDown destroys the view too.
    ASSERT_TRUE(view_->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent_, 1));
    view_->SetPageManager(first_.get());
    view_->OnInitialUpdate();
    wt::PumpMessages();
    // Calls made while binding are dropped, so each test counts only its own.
    view_->listChanges = 0;
  }
  void TearDown() override {
    parent_.DestroyWindow();  // the view goes before its managers
    first_.reset();
    second_.reset();
  }
  CRect UpdateRect() {
    CRect rect(0, 0, 0, 0);
    // When nothing is invalid GetUpdateRect returns FALSE, and the rect is set empty so a
    // comparison with the client rect fails.
    if (!view_->GetUpdateRect(&rect, FALSE)) rect.SetRectEmpty();
    return rect;
  }
  CFOStaticShape* AddText(CFODataModel* board) {
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(100, 100, 300, 140), CString(u"Old"));
    board->InsertShape(text.Get());
    return text.Get();
  }

  std::unique_ptr<CFOMultiPageModelManager> first_, second_;
  CFOMultiPageModel *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
  CWnd parent_;
  CountingMultiPageView* view_ = nullptr;
};

TEST_F(CFOMultiPageViewTest, BindingShowsTheCurrentBoardAndANullManagerChangesNothing) {
  EXPECT_EQ(view_->GetPageManager(), first_.get());
  EXPECT_TRUE(view_->HasPageManager());
  EXPECT_EQ(view_->changedTo, first_.get());
  EXPECT_EQ(view_->GetCurrentModel(), a_);
  // A null manager is ignored: the bound manager and the shown board stay the same.
  view_->SetPageManager(nullptr);
  EXPECT_EQ(view_->GetPageManager(), first_.get());
  EXPECT_EQ(view_->GetCurrentModel(), a_);
  EXPECT_TRUE(view_->IsKindOf(RUNTIME_CLASS(CFODrawView)));
  EXPECT_NE(CRuntimeClass::FromName(u"CFOMultiPageView"), nullptr);
}

TEST_F(CFOMultiPageViewTest, RebindingLeavesTheFirstManagerBehind) {
  view_->SetPageManager(second_.get());
  EXPECT_EQ(view_->GetCurrentModel(), c_);
  view_->listChanges = 0;
  // A page change on the old manager, made after rebinding, must reach neither the board shown nor
  // the hook.
  first_->SetCurrentPageById(b_->GetPageProperties()->GetPageId());
  EXPECT_EQ(view_->GetCurrentModel(), c_);
  EXPECT_EQ(view_->listChanges, 0) << "the first manager no longer reaches the view";
}

TEST_F(CFOMultiPageViewTest, AShapeActionRepaintsWithoutEndingTheEditOrTheSelection) {
  CFOStaticShape* text = AddText(a_);
  FOPtr<CFORectShape> other(new CFORectShape);
  other->Create(CRect(400, 300, 450, 350), CString());
  a_->InsertShape(other.Get());
  view_->AddToSelection(other.Get());
  view_->SetEditShape(text);
  ASSERT_TRUE(text->StartEditing(view_));
  FOPtr<CFORectShape> added(new CFORectShape);
  added->Create(CRect(10, 10, 60, 60), CString());
  // The add goes through the board's undo manager. The view sees one list change, while the edit
  // and the selection stay.
  ASSERT_TRUE(a_->GetUndoManager()->Do(new CFOAddCompAction(a_, added.Get())));
  EXPECT_EQ(view_->GetEditShape(), text) << "the edit stays open";
  EXPECT_FALSE(view_->GetSelection()->IsEmpty());
  EXPECT_EQ(view_->listChanges, 1);
  // Ends the edit so the box does not outlive the test.
  view_->EndTextEdit(0, 0, 0);
}

TEST_F(CFOMultiPageViewTest, ABoardSwitchEndsTheEditOnTheOldBoardThenShowsTheNewOne) {
  CFOStaticShape* text = AddText(a_);
  view_->AddToSelection(text);
  view_->SetEditShape(text);
  ASSERT_TRUE(text->StartEditing(view_));
  text->GetEditBox()->SetWindowText(u"New");
  wt::PumpMessages();
  // The switch ends the text edit first, so the "New" text and its step land on a_, not on b_.
  ASSERT_TRUE(first_->SetCurrentPageById(b_->GetPageProperties()->GetPageId()));
  EXPECT_EQ(view_->GetCurrentModel(), b_);
  EXPECT_EQ(view_->GetEditShape(), nullptr);
  EXPECT_EQ(text->GetCaption(), CString(u"New"));
  EXPECT_EQ(a_->GetUndoManager()->GetUndoCount(), 1) << "the text step belongs to the board it was typed on";
  EXPECT_EQ(b_->GetUndoManager()->GetUndoCount(), 0);
  EXPECT_TRUE(a_->IsModified());
  EXPECT_TRUE(view_->GetSelection()->IsEmpty());
  CRect client;
  view_->GetClientRect(&client);
  // The whole client area is left invalid for the new board.
  EXPECT_EQ(UpdateRect(), client);
  EXPECT_GE(view_->listChanges, 1);
  // Notifications of the old board no longer reach the view.
  view_->listChanges = 0;
  a_->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  EXPECT_EQ(view_->listChanges, 0);
}

TEST_F(CFOMultiPageViewTest, AChangeOfActivationReachesTheHookTwiceAndARepeatNever) {
  struct Case {
    BOOL activate;
    int calls;
  } cases[] = {{TRUE, 2}, {TRUE, 0}, {FALSE, 2}, {FALSE, 0}};
  for (const Case& c : cases) {
    view_->listChanges = 0;
    // On activation the view is passed as the activated view; on deactivation it is passed as the
    // deactivated one.
    view_->OnActivateView(c.activate, c.activate ? view_ : nullptr, c.activate ? nullptr : view_);
    EXPECT_EQ(view_->listChanges, c.calls) << c.activate;
    EXPECT_EQ(view_->IsActive(), c.activate);
  }
}

TEST_F(CFOMultiPageViewTest, TheManagersEndLeavesTheViewWithoutABoard) {
  // After the manager's end the view shows no board, and the hook runs once.
  first_->NotifyObservers(FO_NOTIFY_MANAGER_DYING, 0);
  EXPECT_EQ(view_->GetCurrentModel(), nullptr);
  EXPECT_EQ(view_->listChanges, 1);
  view_->InvalidateAll(FALSE, TRUE);  // painting without a board does nothing
  // The old board no longer reaches the view, so the count stays at 1.
  a_->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  EXPECT_EQ(view_->listChanges, 1);
}

}  // namespace
}  // namespace view_test

/*
 * Checks CFODirectActionMacro as a container of child actions: the order of its inverses, what
 * Execute answers, how it owns duplicate and null children, what RemoveAllActions does, and how it
 * remembers the geometry flag. It then checks the type number, description and inverse of each
 * board action class. The macro tests use SpyAction children that log "run X" and "delete X" into
 * a shared Log. ChildNames reads those names back out of a macro's child list. Most actions are
 * built with null models and shapes, so only their fixed data is checked here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/boards/CFOAlignAction.h"
#include "canvas/boards/CFOAnchorActions.h"
#include "canvas/boards/CFODirectActionMacro.h"
#include "canvas/boards/CFOFormSizeAction.h"
#include "canvas/boards/CFOLinkActions.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/CFORotateAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/CFOSpotActions.h"
#include "tests/canvas/undo/UndoSpy.h"

using undo_test::Log;
using undo_test::SpyAction;

namespace {

// Casts every child to SpyAction, so only call it on macros whose children are all spies. This
// includes inverse macros built from spies, whose children are named like "undo(C)".
std::vector<std::string> ChildNames(const CFOBaseActionMacro& macro) {
  std::vector<std::string> names;
  for (POSITION pos = macro.GetChildren().GetHeadPosition(); pos != nullptr;) {
    names.push_back(static_cast<SpyAction*>(macro.GetChildren().GetNext(pos))->Name());
  }
  return names;
}

}  // namespace

TEST(CFODirectActionMacro, InverseRunsTheChildrenInReverseAndTheRepeatInOrder) {
  Log log;
  CFODirectActionMacro macro(nullptr);
  macro.AddAction(new SpyAction(&log, "A"));
  macro.AddAction(new SpyAction(&log, "B"));
  macro.AddAction(new SpyAction(&log, "C"));
  // The inverses are new macros of the same class. The undo macro holds the children's undo
  // actions last to first; the redo macro keeps the original order.
  std::unique_ptr<CFOBaseAction> undo(macro.GetUndoAction());
  std::unique_ptr<CFOBaseAction> redo(macro.GetRedoAction());
  EXPECT_EQ(ChildNames(*static_cast<CFODirectActionMacro*>(undo.get())),
            (std::vector<std::string>{"undo(C)", "undo(B)", "undo(A)"}));
  EXPECT_EQ(ChildNames(*static_cast<CFODirectActionMacro*>(redo.get())),
            (std::vector<std::string>{"redo(A)", "redo(B)", "redo(C)"}));
  log.clear();
  // Running the undo macro runs its children in its stored order, C, B, A.
  EXPECT_TRUE(undo->Execute());
  EXPECT_EQ(log, (Log{"run undo(C)", "run undo(B)", "run undo(A)"}));
  // The inverse macro reports type 33 and the generic "Macro Action" text.
  EXPECT_EQ(undo->GetActionType(), 33);
  EXPECT_EQ(undo->GetDescription(), CString(u"Macro Action"));
}

TEST(CFODirectActionMacro, MacroRunsEveryChildWhateverTheyAnswer) {
  Log log;
  CFODirectActionMacro macro(nullptr);
  // An empty macro answers FALSE from Execute.
  EXPECT_FALSE(macro.Execute());
  macro.AddAction(new SpyAction(&log, "A", FALSE));
  macro.AddAction(new SpyAction(&log, "B"));
  // Once it has children, the macro answers TRUE even though A answers FALSE, and B still runs
  // after A's failure.
  EXPECT_TRUE(macro.Execute());
  EXPECT_EQ(log, (Log{"run A", "run B"}));
  EXPECT_TRUE(macro.IsUndoStep());
}

TEST(CFODirectActionMacro, AChildIsOwnedOnceHoweverOftenItIsAdded) {
  Log log;
  {
    CFODirectActionMacro macro(nullptr);
    auto* const a = new SpyAction(&log, "A");
    // The second add of the same pointer keeps one entry. Two entries would delete A twice when
    // the macro is destroyed.
    macro.AddAction(a);
    macro.AddAction(a);
    macro.AddAction(nullptr);
    CPtrList again;
    again.AddTail(a);
    again.AddTail(new SpyAction(&log, "B"));
    // The cast picks AddTail's single-element overload over the list overload. AddActions skips
    // both the already-held A and the null entry.
    again.AddTail(static_cast<void*>(nullptr));
    macro.AddActions(again);
    EXPECT_EQ(ChildNames(macro), (std::vector<std::string>{"A", "B"}));
  }
  // Leaving the scope destroys the macro, which deletes each distinct child exactly once, in list
  // order.
  EXPECT_EQ(log, (Log{"delete A", "delete B"}));  // once each
}

TEST(CFODirectActionMacro, RemoveAllActionsDeletesTheChildren) {
  Log log;
  CFODirectActionMacro macro(nullptr);
  macro.AddAction(new SpyAction(&log, "A"));
  macro.AddAction(new SpyAction(&log, "B"));
  // RemoveAllActions deletes the children, not just unlinks them, and leaves the list empty.
  macro.RemoveAllActions();
  EXPECT_EQ(log, (Log{"delete A", "delete B"}));
  EXPECT_TRUE(macro.GetChildren().IsEmpty());
}

TEST(CFODirectActionMacro, GeometryChildrenAreRecognisedAndRemembered) {
  CFOCompList none;
  struct Case {
    const char* what;
    std::function<CFOBaseAction*()> make;
    bool geometry;
  };
  // CFORotateAction counts as geometry, but its single-shape form CFORotateExtendAction does not.
  // A removal or link break does not count either.
  const Case cases[] = {
      {"move", [] { return new CFOMoveCompAction(nullptr, nullptr, 1, 0); }, true},
      {"moves", [&] { return new CFOMoveCompsAction(nullptr, &none, 1, 0); }, true},
      {"scale", [] { return new CFOScaleExtendAction(nullptr, nullptr, 2, 2, 0); }, true},
      {"rotate", [] { return new CFORotateAction(nullptr); }, true},
      {"align", [] { return new CFOAlignAction(nullptr); }, true},
      {"form size", [] { return new CFOFormSizeAction(nullptr, nullptr, 0, 0, 1, 1); }, true},
      {"size spot", [] { return new CFOSizeSpotAction(nullptr, nullptr, 0, 1, 1); }, true},
      {"add spot", [] { return new CFOAddSpotAction(nullptr, nullptr); }, true},
      {"remove spot", [] { return new CFORemoveSpotAction(nullptr, nullptr); }, true},
      {"anchor", [] { return new CFOMoveFiveAnchorAction(nullptr, nullptr, 1, 1); }, true},
      {"remove", [&] { return new CFORemoveCompsAction(nullptr, &none); }, false},
      {"break link", [] { return new CFOBreakLinkAction(nullptr, nullptr, TRUE); }, false},
      {"rotate one", [] { return new CFORotateExtendAction(nullptr, nullptr, 10); }, false},
  };
  for (const Case& c : cases) {
    CFODirectActionMacro macro(nullptr);
    // A non-geometry child is added first, so the answer must come from checking every child, not
    // only the head.
    macro.AddAction(new CFORemoveCompsAction(nullptr, &none));
    macro.AddAction(c.make());
    EXPECT_EQ(macro.HasGeometryAction(), c.geometry ? TRUE : FALSE) << c.what;
    // Asking a second time must give the same answer whatever was cached by the first call.
    EXPECT_EQ(macro.HasGeometryAction(), c.geometry ? TRUE : FALSE) << c.what << " asked again";
  }
  // A TRUE answer stays even after the geometry child is gone; a FALSE one is not remembered.
  CFODirectActionMacro macro(nullptr);
  macro.AddAction(new CFORemoveCompsAction(nullptr, &none));
  // This FALSE is not cached, because the later geometry child turns the answer TRUE.
  EXPECT_FALSE(macro.HasGeometryAction());
  macro.AddAction(new CFOMoveCompAction(nullptr, nullptr, 1, 1));
  EXPECT_TRUE(macro.HasGeometryAction());
  macro.RemoveAllActions();
  // The TRUE answer survives removing every child.
  EXPECT_TRUE(macro.HasGeometryAction());
}

TEST(CFOBaseAction, TypesAndDescriptionsOfTheActions) {
  CFOCompList none;
  struct Case {
    std::function<CFOBaseAction*()> make;
    int type;
    const char16_t* text;
  };
  const Case cases[] = {
      {[] { return new CFOMoveCompAction(nullptr, nullptr, 1, 0); }, 5, u"Move Shape"},
      {[&] { return new CFOMoveCompsAction(nullptr, &none, 1, 0); }, 6, u"Move Shape"},
      {[] { return new CFOFormSizeAction(nullptr, nullptr, 0, 0, 1, 1); }, 11, u"Change Form Size"},
      {[] { return new CFOScaleExtendAction(nullptr, nullptr, 2, 2, 0); }, 26, u"Resize Shape"},
      {[] { return new CFORotateExtendAction(nullptr, nullptr, 10); }, 27, u"Rotate Shape"},
      {[] { return new CFORotateAction(nullptr); }, 28, u"Rotate Shape"},
      {[] { return new CFOAlignAction(nullptr); }, 8, u"*Unknown Action"},
      {[&] { return new CFORemoveCompsAction(nullptr, &none); }, 4, u"Remove Shape"},
      {[] { return new CFOSizeSpotAction(nullptr, nullptr, 0, 1, 1); }, 60, u"Move Point"},
      {[] { return new CFOAddSpotAction(nullptr, nullptr); }, 61, u"Add Point"},
      {[] { return new CFORemoveSpotAction(nullptr, nullptr); }, 62, u"Remove Point"},
      {[] { return new CFOMoveAnchorAction(nullptr, nullptr, 1, 1); }, 63, u"Move Anchor"},
      {[] { return new CFOMoveExtAnchorAction(nullptr, nullptr, 1, 1); }, 64, u"Move Anchor"},
      {[] { return new CFOMoveThirdAnchorAction(nullptr, nullptr, 1, 1); }, 65, u"Move Anchor"},
      {[] { return new CFOMoveFourAnchorAction(nullptr, nullptr, 1, 1); }, 66, u"Move Anchor"},
      {[] { return new CFOMoveFiveAnchorAction(nullptr, nullptr, 1, 1); }, 67, u"Move Anchor"},
      {[] { return new CFOBreakLinkAction(nullptr, nullptr, TRUE); }, 68, u"Break Link"},
      {[] { return new CFOAddLinkAction(nullptr, nullptr); }, 69, u"Add Link"},
      {[] { return new CFORemoveLinkAction(nullptr, nullptr); }, 70, u"Remove Link"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CFOBaseAction> action(c.make());
    EXPECT_EQ(action->GetActionType(), c.type);
    // The string-returning and out-parameter forms of GetDescription must agree.
    EXPECT_EQ(action->GetDescription(), CString(c.text)) << c.type;
    CString text;
    action->GetDescription(text);
    EXPECT_EQ(text, CString(c.text));
    EXPECT_TRUE(action->IsUndoStep());
    // The inverse is a new object of the class that reverses it; the anchor moves keep their handle.
    std::unique_ptr<CFOBaseAction> redo(action->GetRedoAction());
    EXPECT_NE(redo.get(), action.get());
    // Every class's redo keeps the class's type number. For the five anchor actions, 63 to 67,
    // this shows each keeps its own handle.
    EXPECT_EQ(redo->GetActionType(), c.type);
  }
  CFOAlignAction align(nullptr);
  const char16_t* const modes[] = {u"*Unknown Action", u"Align Top",   u"Align Middle", u"Align Bottom",
                                   u"Align Left",      u"Align Center", u"Align Right", u"*Unknown Action"};
  // Modes 1 to 6 have their own text. Mode 0 and mode 7, outside that range, both give "*Unknown
  // Action".
  for (int mode = 0; mode <= 7; ++mode) {
    align.SetAlignMode(mode);
    EXPECT_EQ(align.GetDescription(), CString(modes[mode])) << mode;
  }
}

/*
 * Checks the base undo manager's bookkeeping with spy classes that write every run, done hook,
 * stack change and deletion into one Log, so the exact order of these events can be compared. Do
 * runs an action and, on success, pushes it onto the undo ring. Undo and Redo each run a temporary
 * inverse, delete it and move the original to the other ring. The tests cover capacity, a new Do
 * dropping the redo stack, refused actions, step counts, clearing, actions that are not steps, and
 * CreateInstance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/canvas/undo/UndoSpy.h"

using undo_test::Log;
using undo_test::SpyAction;
using undo_test::SpyManager;

namespace {

// Every non-null action here is a SpyAction; a null one prints as "null".
std::string NameOf(CFOBaseAction* pAction) {
  return pAction == nullptr ? "null" : static_cast<SpyAction*>(pAction)->Name();
}

}  // namespace

TEST(CFOUndoManager, DoUndoRedoReportInExactOrder) {
  Log log;
  {
    SpyManager manager(&log);
    ASSERT_TRUE(manager.Do(new SpyAction(&log, "A")));
    // The run comes first, then the stack change, then the done hook.
    EXPECT_EQ(log, (Log{"run A", "stack", "done A"}));

    log.clear();
    EXPECT_EQ(NameOf(manager.Undo()), "A");
    // Undo runs a temporary inverse named undo(A), deletes it, and then moves A to the redo ring,
    // which logs the second stack entry.
    EXPECT_EQ(log, (Log{"run undo(A)", "done undo(A)", "stack", "delete undo(A)", "stack"}));
    EXPECT_EQ(NameOf(manager.PeekRedo()), "A");
    EXPECT_EQ(manager.PeekUndo(), nullptr);

    log.clear();
    EXPECT_EQ(NameOf(manager.Redo()), "A");
    EXPECT_EQ(log, (Log{"run redo(A)", "done redo(A)", "stack", "delete redo(A)", "stack"}));
    EXPECT_EQ(NameOf(manager.PeekUndo()), "A");
    EXPECT_FALSE(manager.CanRedo());
    log.clear();
  }
  // Destroying the manager deletes A, which by now is back on the undo ring.
  EXPECT_EQ(log, (Log{"delete A"}));
}

TEST(CFOUndoManager, FullStackDropsTheOldestAction) {
  Log log;
  SpyManager manager(&log);
  // 257 actions go into a ring that holds 256, so the oldest must be dropped once.
  for (int i = 1; i <= 257; ++i) ASSERT_TRUE(manager.Do(new SpyAction(&log, "a" + std::to_string(i))));
  // PushUndo deletes the displaced action before its hook runs.
  EXPECT_EQ((Log(log.end() - 4, log.end())), (Log{"run a257", "delete a1", "stack", "done a257"}));
  EXPECT_EQ(manager.GetUndoCount(), 256);
  // Undo hands back a257 down to a2; a1 is gone.
  for (int i = 257; i >= 2; --i) ASSERT_EQ(NameOf(manager.Undo()), "a" + std::to_string(i));
  log.clear();
  EXPECT_EQ(manager.Undo(), nullptr);
  // Undo on an empty stack returns null but still logs a stack event.
  EXPECT_EQ(log, (Log{"stack"}));
  EXPECT_EQ(manager.GetRedoCount(), 256);
}

TEST(CFOUndoManager, DoAfterUndoDeletesTheRedoStack) {
  Log log;
  SpyManager manager(&log);
  manager.Do(new SpyAction(&log, "A"));
  manager.Do(new SpyAction(&log, "B"));
  manager.Undo();
  manager.Undo();
  ASSERT_TRUE(manager.CanRedo());
  log.clear();
  ASSERT_TRUE(manager.Do(new SpyAction(&log, "C")));
  // C runs first, then the redo entries A and B are deleted, and only then is C pushed.
  EXPECT_EQ(log, (Log{"run C", "delete A", "delete B", "stack", "done C"}));
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.PeekRedo(), nullptr);
}

TEST(CFOUndoManager, RefusedActionIsNotStoredNorReportedAndStaysWithItsMaker) {
  Log log;
  SpyManager manager(&log);
  manager.Do(new SpyAction(&log, "A"));
  log.clear();
  auto refused = std::make_unique<SpyAction>(&log, "R", FALSE);
  EXPECT_FALSE(manager.Do(refused.get()));
  EXPECT_FALSE(manager.Do(nullptr));
  // Only the refused run is logged: no stack change and no done hook, and a null action is refused
  // without any event.
  EXPECT_EQ(log, (Log{"run R"}));
  EXPECT_EQ(NameOf(manager.PeekUndo()), "A");
  refused.reset();  // the maker deletes it; the sanitizer build would report a leak or a double delete
  EXPECT_EQ(log.back(), "delete R");
}

TEST(CFOUndoManager, StepsAreBoundedByTheStack) {
  struct Case {
    int actions;
    int steps;
    int undone;
  };
  // Worked cases: {3,5,3} stops after all three actions, {3,2,2} undoes two, and {2,-1,0} undoes
  // nothing for a negative count.
  for (const Case& c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{3, 0, 0}, Case{0, 4, 0}, Case{2, -1, 0}}) {
    Log log;
    SpyManager manager(&log);
    for (int i = 0; i < c.actions; ++i) manager.Do(new SpyAction(&log, "a" + std::to_string(i)));
    log.clear();
    manager.UndoSteps(c.steps);
    EXPECT_EQ(manager.GetRedoCount(), c.undone) << c.actions << " actions, " << c.steps << " steps";
    // When nothing is undone, nothing at all is logged.
    if (c.undone == 0) EXPECT_TRUE(log.empty());
    manager.RedoSteps(c.steps);
    // Redoing the same number of steps puts every undone action back on the undo ring.
    EXPECT_EQ(manager.GetUndoCount(), c.actions);
  }
}

TEST(CFOUndoManager, ClearAllDeletesEverythingWithoutHooks) {
  Log log;
  SpyManager manager(&log);
  manager.Do(new SpyAction(&log, "A"));
  manager.Do(new SpyAction(&log, "B"));
  manager.Do(new SpyAction(&log, "C"));
  manager.Undo();
  log.clear();
  manager.ClearAll();
  // The undo ring is emptied from its top, B then A, then the redo ring's C, with no run, done or
  // stack entries.
  EXPECT_EQ(log, (Log{"delete B", "delete A", "delete C"}));
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_TRUE(manager.IsUndoEmpty());
  EXPECT_FALSE(manager.HasUndo());
  EXPECT_EQ(manager.PeekUndo(), nullptr);
  EXPECT_EQ(manager.PeekRedo(), nullptr);
  // The rings still work after being emptied.
  ASSERT_TRUE(manager.Do(new SpyAction(&log, "D")));
  EXPECT_EQ(NameOf(manager.Undo()), "D");
}

TEST(CFOUndoManager, ActionThatIsNotAStepIsUndoneWithTheOneBelow) {
  Log log;
  SpyManager manager(&log);
  manager.Do(new SpyAction(&log, "A"));
  manager.Do(new SpyAction(&log, "B", TRUE, FALSE));
  log.clear();
  // B is not a step, so undoing it goes straight on to A, and A is what comes back.
  EXPECT_EQ(NameOf(manager.Undo()), "A");
  EXPECT_EQ(log, (Log{"run undo(B)", "done undo(B)", "stack", "delete undo(B)", "run undo(A)", "done undo(A)",
                      "stack", "delete undo(A)", "stack", "stack"}));
  EXPECT_EQ(manager.GetRedoCount(), 2);
  // A redo goes on after an action that is not a step, here into the empty stack.
  EXPECT_EQ(NameOf(manager.Redo()), "A");
  EXPECT_EQ(manager.GetUndoCount(), 1);
  // B was redone by this call, which then went on into the empty stack, so it returns null even
  // though the undo count rises to 2.
  EXPECT_EQ(manager.Redo(), nullptr);
  EXPECT_EQ(manager.GetUndoCount(), 2);
  EXPECT_EQ(NameOf(manager.PeekUndo()), "B");
}

TEST(CFOUndoManager, CreateInstanceMakesAnEmptyBaseManager) {
  Log log;
  SpyManager manager(&log);
  manager.Do(new SpyAction(&log, "A"));
  std::unique_ptr<CFOUndoManager> other(manager.CreateInstance());
  const CFOUndoManager& made = *other;
  // CreateInstance returns a plain CFOUndoManager, not a SpyManager, with no actions and enabled.
  EXPECT_EQ(typeid(made), typeid(CFOUndoManager));
  EXPECT_FALSE(other->CanUndo());
  EXPECT_TRUE(other->IsEnabled());
}

/*
 * Checks the connector actions by running them through an UndoBoard model's Do, Undo and Redo.
 * After each step it checks both sides of the link: the link's from and to ports, and each port's
 * own link list, so the two sides must stay in step. The Connector fixture puts a three-point link
 * on the board and makes two ports that are not on it. FOPtr keeps all three alive after they
 * leave the board. An action that Do accepts is left to the model, while a refused one is deleted
 * by the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/boards/CFOLinkActions.h"
#include "canvas/boards/CFOSizePortAction.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::Points;
using undo_test::PointsOf;
using undo_test::UndoBoard;

namespace {

struct Connector {
  explicit Connector(UndoBoard& board) {
    link = FOPtr<CFOLinkShape>(new CFOLinkShape);
    // Three points, so index 0 is the start end and index 2 is the last end.
    POINT points[3] = {{0, 0}, {30, 10}, {50, 20}};
    link->SetPoints(points, 3);
    first = FOPtr<CFOPortShape>(new CFOPortShape);
    second = FOPtr<CFOPortShape>(new CFOPortShape);
    board.model.InsertShape(link.Get());
  }
  // Looks at the port's side of the relation, its link list, which can differ from the link's own
  // port fields.
  bool Holds(CFOPortShape* port) const { return port->GetLinks().Find(link.Get()) != nullptr; }

  FOPtr<CFOLinkShape> link;
  FOPtr<CFOPortShape> first;
  FOPtr<CFOPortShape> second;
};

}  // namespace

TEST(CFOSizePortAction, MovingAnEndToAnotherPortIsUndoneBySwappingThePorts) {
  UndoBoard board;
  Connector c(board);
  const Points before = PointsOf(c.link.Get());
  c.first->AddLink(c.link.Get());
  c.link->SetToPort(c.first.Get());
  // Index 2 is the last point, so this moves the "to" end. The offset (15, -5) takes (50, 20) to
  // (65, 15).
  auto* const move = new CFOSizePortAction(&board.model, c.link.Get(), 2, 15, -5);
  move->SetOldPort(c.first.Get());
  move->SetNewPort(c.second.Get());
  ASSERT_TRUE(board.model.Do(move));
  EXPECT_EQ(c.link->GetToPort(), c.second.Get());
  EXPECT_FALSE(c.Holds(c.first.Get()));
  EXPECT_TRUE(c.Holds(c.second.Get()));
  EXPECT_EQ(c.link->GetPoint(2), CPoint(before.points[2].x + 15, before.points[2].y - 5));
  board.model.Undo();
  EXPECT_EQ(c.link->GetToPort(), c.first.Get());
  EXPECT_TRUE(c.Holds(c.first.Get()));
  EXPECT_FALSE(c.Holds(c.second.Get()));
  EXPECT_EQ(PointsOf(c.link.Get()), before);
  // The start end was never attached and neither Do nor Undo touches it.
  EXPECT_EQ(c.link->GetFromPort(), nullptr);
}

TEST(CFOSizePortAction, StartEndOnlyAttachesWhenThereIsNoOldPort) {
  UndoBoard board;
  Connector c(board);
  // Index 0 is the start end, so the new port becomes the from port.
  auto* const attach = new CFOSizePortAction(&board.model, c.link.Get(), 0, 1, 1);
  attach->SetNewPort(c.second.Get());
  ASSERT_TRUE(board.model.Do(attach));
  EXPECT_EQ(c.link->GetFromPort(), c.second.Get());
  std::unique_ptr<CFOBaseAction> undo(attach->GetUndoAction());
  EXPECT_EQ(static_cast<CFOSizePortAction*>(undo.get())->GetOldPort(), c.second.Get());
  // With no old port, the undo action attaches nothing and detaches second.
  EXPECT_EQ(static_cast<CFOSizePortAction*>(undo.get())->GetNewPort(), nullptr);
  board.model.Undo();
  EXPECT_EQ(c.link->GetFromPort(), nullptr);
  EXPECT_FALSE(c.Holds(c.second.Get()));
  // A connector off the board is refused and its ports stay as they were.
  board.model.RemoveShape(c.link.Get());
  auto* const refused = new CFOSizePortAction(&board.model, c.link.Get(), 0, 1, 1);
  refused->SetNewPort(c.second.Get());
  // The link was removed from the board, so Do answers FALSE and leaves both ports as they were.
  EXPECT_FALSE(board.model.Do(refused));
  delete refused;
  EXPECT_EQ(c.link->GetFromPort(), nullptr);
  EXPECT_FALSE(c.Holds(c.second.Get()));
}

TEST(CFOBreakLinkAction, BreakAndUndoReattachTheSameEnd) {
  UndoBoard board;
  Connector c(board);
  c.first->AddLink(c.link.Get());
  c.link->SetFromPort(c.first.Get());
  // TRUE selects the from end, which is the end attached just above.
  auto* const breakLink = new CFOBreakLinkAction(&board.model, c.link.Get(), TRUE);
  breakLink->SetPort(c.first.Get());
  ASSERT_TRUE(board.model.Do(breakLink));
  EXPECT_EQ(c.link->GetFromPort(), nullptr);
  EXPECT_FALSE(c.Holds(c.first.Get()));
  board.model.Undo();
  EXPECT_EQ(c.link->GetFromPort(), c.first.Get());
  // Undo reattaches without adding a second entry to the port's list.
  EXPECT_EQ(c.first->GetLinks().GetCount(), 1);
  board.model.Redo();
  EXPECT_FALSE(c.Holds(c.first.Get()));
  // The undo step reports the same type, 68, but with the text "Attach Link".
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"68 Break Link", "68 Attach Link", "68 Break Link"}));
  // FALSE selects the to end, which has no port, and no port is given with SetPort, so there is
  // nothing to break.
  auto* const noPort = new CFOBreakLinkAction(&board.model, c.link.Get(), FALSE);
  EXPECT_FALSE(board.model.Do(noPort));
  delete noPort;
}

TEST(CFORemoveLinkAction, RemovingAConnectorDetachesItAndUndoPutsItBackAttached) {
  UndoBoard board;
  Connector c(board);
  c.first->AddLink(c.link.Get());
  c.second->AddLink(c.link.Get());
  c.link->SetFromPort(c.first.Get());
  c.link->SetToPort(c.second.Get());
  // Removing the link both takes it off the board and detaches it from both ports.
  ASSERT_TRUE(board.model.Do(new CFORemoveLinkAction(&board.model, c.link.Get())));
  EXPECT_TRUE(board.BoardShapes().empty());
  EXPECT_FALSE(c.Holds(c.first.Get()));
  EXPECT_EQ(c.link->GetToPort(), nullptr);
  board.model.Undo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{c.link.Get()}));
  EXPECT_TRUE(c.Holds(c.first.Get()));
  EXPECT_TRUE(c.Holds(c.second.Get()));
  EXPECT_EQ(c.link->GetFromPort(), c.first.Get());
  EXPECT_EQ(c.link->GetToPort(), c.second.Get());
  // The undo of a removal reports itself as an add, type 69.
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"70 Remove Link", "69 Add Link"}));
  // A connector that is not on the board is refused.
  board.model.Redo();
  auto* const again = new CFORemoveLinkAction(&board.model, c.link.Get());
  EXPECT_FALSE(board.model.Do(again));
  delete again;
}

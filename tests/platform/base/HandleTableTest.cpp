/*
 * Tests the typed handle table. Add takes ownership of a value and returns an opaque handle. Get
 * and Remove accept only live handles of the table's own kind, and LiveHandleCount tracks how many
 * handles of each kind are alive.
 */
#include "platform/base/HandleTable.h"

#include <gtest/gtest.h>

#include "platform/base/WinTypes.h"

using zurerer::HandleKind;
using zurerer::HandleTable;
using zurerer::LiveHandleCount;

TEST(HandleTable, StaleHandleIsRefusedAfterSlotReuse) {
  HandleTable<int> table(HandleKind::Pen);
  std::size_t before = LiveHandleCount(HandleKind::Pen);
  void* first = table.Add(std::make_unique<int>(1));
  EXPECT_EQ(LiveHandleCount(HandleKind::Pen), before + 1);
  ASSERT_NE(table.Remove(first), nullptr);
  void* second = table.Add(std::make_unique<int>(2));
  // The slot may be reused, yet the new handle differs, so the first handle stays stale and both
  // Get and Remove refuse it.
  EXPECT_NE(first, second);
  EXPECT_EQ(table.Get(first), nullptr);
  ASSERT_NE(table.Get(second), nullptr);
  EXPECT_EQ(*table.Get(second), 2);
  EXPECT_EQ(table.Remove(first), nullptr);
  table.Remove(second);
  EXPECT_EQ(LiveHandleCount(HandleKind::Pen), before);
}

TEST(HandleTable, HandleOfAnotherKindIsRefused) {
  HandleTable<int> pens(HandleKind::Pen);
  HandleTable<int> brushes(HandleKind::Brush);
  void* pen = pens.Add(std::make_unique<int>(7));
  EXPECT_EQ(brushes.Get(pen), nullptr);
  // Null and INVALID_HANDLE_VALUE are refused like any handle that was never issued.
  EXPECT_EQ(pens.Get(nullptr), nullptr);
  EXPECT_EQ(pens.Get(INVALID_HANDLE_VALUE), nullptr);
  EXPECT_EQ(zurerer::HandleKindOf(pen), HandleKind::Pen);
  pens.Remove(pen);
}

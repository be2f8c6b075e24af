/*
 * Checks accelerator tables loaded from the module's resources and built from arrays.
 * CopyAcceleratorTableW reports the entry count when given no buffer and copies at most the
 * buffer's size. A destroyed handle stops working, and the live accelerator handle count returns
 * to its starting value.
 */
#include <gtest/gtest.h>

#include "platform/base/HandleTable.h"
#include "platform/resource/Accelerators.h"
#include "platform/resource/Resources.h"

TEST(LoadAcceleratorsW, ResourceTableWithoutTheLastFlag) {
  HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(402));
  ASSERT_NE(table, nullptr);
  // Loading the same resource through the module handle returns the same table handle as a null
  // instance.
  EXPECT_EQ(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(402)), table);
  ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 2);
  ACCEL entries[3] = {};
  // A three-entry buffer still receives only the two entries the table holds.
  ASSERT_EQ(CopyAcceleratorTableW(table, entries, 3), 2);
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[0].key, 'N');
  EXPECT_EQ(entries[0].cmd, 301);
  EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FALT | FNOINVERT);
  EXPECT_EQ(entries[1].key, 0x73);
  EXPECT_EQ(entries[1].cmd, 302);
  EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(403)), nullptr);
}

TEST(CreateAcceleratorTableW, CopiesAndDestroys) {
  std::size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::Accelerator);
  ACCEL source[2] = {{FVIRTKEY, 'A', 1}, {0, 'b', 2}};
  HACCEL table = CreateAcceleratorTableW(source, 2);
  ASSERT_NE(table, nullptr);
  ACCEL one[1] = {};
  EXPECT_EQ(CopyAcceleratorTableW(table, one, 1), 1);
  EXPECT_EQ(one[0].key, 'A');
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // Destroying the same handle a second time fails.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(CreateAcceleratorTableW(source, 0), nullptr);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Accelerator), before);
}

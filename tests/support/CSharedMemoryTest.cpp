/*
 * Tests CSharedMemory, a named block of memory that bCreate sets up and whose mapped view is
 * exposed as m_pView. Write copies bytes into the block, cut off at its size, and returns how many
 * it copied. The tests check sharing across a forked process, the clamping, and the handle count
 * kept by LiveHandleCount: one FileMapping handle per live block, none after a failed create, none
 * after destruction.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/base/HandleTable.h"
#include "support/CSharedMemory.h"

namespace {

const char16_t kBlockName[] = u"ZURERER_OPENFILE_MapFile";

TEST(CSharedMemory, SecondProcessSeesTheBytesWritten) {
  CSharedMemory block;
  ASSERT_TRUE(block.bCreate(kBlockName, 512));
  const char16_t path[] = u"/home/lecturer/Week 1.trv";
  // sizeof path counts the char16_t terminator as well, so the whole string with its zero is
  // written and compared.
  EXPECT_EQ(block.Write(path, sizeof path), static_cast<int>(sizeof path));

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CSharedMemory other;
    // The child opens the block by the same name, finds the parent's bytes and expects the last
    // byte, 511, to be zero beyond what was written.
    bool same = other.bCreate(kBlockName, 512) && std::memcmp(other.m_pView, path, sizeof path) == 0 &&
                static_cast<const BYTE*>(other.m_pView)[511] == 0;
    ::_exit(same ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CSharedMemory, WriteNeverPassesTheEndOfTheBlock) {
  CSharedMemory block;
  ASSERT_TRUE(block.bCreate(u"SupportTestClamp", 16));
  std::vector<BYTE> data(64, 0xAB);

  // A zero-length write copies nothing, and the new block still reads zero at its start.
  EXPECT_EQ(block.Write(data.data(), 0), 0);
  EXPECT_EQ(static_cast<const BYTE*>(block.m_pView)[0], 0);
  // 64 bytes asked, 16 written: the copy stops at the block's size.
  EXPECT_EQ(block.Write(data.data(), 64), 16);
  EXPECT_EQ(std::memcmp(block.m_pView, data.data(), 16), 0);
}

TEST(CSharedMemory, SecondCreateReleasesTheFirstBlock) {
  size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping);
  {
    CSharedMemory block;
    ASSERT_TRUE(block.bCreate(u"SupportTestFirst", 32));
    // Creating again on the same object is expected to release the first mapping, so only one
    // handle remains and m_dwSize follows the second block.
    ASSERT_TRUE(block.bCreate(u"SupportTestSecond", 64));
    EXPECT_EQ(block.m_dwSize, 64u);
    EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping), before + 1);
  }
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping), before);
}

TEST(CSharedMemory, FailedCreateLeavesNothingToRelease) {
  size_t before = zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping);
  {
    CSharedMemory block;
    // A size of zero fails. The view stays null, Write returns 0 and no handle is left for the
    // destructor to release.
    EXPECT_FALSE(block.bCreate(u"SupportTestEmpty", 0));
    EXPECT_EQ(block.m_pView, nullptr);
    EXPECT_EQ(block.Write("x", 1), 0);
  }
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping), before);
}

}  // namespace

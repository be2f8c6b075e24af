// A metafile put on the clipboard is the clipboard's: it stays readable while held and is
// deleted when the clipboard is emptied or the format is set again.
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

HENHMETAFILE MakeMetafile(int width) {
  RECT frame{0, 0, 1000, 500};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(dc, 0, 0, width, 20);
  return CloseEnhMetaFile(dc);
}

std::size_t LiveMetafiles() { return zurerer::LiveHandleCount(zurerer::HandleKind::EnhMetaFile); }

}  // namespace

TEST_F(WindowTest, ClipboardOwnsTheMetafileItIsGiven) {
  const std::size_t before = LiveMetafiles();
  HENHMETAFILE first = MakeMetafile(30);
  const UINT firstSize = GetEnhMetaFileBits(first, 0, nullptr);
  ASSERT_GT(firstSize, 0u);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, first), first);
  CloseClipboard();
  // Held: still there and readable by whoever opens the clipboard.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), first);
  EXPECT_EQ(GetEnhMetaFileBits(first, 0, nullptr), firstSize);
  // Setting the format again deletes the one held before.
  HENHMETAFILE second = MakeMetafile(60);
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, second), second);
  EXPECT_EQ(GetEnhMetaFileBits(first, 0, nullptr), 0u);
  EXPECT_EQ(LiveMetafiles(), before + 1);
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, second), second);  // the same one again stays
  EXPECT_GT(GetEnhMetaFileBits(second, 0, nullptr), 0u);
  // Emptying deletes it.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(GetEnhMetaFileBits(second, 0, nullptr), 0u);
  EXPECT_EQ(LiveMetafiles(), before);
}

TEST_F(WindowTest, MetafileOfferedWhileTheClipboardIsClosedStaysTheCallers) {
  HENHMETAFILE mine = MakeMetafile(30);
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, mine), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_GT(GetEnhMetaFileBits(mine, 0, nullptr), 0u);
  EXPECT_TRUE(DeleteEnhMetaFile(mine));
}

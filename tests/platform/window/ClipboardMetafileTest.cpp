// A metafile put on the clipboard is the clipboard's: it stays readable while held and is
// deleted when the clipboard is emptied or the format is set again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/ClipboardExport.h"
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

TEST_F(WindowTest, OtherProgramsGetTheMetafileAlsoAsAPngPicture) {
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(recorder, 10, 10, 40, 30);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_ENHMETAFILE, metafile);
  CloseClipboard();
  EXPECT_EQ(zurerer::window::ClipboardExportTargets(), (std::vector<std::string>{"image/x-emf", "image/png"}));
  std::vector<BYTE> png;
  ASSERT_TRUE(zurerer::window::ClipboardExport("image/png", png));
  // The picture covers the metafile's bounds one to one: a black outline on white.
  HBITMAP picture = zurerer::CreateBitmapFromPng(png);
  ASSERT_NE(picture, nullptr);
  DIBSECTION dib{};
  ASSERT_EQ(GetObjectW(picture, sizeof dib, &dib), static_cast<int>(sizeof dib));
  // The recorder's bounds (9, 9)-(40, 30) keep a pixel around the outline drawn at (10, 10)-(39, 29).
  ASSERT_EQ(dib.dsBm.bmWidth, 32);
  ASSERT_EQ(dib.dsBm.bmHeight, 22);
  const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
  int wrong = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 1 && x <= 30 && y >= 1 && y <= 20;
      const bool outline = inside && (x == 1 || x == 30 || y == 1 || y == 20);
      if ((pixels[y * 32 + x] & 0x00FFFFFF) != (outline ? 0x000000u : 0xFFFFFFu)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  DeleteObject(picture);
  // Without a metafile there is no picture either.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_TRUE(zurerer::window::ClipboardExportTargets().empty());
  EXPECT_FALSE(zurerer::window::ClipboardExport("image/png", png));
}

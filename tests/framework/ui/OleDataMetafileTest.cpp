// A metafile on the clipboard as a data object offers it: a copy of its own, in the metafile
// medium only, released with ReleaseStgMedium.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/ui/COleDataObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/WinUser.h"

namespace {

// The first call with size 0 and no buffer answers the byte count; the second fills the buffer.
// Comparing these bytes compares the metafiles' contents, not their handles.
std::vector<BYTE> BytesOf(HENHMETAFILE metafile) {
  std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

// Counts live enhanced-metafile handles. This shows the data object holds no handle until GetData,
// and that ReleaseStgMedium frees the copy.
std::size_t LiveMetafiles() { return zurerer::LiveHandleCount(zurerer::HandleKind::EnhMetaFile); }

// Puts a metafile (a rectangle and an ellipse) and a text on the clipboard; answers the metafile's bytes.
std::vector<BYTE> CopyPictureAndText() {
  RECT frame{0, 0, 2000, 1000};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(dc, 1, 2, 40, 30);
  Ellipse(dc, 5, 5, 25, 15);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<BYTE> bytes = BytesOf(metafile);
  // Six bytes hold "ab" and its terminator as three UTF-16 units.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(text), u"ab", 6);
  GlobalUnlock(text);
  EXPECT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard owns both handles from here on, which is why the bytes were copied out
  // beforehand.
  SetClipboardData(CF_ENHMETAFILE, metafile);
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();
  return bytes;
}

void EmptyTheClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

// The target device is null and lindex is -1; only the format and the medium vary.
FORMATETC Asking(UINT format, DWORD tymed) {
  return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymed};
}

}  // namespace

TEST(OleDataMetafile, ClipboardMetafileComesAsItsOwnCopyInTheMetafileMedium) {
  const std::size_t before = LiveMetafiles();
  const std::vector<BYTE> original = CopyPictureAndText();
  ASSERT_FALSE(original.empty());
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EmptyTheClipboard();  // the data object keeps what it read
  // No metafile handle is alive at this point, so the data object holds bytes, not the clipboard's
  // handle.
  EXPECT_EQ(LiveMetafiles(), before);
  EXPECT_TRUE(data.IsDataAvailable(CF_ENHMETAFILE));
  EXPECT_TRUE(data.IsDataAvailable(CF_UNICODETEXT));

  FORMATETC fe = Asking(CF_ENHMETAFILE, TYMED_ENHMF);
  STGMEDIUM medium{};
  ASSERT_TRUE(data.GetData(CF_ENHMETAFILE, &medium, &fe));
  EXPECT_EQ(medium.tymed, TYMED_ENHMF);
  EXPECT_EQ(BytesOf(medium.hEnhMetaFile), original);
  // GetData makes a new handle, so exactly one more is live.
  EXPECT_EQ(LiveMetafiles(), before + 1);
  HENHMETAFILE given = medium.hEnhMetaFile;
  ReleaseStgMedium(&medium);
  EXPECT_EQ(medium.tymed, TYMED_NULL);
  EXPECT_EQ(LiveMetafiles(), before);
  // Zero bytes from the released handle shows it no longer names a metafile.
  EXPECT_EQ(GetEnhMetaFileBits(given, 0, nullptr), 0u);

  // Without a FORMATETC any medium will do.
  ASSERT_TRUE(data.GetData(CF_ENHMETAFILE, &medium));
  EXPECT_EQ(medium.tymed, TYMED_ENHMF);
  ReleaseStgMedium(&medium);
  EXPECT_EQ(LiveMetafiles(), before);
}

TEST(OleDataMetafile, EachFormatComesOnlyInItsOwnMedium) {
  CopyPictureAndText();
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EmptyTheClipboard();
  STGMEDIUM medium{};
  FORMATETC asBlock = Asking(CF_ENHMETAFILE, TYMED_HGLOBAL);
  // The metafile format is offered only as TYMED_ENHMF. A request for it in global memory fails
  // and leaves tymed at TYMED_NULL.
  EXPECT_FALSE(data.GetData(CF_ENHMETAFILE, &medium, &asBlock));
  EXPECT_EQ(medium.tymed, TYMED_NULL);
  EXPECT_EQ(data.GetGlobalData(CF_ENHMETAFILE), nullptr);
  EXPECT_EQ(data.GetFileData(CF_ENHMETAFILE), nullptr);
  FORMATETC textAsMetafile = Asking(CF_UNICODETEXT, TYMED_ENHMF);
  EXPECT_FALSE(data.GetData(CF_UNICODETEXT, &medium, &textAsMetafile));
  FORMATETC text = Asking(CF_UNICODETEXT, TYMED_HGLOBAL);
  ASSERT_TRUE(data.GetData(CF_UNICODETEXT, &medium, &text));
  EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(medium.hGlobal))), u"ab");
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
}

TEST(OleDataMetafile, BytesThatAreNoMetafileGiveNoData) {
  zurerer::window::DropData dropped;
  // These eight bytes do not form a metafile. IsDataAvailable only sees that the format is listed,
  // while GetData fails because no metafile can be built from them.
  dropped.formats.emplace_back(CF_ENHMETAFILE, std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8});
  COleDataObject data;
  data.Attach(dropped);
  EXPECT_TRUE(data.IsDataAvailable(CF_ENHMETAFILE));
  STGMEDIUM medium{};
  EXPECT_FALSE(data.GetData(CF_ENHMETAFILE, &medium));
  EXPECT_EQ(medium.tymed, TYMED_NULL);
}

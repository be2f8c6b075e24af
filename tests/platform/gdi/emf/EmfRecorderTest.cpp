/*
 * Records the scenes from EmfScene.h into enhanced metafiles. Playback is compared with drawing
 * the same scene directly, first at its recorded size and then scaled by two through an
 * anisotropic mapping. The serialised bits must survive a round trip through SetEnhMetaFileBits
 * unchanged. One test also checks the header bounds in pixels and the frame in hundredths of a
 * millimetre.
 */
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/platform/gdi/GdiFixture.h"
#include "tests/platform/gdi/emf/EmfScene.h"

namespace zurerer::gdi::test {
namespace {

class EmfRecorderTest : public GdiTest {};

// Records one scene on a metafile DC made with no reference DC, file name or description, and
// returns the closed metafile. A failed creation is reported, and the scene is still run.
HENHMETAFILE Record(void (*scene)(HDC)) {
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(recording, nullptr);
  scene(recording);
  return CloseEnhMetaFile(recording);
}

TEST_F(EmfRecorderTest, RecordedScenesPlayBackLikeDirectDrawingAtOneAndTwoTimes) {
  for (auto scene : {&DrawScene, &DrawClippedScene, &DrawFillScene}) {
    HENHMETAFILE m = Record(scene);
    ASSERT_NE(m, nullptr);
    ENHMETAHEADER h{};
    ASSERT_EQ(GetEnhMetaFileHeader(m, sizeof h, &h), sizeof h);
    const RECTL& b = h.rclBounds;

    Canvas direct(100, 80), played(100, 80);
    scene(direct.dc());
    // The bounds are inclusive, so one is added on the right and bottom to get the exclusive
    // rectangle that playback fills at its recorded size.
    RECT rect{b.left, b.top, b.right + 1, b.bottom + 1};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc(), m, &rect));
    EXPECT_EQ(played.Snapshot(), direct.Snapshot());
    if (scene == &DrawClippedScene) EXPECT_EQ(played.At(76, 2), 0xFF0000u);  // the stretched blit

    Canvas twice(200, 160), twiceDirect(200, 160);
    // A 1:1 window mapped onto a 2:2 viewport doubles every logical coordinate. This is the direct
    // drawing that the metafile played into the doubled bounds must match.
    SetMapMode(twiceDirect.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(twiceDirect.dc(), 1, 1, nullptr);
    SetViewportExtEx(twiceDirect.dc(), 2, 2, nullptr);
    scene(twiceDirect.dc());
    RECT doubled{2 * b.left, 2 * b.top, 2 * (b.right + 1), 2 * (b.bottom + 1)};
    ASSERT_TRUE(PlayEnhMetaFile(twice.dc(), m, &doubled));
    EXPECT_EQ(twice.Snapshot(), twiceDirect.Snapshot());

    // A null buffer asks only for the size. The bits are then written, parsed back into a new
    // handle and written again, and both byte copies must be identical.
    std::vector<BYTE> bits(GetEnhMetaFileBits(m, 0, nullptr));
    GetEnhMetaFileBits(m, static_cast<UINT>(bits.size()), bits.data());
    HENHMETAFILE again = SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
    std::vector<BYTE> back(bits.size());
    EXPECT_EQ(GetEnhMetaFileBits(again, static_cast<UINT>(back.size()), back.data()), bits.size());
    EXPECT_EQ(back, bits);
    DeleteEnhMetaFile(again);
    DeleteEnhMetaFile(m);
  }
}

TEST_F(EmfRecorderTest, BoundsAndFrameCoverWhatWasDrawn) {
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  HGDIOBJ old = SelectObject(recording, GetStockObject(NULL_PEN));
  Rectangle(recording, 10, 20, 51, 41);  // without an outline: pixels 10..49 x 20..39
  SelectObject(recording, old);
  HENHMETAFILE m = CloseEnhMetaFile(recording);
  ENHMETAHEADER h{};
  GetEnhMetaFileHeader(m, sizeof h, &h);
  EXPECT_EQ(h.rclBounds.left, 10);
  EXPECT_EQ(h.rclBounds.top, 20);
  EXPECT_EQ(h.rclBounds.right, 50);
  EXPECT_EQ(h.rclBounds.bottom, 40);
  // 0.01 mm of the reference screen, one pixel past the last pixel drawn.
  HDC screen = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  // Hundredths of a millimetre per pixel of the reference screen: its width in mm times 100,
  // divided by its width in pixels.
  double perPixel = GetDeviceCaps(screen, HORZSIZE) * 100.0 / GetDeviceCaps(screen, HORZRES);
  DeleteDC(screen);
  EXPECT_NEAR(h.rclFrame.left, 10 * perPixel, 0.5);
  EXPECT_NEAR(h.rclFrame.right, 51 * perPixel, 0.5);
  DeleteEnhMetaFile(m);
  // The recording DC was already closed above, so closing it again gives null.
  EXPECT_EQ(CloseEnhMetaFile(recording), nullptr);
}

}  // namespace
}  // namespace zurerer::gdi::test

/*
 * Tests the enhanced-metafile handle API: turning bytes into a handle and back, copying to memory
 * and to a file, rejecting inconsistent or truncated bytes, surviving random byte mutations, and
 * playing into a destination rectangle. The fixture counts live metafile handles in SetUp and
 * compares the count in TearDown, so every test must delete each handle it creates. Tests find
 * records with RecordAt and patch single DWORDs with PutDword to build each bad input. A separate
 * seeds test writes fuzz seed files only when an environment variable names a folder.
 */
#include <cstdio>
#include <random>

#include "platform/base/WideString.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/platform/gdi/GdiFixture.h"
#include "tests/platform/gdi/emf/EmfScene.h"

namespace zurerer::gdi::test {
namespace {

using Bytes = std::vector<BYTE>;

class EnhMetaFileTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    // Taken after the base SetUp so that only handles made by the test itself count toward the
    // leak check.
    metafiles_ = LiveHandleCount(HandleKind::EnhMetaFile);
  }
  void TearDown() override {
    // A handle the test left undeleted shows up here as a count above the one taken in SetUp.
    EXPECT_EQ(LiveHandleCount(HandleKind::EnhMetaFile), metafiles_);
    GdiTest::TearDown();
  }

 private:
  std::size_t metafiles_ = 0;
};

// Two-call pattern: a zero size with a null buffer returns the byte count needed, and the second
// call must fill and return exactly that count.
Bytes BitsOf(HENHMETAFILE m) {
  Bytes out(GetEnhMetaFileBits(m, 0, nullptr));
  EXPECT_EQ(GetEnhMetaFileBits(m, static_cast<UINT>(out.size()), out.data()), out.size());
  return out;
}

// Each record starts with its type at offset 0 and its byte size at offset 4, so the loop hops by
// that size and stops once fewer than 8 bytes remain. It returns the offset of the first record of
// the given type, or reports a failure and returns 0.
std::size_t RecordAt(const Bytes& b, DWORD type) {
  for (std::size_t at = 0; at + 8 <= b.size(); at += ReadLe32(b.data() + at + 4))
    if (ReadLe32(b.data() + at) == type) return at;
  ADD_FAILURE() << "no record " << type;
  return 0;
}

// Overwrites four bytes at the offset with the DWORD's bytes as they sit in memory, without
// checking the offset.
void PutDword(Bytes& b, std::size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }

TEST_F(EnhMetaFileTest, BitsOutInOutAreByteIdenticalAndCopiesStandAlone) {
  Bytes scene = SceneMetafile();
  HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(scene.size()), scene.data());
  ASSERT_NE(m, nullptr);
  Bytes out = BitsOf(m);
  EXPECT_EQ(out, scene);
  HENHMETAFILE again = SetEnhMetaFileBits(static_cast<UINT>(out.size()), out.data());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(BitsOf(again), scene);
  // A buffer one byte too small yields 0 rather than a partial copy.
  EXPECT_EQ(GetEnhMetaFileBits(m, static_cast<UINT>(scene.size() - 1), out.data()), 0u);

  // A null path makes an in-memory copy, and deleting the source next shows the copy keeps its own
  // bytes.
  HENHMETAFILE copy = CopyEnhMetaFileW(m, nullptr);
  EXPECT_TRUE(DeleteEnhMetaFile(m));
  // A second delete of the same handle fails, and the dead handle reports no bytes.
  EXPECT_FALSE(DeleteEnhMetaFile(m));
  EXPECT_EQ(GetEnhMetaFileBits(m, 0, nullptr), 0u);
  EXPECT_EQ(BitsOf(copy), scene);

  ENHMETAHEADER h{};
  // A null buffer asks only for the header's size.
  EXPECT_EQ(GetEnhMetaFileHeader(copy, 0, nullptr), sizeof h);
  EXPECT_EQ(GetEnhMetaFileHeader(copy, sizeof h, &h), sizeof h);
  EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
  EXPECT_EQ(h.nBytes, scene.size());
  // These counts and frame edges are fixed properties of SceneMetafile's bytes.
  EXPECT_EQ(h.nRecords, 25u);
  EXPECT_EQ(h.nHandles, 4);
  EXPECT_EQ(h.rclFrame.right, 2646);
  EXPECT_EQ(h.rclFrame.bottom, 2119);
  EXPECT_TRUE(DeleteEnhMetaFile(copy));
  EXPECT_TRUE(DeleteEnhMetaFile(again));
}

TEST_F(EnhMetaFileTest, FileCopyReadsBackTheSameBytes) {
  Bytes scene = SceneMetafile();
  HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(scene.size()), scene.data());
  // Requires TMPDIR to be set, because std::getenv returning null would be passed to std::string.
  std::u16string path = FromUtf8(std::string(std::getenv("TMPDIR")) + "/scene.emf");
  HENHMETAFILE copy = CopyEnhMetaFileW(m, path.c_str());
  ASSERT_NE(copy, nullptr);
  HENHMETAFILE read = GetEnhMetaFileW(path.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(BitsOf(read), scene);
  // Opening with "r+b" puts the write at offset 0, so the first byte of the header record is
  // replaced and the file must no longer load.
  std::FILE* f = std::fopen(ToUtf8(path).c_str(), "r+b");
  std::fputc('X', f);
  std::fclose(f);
  EXPECT_EQ(GetEnhMetaFileW(path.c_str()), nullptr);
  EXPECT_EQ(GetEnhMetaFileW(u"/nonexistent/scene.emf"), nullptr);
  DeleteEnhMetaFile(m);
  DeleteEnhMetaFile(copy);
  DeleteEnhMetaFile(read);
}

TEST_F(EnhMetaFileTest, InconsistentBytesGiveNoMetafile) {
  const Bytes scene = SceneMetafile();
  // Offsets of the first record of each type, used below as bases for field patches inside those
  // records.
  std::size_t select = RecordAt(scene, emf::EMR_SELECTOBJECT), poly = RecordAt(scene, emf::EMR_POLYGON16);
  std::size_t text = RecordAt(scene, emf::EMR_EXTTEXTOUTW), blit = RecordAt(scene, emf::EMR_STRETCHDIBITS);
  std::size_t del = RecordAt(scene, emf::EMR_DELETEOBJECT), pen = RecordAt(scene, emf::EMR_CREATEPEN);
  // Each case writes one DWORD at an absolute offset. Offsets 40, 48, 52 and 56 fall on
  // ENHMETAHEADER's dSignature, nBytes, nRecords and nHandles, offset 4 is the header's size, and
  // record-relative offsets hit the field named in the label.
  struct Case {
    const char* what;
    std::size_t at;
    DWORD value;
  } cases[] = {
      {"signature", 40, 0x12345678},
      {"byte count", 48, static_cast<DWORD>(scene.size() + 4)},
      {"record count", 52, 24},
      {"no object slots", 56, 0},
      {"header size past the end", 4, static_cast<DWORD>(scene.size() + 8)},
      {"record size not aligned", select + 4, 14},
      {"record size too small", select + 4, 4},
      {"record size past the end", poly + 4, 0x10000},
      {"selected object past the table", select + 8, 4},
      {"stock object unknown", select + 8, ENHMETA_STOCK_OBJECT | 40},
      {"deleted object zero", del + 8, 0},
      {"created object zero", pen + 8, 0},
      {"more points than the record holds", poly + 24, 5},
      {"more characters than the record holds", text + 44, 40},
      {"characters outside the record", text + 48, 0xFFFFFFF0},
      {"pixels shorter than the image", blit + 60, 60},
      {"colour header outside the record", blit + 48, 0xFFFFFF00},
      {"bitmap width absurd", blit + 84, 0x7FFFFFFF},
  };
  // Each case patches a fresh copy of the scene, so exactly one field is wrong per attempt.
  for (const Case& c : cases) {
    Bytes b = scene;
    PutDword(b, c.at, c.value);
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data()), nullptr) << c.what;
  }
  Bytes trailing = scene;
  trailing.insert(trailing.end(), scene.end() - 20, scene.end());  // a second end record
  // The header byte count is set to the longer length so that the extra record after the end, not
  // a size mismatch, is what gets the bytes refused.
  PutDword(trailing, 48, static_cast<DWORD>(trailing.size()));
  PutDword(trailing, 52, 28);
  EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(trailing.size()), trailing.data()), nullptr);
  // Zero bytes with a null pointer must also give no handle.
  EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
}

TEST_F(EnhMetaFileTest, TruncatedAndMutatedBytesNeverCrashAndOnlyValidOnesPlay) {
  const Bytes scene = SceneMetafile();
  // Every proper prefix, from empty up to one byte short, must be refused.
  for (std::size_t n = 0; n < scene.size(); ++n)
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(n), scene.data()), nullptr) << n;
  // A fixed seed makes the 3000 mutation rounds the same on each run.
  std::mt19937 random(1234);
  Canvas canvas(100, 80);
  RECT rect{0, 0, 100, 80};
  int played = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes b = scene;
    for (int k = 0, flips = 1 + static_cast<int>(random() % 3); k < flips; ++k) {
      // Only bytes from offset 88 on are mutated. Each round changes one to three bytes, and one
      // draw in four writes 0xFF instead of a random byte.
      std::size_t at = 88 + random() % (b.size() - 88);
      b[at] = static_cast<BYTE>(random() % 4 == 0 ? 0xFF : random());
    }
    if (HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data())) {
      // Any mutant the parser accepts must also play without failing.
      EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), m, &rect));
      DeleteEnhMetaFile(m);
      ++played;
    }
  }
  // At least one mutant must have been accepted, or the play branch would never have run.
  EXPECT_GT(played, 0);
}

TEST_F(EnhMetaFileTest, PlaysIntoItsRectanglePixelIdenticalToDirectDrawing) {
  Bytes scene = SceneMetafile();
  HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(scene.size()), scene.data());
  Canvas direct(100, 80), played(100, 80);
  DrawScene(direct.dc());
  RECT rect{0, 0, 100, 80};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), m, &rect));
  EXPECT_EQ(played.Snapshot(), direct.Snapshot());
  EXPECT_GT(direct.Count(RGB(0, 128, 0)), 10);  // the text is there
  EXPECT_EQ(direct.At(81, 3), 0xFF0000u);       // and the bitmap

  Canvas twice(200, 160), twiceDirect(200, 160);
  // Window extent 1 and viewport extent 2 scale the direct drawing by two, matching playback into
  // a rectangle twice the size.
  SetMapMode(twiceDirect.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(twiceDirect.dc(), 1, 1, nullptr);
  SetViewportExtEx(twiceDirect.dc(), 2, 2, nullptr);
  DrawScene(twiceDirect.dc());
  RECT doubled{0, 0, 200, 160};
  ASSERT_TRUE(PlayEnhMetaFile(twice.dc(), m, &doubled));
  EXPECT_EQ(twice.Snapshot(), twiceDirect.Snapshot());
  // The destination's own state is left as it was.
  EXPECT_EQ(GetMapMode(twice.dc()), MM_TEXT);
  DeleteEnhMetaFile(m);
}

}  // namespace
}  // namespace zurerer::gdi::test

namespace zurerer::gdi::test {
namespace {

// Writes the fuzz target's seeds into the folder named by ZURERER_EMF_SEEDS.
TEST(EnhMetaFileSeeds, WritesFuzzSeedsWhenAsked) {
  // Without the variable the test is skipped, so ordinary runs write no files.
  const char* folder = std::getenv("ZURERER_EMF_SEEDS");
  if (!folder) GTEST_SKIP() << "set ZURERER_EMF_SEEDS to write the seeds";
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  DrawClippedScene(recording);
  HENHMETAFILE recorded = CloseEnhMetaFile(recording);
  std::vector<std::pair<const char*, Bytes>> seeds = {{"scene.emf", SceneMetafile()},
                                                       {"recorded.emf", Bytes(GetEnhMetaFileBits(recorded, 0, nullptr))}};
  // Fills the buffer that was sized with the zero-size query in the initializer above.
  GetEnhMetaFileBits(recorded, static_cast<UINT>(seeds[1].second.size()), seeds[1].second.data());
  DeleteEnhMetaFile(recorded);
  for (const auto& [name, bytes] : seeds) {
    std::FILE* f = std::fopen((std::string(folder) + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace
}  // namespace zurerer::gdi::test

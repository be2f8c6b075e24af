/*
 * Checks JpegFile on pictures made by JpegTestEncode: Load builds a bottom-up 24-bit DIB with rows
 * padded to four bytes, while ReadRgb returns top-first red-green-blue rows. Other tests cover
 * CMYK conversion and the static row helpers. They also cover failures: a missing file or a huge
 * frame sets the error text, while a non-JPEG file shows the library's message box and keeps the
 * earlier picture.
 */
#include <gtest/gtest.h>

#include "pictures/CDib.h"
#include "pictures/JpegFile.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowTesting.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

// Repeats the one sample group once per pixel, giving width * height groups interleaved as
// JpegTestEncode expects.
std::vector<unsigned char> JpegSolid(int width, int height, std::initializer_list<unsigned char> sample) {
  std::vector<unsigned char> samples;
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), sample);
  return samples;
}

// Returns empty when Load fails, so a failed load shows up as a size mismatch; otherwise it
// returns the DIB block's bytes, header first.
Bytes JpegLoadDib(const Bytes& file) {
  JpegFile jpeg;
  if (!jpeg.Load(WriteTestFile("j.jpg", file).c_str())) return {};
  return BlockBytes(jpeg.GetDib()->GetHandle());
}

}  // namespace

TEST(JpegFile, GreyscaleRepeatsTheSampleInPaddedRows) {
  // 3 pixels wide: 9 bytes of pixels and 3 pad bytes per row.
  const Bytes dib = JpegLoadDib(JpegTestEncode(3, 2, JpegTestColour::Grey, JpegSolid(3, 2, {77})));
  ASSERT_EQ(dib.size(), 40u + 24u);
  EXPECT_EQ(Bytes(dib.begin(), dib.begin() + 16),
            (Bytes{40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0}));
  // biCompression through biClrImportant are all zero, so the image size field is left unset.
  EXPECT_EQ(Bytes(dib.begin() + 16, dib.begin() + 40), Bytes(24, 0));
  const Bytes row = {77, 77, 77, 77, 77, 77, 77, 77, 77, 0, 0, 0};
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 52), row);
  EXPECT_EQ(Bytes(dib.begin() + 52, dib.end()), row);
}

TEST(JpegFile, ColourRowsAreTopFirstInRgbAndBottomFirstInTheDib) {
  // 8 x 16: the top 8 x 8 block one colour, the bottom block another.
  std::vector<unsigned char> samples = JpegSolid(8, 8, {200, 30, 60});
  const std::vector<unsigned char> bottom = JpegSolid(8, 8, {10, 220, 130});
  samples.insert(samples.end(), bottom.begin(), bottom.end());
  const Bytes file = JpegTestEncode(8, 16, JpegTestColour::Rgb, samples);

  JpegFile jpeg;
  UINT w = 0, h = 0;
  PictureBuffer rgb = jpeg.ReadRgb(WriteTestFile("c.jpg", file).c_str(), &w, &h);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(w, 8u);
  EXPECT_EQ(h, 16u);
  EXPECT_EQ(Bytes(rgb.get(), rgb.get() + 8 * 16 * 3), Bytes(samples.begin(), samples.end()));

  const Bytes dib = JpegLoadDib(file);
  ASSERT_EQ(dib.size(), 40u + 16u * 24u);
  // The DIB's first row is the picture's bottom row in blue, green, red order, so the bottom
  // colour (10, 220, 130) appears reversed first and the top colour (200, 30, 60) ends the block.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 43), (Bytes{130, 220, 10}));
  EXPECT_EQ(Bytes(dib.end() - 3, dib.end()), (Bytes{60, 30, 200}));
}

TEST(JpegFile, CmykIsConvertedToRgb) {
  // Adobe inks are stored inverted: C=255-ink. Full magenta ink, no black: red and blue stay.
  const Bytes dib = JpegLoadDib(JpegTestEncode(8, 8, JpegTestColour::Cmyk, JpegSolid(8, 8, {255, 0, 255, 255})));
  ASSERT_EQ(dib.size(), 40u + 8u * 24u);
  // Cyan, yellow and black samples of 255 mean no ink and magenta's 0 means full ink, giving red
  // 255, green 0, blue 255, which reads the same in blue-green-red order.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 43), (Bytes{255, 0, 255}));
}

TEST(JpegFile, MissingFileSetsTheErrorText) {
  JpegFile jpeg;
  EXPECT_EQ(jpeg.GetErrorText(), u"No Error");
  EXPECT_FALSE(jpeg.Load(u"/nonexistent/missing.jpg"));
  EXPECT_EQ(jpeg.GetErrorText(), u"JPEG :\nCan't open /nonexistent/missing.jpg\n");
  EXPECT_EQ(jpeg.GetDib(), nullptr);
}

TEST(JpegFile, RowHelpers) {
  Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_FALSE(JpegFile::SwapRedBlue(nullptr, 2, 2));
  // Swaps the first and third byte of each 3-byte pixel in place; a null buffer is refused with
  // false.
  EXPECT_TRUE(JpegFile::SwapRedBlue(pixels.data(), 2, 2));
  EXPECT_EQ(pixels, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));

  UINT rowBytes = 0;
  // Rows of 2 pixels, 6 bytes, are padded with zeros to 8 in the new buffer, and rowBytes reports
  // that stride.
  PictureBuffer rows = JpegFile::MakeDwordRows(pixels.data(), 2, 2, &rowBytes);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rowBytes, 8u);
  EXPECT_EQ(Bytes(rows.get(), rows.get() + 16), (Bytes{3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}));

  // Odd and even heights, and a single row flipped onto itself.
  Bytes three = {1, 2, 3};
  // The arguments are the row width in bytes and the row count, so 1 x 3 reverses three one-byte
  // rows.
  EXPECT_TRUE(JpegFile::FlipRows(three.data(), 1, 3));
  EXPECT_EQ(three, (Bytes{3, 2, 1}));
  Bytes one = {5, 6};
  EXPECT_TRUE(JpegFile::FlipRows(one.data(), 2, 1));
  EXPECT_EQ(one, (Bytes{5, 6}));
  EXPECT_FALSE(JpegFile::FlipRows(nullptr, 2, 1));
}

TEST(JpegFile, NonJpegFileShowsTheLibraryMessageAndKeepsThePicture) {
  namespace wt = zurerer::window::testing;
  JpegFile jpeg;
  ASSERT_TRUE(jpeg.Load(WriteTestFile("good.jpg", JpegTestEncode(1, 1, JpegTestColour::Grey, {9})).c_str()));
  CDib* before = jpeg.GetDib();
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDOK);  // the error box's only button
  EXPECT_FALSE(jpeg.Load(WriteTestFile("text.jpg", Bytes{'H', 'e', 'l', 'l', 'o', '\n'}).c_str()));
  wt::SetMessageBoxAnswer(0);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  const wt::MessageBoxRecord& box = wt::MessageBoxesShown()[0];
  // The message quotes the file's first two bytes, 'H' and 'e'.
  EXPECT_EQ(box.text, u"Not a JPEG file: starts with 0x48 0x65");
  EXPECT_EQ(box.caption, u"JPEG Fatal Error");
  EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
  // The library's fatal error goes to the message box rather than to GetErrorText.
  EXPECT_EQ(jpeg.GetErrorText(), u"No Error");
  EXPECT_EQ(jpeg.GetDib(), before);
  EXPECT_EQ(before->GetPixel(0, 0), RGB(9, 9, 9));
  // A missing file shows nothing.
  EXPECT_FALSE(jpeg.Load(u"/nonexistent/missing.jpg"));
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
}

TEST(JpegFile, PictureBeyondTheSizeLimitIsOutOfMemory) {
  // An 8 x 8 file whose frame header is changed to claim 60000 x 60000 pixels (10 GB of rows).
  Bytes file = JpegTestEncode(8, 8, JpegTestColour::Grey, JpegSolid(8, 8, {1}));
  std::size_t sof = 0;
  // Keeps the last 0xFF 0xC0 pair, the baseline frame marker. It is followed by a 2-byte length
  // and a 1-byte precision, so offsets 5-6 hold the height and 7-8 the width, both big-endian.
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) sof = i;
  ASSERT_NE(sof, 0u);
  file[sof + 5] = file[sof + 7] = 0xEA;  // 0xEA60 = 60000
  file[sof + 6] = file[sof + 8] = 0x60;
  namespace wt = zurerer::window::testing;
  wt::ClearMessageBoxes();
  JpegFile jpeg;
  EXPECT_FALSE(jpeg.Load(WriteTestFile("huge.jpg", file).c_str()));
  EXPECT_EQ(jpeg.GetErrorText(), u"JpegFile :\nOut of memory");
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
}

/*
 * Tests the transform helpers on small inputs: complex arithmetic, FFT, DCT and Walsh transforms
 * with their inverses, conversion of padded RGB rows to grey and back, and the whole-picture
 * transforms. Forward results are compared with known values to 1e-12, then run back through the
 * inverse to recover the input. The picture tests use constant pictures so that only one
 * coefficient is nonzero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "pictures/DibTransform.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// The ASSERT on sizes returns from this helper only, so the test goes on to its next case.
void ExpectNear(const std::vector<Complex>& got, const std::vector<Complex>& expected, const char* name) {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].real(), expected[i].real(), 1e-12) << name << " " << i;
    EXPECT_NEAR(got[i].imag(), expected[i].imag(), 1e-12) << name << " " << i;
  }
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected, const char* name) {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << name << " " << i;
}

// Repeats a grey value in all three bytes: 100 becomes 0x646464.
Pixels TransformGrey(const Pixels& values) {
  Pixels colours;
  for (DWORD v : values) colours.push_back(v * 0x010101);
  return colours;
}

}  // namespace

TEST(DibTransform, ComplexArithmetic) {
  EXPECT_EQ(ComplexAdd({1, 2}, {3, -5}), Complex(4, -3));
  EXPECT_EQ(ComplexSubtract({1, 2}, {3, -5}), Complex(-2, 7));
  // (1 + 2i)(3 - 5i) = 3 - 5i + 6i + 10 = 13 + i.
  EXPECT_EQ(ComplexMultiply({1, 2}, {3, -5}), Complex(13, 1));
}

TEST(DibTransform, FourierTransformsOfKnownSequences) {
  const struct {
    const char* name;
    std::vector<Complex> in, out;
  } cases[] = {
      {"impulse", {1, 0, 0, 0}, {1, 1, 1, 1}},
      {"constant", {1, 1, 1, 1}, {4, 0, 0, 0}},
      {"shifted impulse", {0, 1, 0, 0}, {1, {0, -1}, -1, {0, 1}}},
      {"one", {7}, {7}},
      {"eight",
       {1, 2, 3, 4, 0, 0, 0, 0},
       {10,
        {-0.414213562373095, -7.242640687119285},
        {-2, 2},
        {2.414213562373095, -1.242640687119285},
        -2,
        {2.414213562373095, 1.242640687119285},
        {-2, -2},
        {-0.414213562373095, 7.242640687119285}}},
  };
  for (const auto& c : cases) {
    int exponent = 0;
    while ((std::size_t{1} << exponent) < c.in.size()) ++exponent;
    std::vector<Complex> out(c.in.size()), back(c.in.size());
    ASSERT_TRUE(Fft(c.in.data(), out.data(), exponent));
    ExpectNear(out, c.out, c.name);
    ASSERT_TRUE(InverseFft(out.data(), back.data(), exponent));
    ExpectNear(back, c.in, c.name);
  }
  std::vector<Complex> one(1);
  // A negative exponent and a null input are both refused.
  EXPECT_FALSE(Fft(one.data(), one.data(), -1));
  EXPECT_FALSE(Fft(nullptr, one.data(), 0));
}

TEST(DibTransform, CosineAndWalshTransformsRoundTrip) {
  const std::vector<double> in = {1, 2, 3, 4};
  std::vector<double> out(4), back(4);
  ASSERT_TRUE(Dct(in.data(), out.data(), 2));
  // Orthonormal: the first coefficient is the sum / sqrt 4.
  ExpectNear(out, {5, -2.230442497387663, 0, -0.158512667781190}, "dct");
  ASSERT_TRUE(InverseDct(out.data(), back.data(), 2));
  ExpectNear(back, in, "inverse dct");
  // Walsh divides by the length: (1 + 2 + 3 + 4) / 4 = 2.5.
  ASSERT_TRUE(Walsh(in.data(), out.data(), 2));
  ExpectNear(out, {2.5, -0.5, -1, 0}, "walsh");
  ASSERT_TRUE(InverseWalsh(out.data(), back.data(), 2));
  ExpectNear(back, in, "inverse walsh");
}

TEST(DibTransform, GreyValuesOfRows) {
  // 3 x 1: pure red, green and blue (rows padded to 12 bytes), then white in a second row.
  const BYTE rows[24] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 10, 10, 10, 0, 0, 0, 0, 0, 0};
  BYTE grey[6] = {};
  RgbRowsToGrey(rows, grey, 3, 2);
  // Green 0.587 x 255 + 0.1 = 149.785 gives 149, so values truncate rather than round.
  const BYTE expected[6] = {76, 149, 29, 255, 10, 0};  // 0.299 x 255 + 0.1 = 76.345 ...
  for (int i = 0; i < 6; ++i) EXPECT_EQ(grey[i], expected[i]) << i;
  BYTE back[24];
  std::fill(back, back + 24, BYTE{0xEE});
  // Each grey value is written to all three bytes of its pixel, so back[8], the third pixel's red
  // byte, is 29.
  GreyRowsToRgb(grey, back, 3, 2);
  EXPECT_EQ(back[0], 76);
  EXPECT_EQ(back[2], 76);
  EXPECT_EQ(back[8], 29);
  EXPECT_EQ(back[9], 0xEE);  // the padding is left alone
  EXPECT_EQ(back[14], 255);
}

TEST(DibTransform, TransformsOfAConstantPicture) {
  // 5 x 3 of grey 100: the block is 4 x 2 at the top left; only its zero frequency is not 0, and
  // the rest of the picture turns black.
  const struct {
    const char* name;
    std::function<BOOL(HGLOBAL)> run;
    int x, y;
    DWORD value;
  } cases[] = {
      {"fourier", DibFftImage, 2, 1, 8},    // 100 x 8 / 100, moved to the middle of the block
      {"cosine", DibDctImage, 0, 0, 255},   // 100 x sqrt 8 = 282.8, limited
      {"walsh", DibWalshImage, 0, 0, 255},  // 100 x 1000, limited
  };
  for (const auto& c : cases) {
    // The block takes the largest powers of two that fit, 4 of 5 columns and 2 of 3 rows.
    HGLOBAL dib = TestDib(5, 3, 24, TransformGrey(Pixels(15, 100)));
    ASSERT_TRUE(c.run(dib)) << c.name;
    Pixels expected(15, 0);
    expected[static_cast<std::size_t>(c.y * 5 + c.x)] = c.value;
    EXPECT_EQ(TestPixels(dib), TransformGrey(expected)) << c.name;
    TestFree(dib);
  }
  // The cosine transform below the limit, on an 8-bit grey picture: 10 x sqrt 4 x sqrt 4 = 40.
  HGLOBAL grey = TestGreyDib(4, 4, Pixels(16, 10));
  ASSERT_TRUE(DibDctImage(grey));
  Pixels expected(16, 0);
  expected[0] = 40;
  EXPECT_EQ(TestPixels(grey), expected);
  TestFree(grey);
}

// JPEG fixtures made with libjpeg's compressor (JpegTestWriter.native.cpp), at quality 100.
#pragma once

#include <vector>

enum class JpegTestColour { Grey, Rgb, YCbCr, Cmyk };

// Samples are interleaved per pixel (1, 3 or 4 of them), top row first. Rgb stores the samples
// without a colour transform; Cmyk stores them as given with an Adobe marker (inverted inks).
std::vector<unsigned char> JpegTestEncode(int width, int height, JpegTestColour colour,
                                          const std::vector<unsigned char>& samples);

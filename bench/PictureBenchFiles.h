// The 1920 x 1080 JPEG and GIF every picture decoding benchmark reads, written once per run by our
// own writers, so that our readers and the comparison libraries decode the same bytes.
#pragma once

#include <string>

namespace zurerer::bench {

constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;

const std::u16string& BenchJpegPath();
const std::u16string& BenchGifPath();

}  // namespace zurerer::bench

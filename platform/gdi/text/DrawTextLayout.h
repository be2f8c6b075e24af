// The line layout of DrawTextW, apart from any DC: prefix marks, hard and soft line breaks
// (between words and around ideographs), breaking of over-long words and end ellipses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::gdi::text {

struct DrawTextLine {
  std::u16string text;
  int underline = -1;  // index of the character marked by a prefix, or -1
  int width = 0;
};

// Measures the width of one line of text in device pixels.
using DrawTextMeasure = std::function<int(std::u16string_view line)>;

// The text without its prefix marks: "&&" stands for "&" and "&x" marks x (the last mark wins);
// *underline is the index of the marked character or -1.
std::u16string DrawTextStripPrefix(std::u16string_view text, int* underline);

// The lines of text for the DT_ format flags within width pixels. underline is an index into
// text or -1.
std::vector<DrawTextLine> DrawTextLines(const std::u16string& text, int underline, UINT format, int width,
                                        const DrawTextMeasure& measure);

}  // namespace zurerer::gdi::text

// Drawing one run of text in device pixels: the glyphs of a realized font placed along the
// font's escapement from a baseline origin, with the background cell, underlines and strike-out.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/text/RealizedFont.h"

namespace zurerer::gdi::text {

struct TextRun {
  const char16_t* text = nullptr;
  int count = 0;
  std::vector<int> advances;  // device advance of each UTF-16 unit
  POINT origin = {0, 0};      // device point where the baseline of the first unit starts
  bool opaque = false;        // fill the text cell with the background colour first
  std::optional<RECT> clip;   // device rectangle the run is cut to, besides the DC's clip
  // Extra underlines along the baseline, [from, to) in device pixels from the origin.
  std::vector<std::pair<int, int>> underlines;
  bool skipTabs = false;      // tabs only advance (expanded tabs)
};

// The point d device pixels along the baseline and v pixels below it (rotated by escapement).
POINT TextRunPoint(const RealizedFont& font, POINT origin, double along, double below);

// Draws the run with the DC's text colour and background colour.
void DrawTextRun(DeviceContext& dc, const RealizedFont& font, const TextRun& run);

}  // namespace zurerer::gdi::text

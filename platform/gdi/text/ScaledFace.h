// One installed font face at one size, found through fontconfig and drawn through FreeType.
// Glyphs are rendered without anti-aliasing (a pixel is ink or not) and kept as runs of ink
// pixels per row, cached per character and escapement. All calls may come from any thread; one
// lock guards the font library and every cache.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zurerer::gdi::text {

// What a face is chosen by: a fontconfig family name (UTF-8), an OpenType weight (100..900) and
// the italic flag.
struct FaceRequest {
  std::string family;
  int weight = 400;
  bool italic = false;
};

// Whole device pixels. Positions are measured from the baseline, positive downward for the
// underline and upward for the strike-out.
struct FaceMetrics {
  int emHeight = 0;
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int avgCharWidth = 0;
  int maxCharWidth = 0;
  int underlinePosition = 0;
  int underlineThickness = 1;
  int strikeoutPosition = 0;
  int strikeoutThickness = 1;
  bool fixedPitch = false;
};

// One row of ink pixels [x0, x1) at row y, relative to the glyph's pen position (y down).
struct GlyphRun {
  int y;
  int x0;
  int x1;
};
using GlyphImage = std::vector<GlyphRun>;

class ScaledFace {
 public:
  // The face fontconfig finds best for the request, scaled so that a negative height is the em
  // height in pixels and a positive one the cell height (ascent + descent); a width other than 0
  // is the average character width the glyphs are stretched to. Null when nothing is installed.
  static std::shared_ptr<ScaledFace> Open(const FaceRequest& request, int height, int width);
  // Another family at this face's em size, weight and slant (for characters this face lacks).
  std::shared_ptr<ScaledFace> Sibling(const std::string& family) const;

  ~ScaledFace();
  ScaledFace(const ScaledFace&) = delete;
  ScaledFace& operator=(const ScaledFace&) = delete;

  const FaceMetrics& Metrics() const;
  // The family name of the face actually opened.
  const std::string& Family() const;
  bool HasGlyph(char32_t c) const;
  // The pen advance of the character in whole pixels.
  int Advance(char32_t c) const;
  // The ink of the character turned counter-clockwise by escapement tenths of a degree (0..3599).
  std::shared_ptr<const GlyphImage> Glyph(char32_t c, int escapement) const;

  struct Impl;

 private:
  explicit ScaledFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace zurerer::gdi::text

// The font a DC draws with, realized for its mapping: the LOGFONT's face opened at the device
// size, with the CJK face as the fallback for characters the face lacks. Realized fonts are
// shared between DCs and kept in a small cache keyed by LOGFONT and device size.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/text/ScaledFace.h"

namespace zurerer::gdi::text {

// Device heights and widths of fonts are kept within this many pixels.
constexpr int kMaxFontPixels = 4096;

class RealizedFont {
 public:
  RealizedFont(const LOGFONTW& logFont, std::shared_ptr<ScaledFace> primary);

  const LOGFONTW& LogFont() const { return logFont_; }
  const ScaledFace& Primary() const { return *primary_; }
  const FaceMetrics& Metrics() const { return primary_->Metrics(); }
  // The escapement in tenths of a degree, 0..3599.
  int Escapement() const { return escapement_; }
  // The face that draws c: the primary face, else the CJK face when it has c, else the primary.
  const ScaledFace& FaceFor(char32_t c) const;
  // The character starting at each UTF-16 unit (0 for the second unit of a surrogate pair;
  // unpaired surrogates stand for themselves).
  static std::vector<char32_t> UnitChars(const char16_t* text, int count);
  // The device advance of each UTF-16 unit (a pair's advance is on its first unit).
  std::vector<int> UnitAdvances(const char16_t* text, int count) const;

 private:
  LOGFONTW logFont_;
  std::shared_ptr<ScaledFace> primary_;
  int escapement_ = 0;
  mutable std::mutex fallbackLock_;
  mutable bool fallbackTried_ = false;
  mutable std::shared_ptr<ScaledFace> fallback_;
};

// Device pixels per logical unit along x and y for text (1 in MM_TEXT).
double TextScaleX(const DcState& s);
double TextScaleY(const DcState& s);

// The DC's selected font realized at its device size; null when no face can be opened.
std::shared_ptr<RealizedFont> RealizeFont(const DeviceContext& dc);

// A device length in logical units, rounded.
int TextToLogical(double device, double scale);

}  // namespace zurerer::gdi::text

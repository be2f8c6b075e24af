// A region in device pixels: horizontal bands, each with sorted, disjoint, non-touching spans
// [x0, x1). Equal neighbouring bands are merged, so two equal pixel sets have equal bands.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::gdi {

class Region {
 public:
  struct Band {
    int y0;
    int y1;
    std::vector<int> xs;  // pairs x0, x1
    bool operator==(const Band&) const = default;
  };

  Region() = default;
  static Region FromRect(int left, int top, int right, int bottom);

  bool Empty() const { return bands_.empty(); }
  RECT Bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  bool Contains(int x, int y) const;
  bool IntersectsRect(const RECT& r) const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  const std::vector<Band>& Bands() const { return bands_; }
  // The band holding row y, or nullptr.
  const Band* BandAt(int y) const;
  bool operator==(const Region&) const = default;

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF of a and b.
  static Region Combine(const Region& a, const Region& b, int mode);
  // This region ORed with b in place, the same as Combine(*this, b, RGN_OR): only the bands
  // within b's rows are worked out again, so adding small areas one by one (invalidations) costs
  // what each area touches, not the size of the region each time.
  void Unite(const Region& b);

  // Builds a region from rows given in increasing y; spans of one row may be unsorted and overlap.
  class Builder {
   public:
    void AddRow(int y, std::vector<int>& spans);
    // Appends rows [y0, y1) with the same normalized spans, below every row added so far.
    void Append(int y0, int y1, std::vector<int>&& xs);
    Region Finish();

   private:
    std::vector<Band> bands_;
  };

 private:
  std::vector<Band> bands_;
};

// Sorts and merges the pairs of spans in place (overlapping and touching spans become one).
void NormalizeSpans(std::vector<int>& spans);

}  // namespace zurerer::gdi

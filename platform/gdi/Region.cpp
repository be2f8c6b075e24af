/*
 * Implements band-based pixel regions. Constructors and queries read the sorted bands directly.
 * Combine sweeps the union of both regions' band edges and merges the span lists of each interval
 * by toggling inside/outside flags. Unite runs Combine again only over the bands within the added
 * region's rows. Every region built here goes through Builder::Append, which drops empty rows and
 * extends the previous band when the spans repeat, so equality can compare bands directly.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/GdiTypes.h"

namespace zurerer::gdi {

// A reversed rectangle is normalized first; one with no width or no height gives the empty region,
// not a zero-width band.
Region Region::FromRect(int left, int top, int right, int bottom) {
  Region r;
  const RECT n = NormalizedRect(RECT{left, top, right, bottom});
  if (n.left < n.right && n.top < n.bottom) r.bands_.push_back(Band{n.top, n.bottom, {n.left, n.right}});
  return r;
}

// Spans in a band are sorted, so its first and last values are its left and right edges; bands are
// sorted by y, so the first and last bands give top and bottom. The empty region reports an
// all-zero box.
RECT Region::Bounds() const {
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  int l = INT_MAX, r = INT_MIN;
  for (const Band& b : bands_) {
    l = std::min(l, b.xs.front());
    r = std::max(r, b.xs.back());
  }
  return RECT{l, bands_.front().y0, r, bands_.back().y1};
}

int Region::Complexity() const {
  if (bands_.empty()) return NULLREGION;
  // One band with one span pair is a plain rectangle.
  return bands_.size() == 1 && bands_[0].xs.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

const Region::Band* Region::BandAt(int y) const {
  // Finds the first band whose end lies below y; with bands [0,5) and [8,10), y=6 lands on [8,10),
  // but 6 < 8, so the row lies in the gap and nullptr is returned.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int v, const Band& b) { return v < b.y1; });
  if (it == bands_.end() || y < it->y0) return nullptr;
  return &*it;
}

bool Region::Contains(int x, int y) const {
  const Band* b = BandAt(y);
  if (!b) return false;
  // Spans are half-open, so an x equal to a span's right edge is outside it.
  for (std::size_t i = 0; i < b->xs.size(); i += 2)
    if (x >= b->xs[i] && x < b->xs[i + 1]) return true;
  return false;
}

bool Region::IntersectsRect(const RECT& r) const {
  // An empty or reversed rectangle meets nothing.
  if (r.left >= r.right || r.top >= r.bottom) return false;
  for (const Band& b : bands_) {
    if (b.y1 <= r.top || b.y0 >= r.bottom) continue;
    for (std::size_t i = 0; i < b.xs.size(); i += 2)
      if (b.xs[i] < r.right && b.xs[i + 1] > r.left) return true;
  }
  return false;
}

// Moves every edge without range checks; OffsetRgn and OffsetClipRgn bound the result before
// calling.
void Region::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.y0 += dy;
    b.y1 += dy;
    for (int& x : b.xs) x += dx;
  }
}

// One rectangle per span, top band first and left to right within a band.
std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : bands_)
    for (std::size_t i = 0; i < b.xs.size(); i += 2) out.push_back(RECT{b.xs[i], b.y0, b.xs[i + 1], b.y1});
  return out;
}

// Empty or reversed pairs and a trailing odd value are dropped; after sorting, a span starting at
// or before the current end extends it. Example: {5,8, 1,3, 3,4} sorts to (1,3),(3,4),(5,8) and
// becomes {1,4, 5,8}.
void NormalizeSpans(std::vector<int>& spans) {
  std::vector<std::pair<int, int>> v;
  for (std::size_t i = 0; i + 1 < spans.size(); i += 2)
    if (spans[i] < spans[i + 1]) v.emplace_back(spans[i], spans[i + 1]);
  std::sort(v.begin(), v.end());
  spans.clear();
  for (auto [a, b] : v) {
    if (!spans.empty() && a <= spans.back()) {
      spans.back() = std::max(spans.back(), b);
    } else {
      spans.push_back(a);
      spans.push_back(b);
    }
  }
}

void Region::Builder::Append(int y0, int y1, std::vector<int>&& xs) {
  // Empty span lists are not stored, so gaps between bands stand for empty rows.
  if (xs.empty() || y0 >= y1) return;
  // Extending the previous band when it touches and has equal spans keeps the merged form that
  // equality relies on.
  if (!bands_.empty() && bands_.back().y1 == y0 && bands_.back().xs == xs) {
    bands_.back().y1 = y1;
    return;
  }
  bands_.push_back(Band{y0, y1, std::move(xs)});
}

void Region::Builder::AddRow(int y, std::vector<int>& spans) {
  NormalizeSpans(spans);
  // Copies because Append takes ownership; the caller's vector is left normalized and can be
  // reused.
  Append(y, y + 1, std::vector<int>(spans));
}

Region Region::Builder::Finish() {
  Region r;
  r.bands_ = std::move(bands_);
  // A moved-from vector is valid but not guaranteed empty; clearing lets the builder be used
  // again.
  bands_.clear();
  return r;
}

namespace {

bool RegionOpKeeps(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    // Any other mode, such as RGN_COPY, keeps a.
    default: return a;
  }
}

// Walks the edges of both span lists in x order; each edge toggles whether x is inside a or b, and
// a result span opens or closes when the mode's answer changes. With a={0,10} and b={5,15}, AND
// gives {5,10} and XOR gives {0,5,10,15}. All edges at one x are consumed before deciding, so
// a={0,5} and b={5,10} under OR give {0,10} rather than two touching spans.
std::vector<int> RegionCombineSpans(const std::vector<int>* a, const std::vector<int>* b, int mode) {
  static const std::vector<int> kNone;
  const std::vector<int>& sa = a ? *a : kNone;
  const std::vector<int>& sb = b ? *b : kNone;
  std::vector<int> out;
  std::size_t i = 0, j = 0;
  bool inA = false, inB = false;
  while (i < sa.size() || j < sb.size()) {
    int x = INT_MAX;
    if (i < sa.size()) x = sa[i];
    if (j < sb.size()) x = std::min(x, sb[j]);
    while (i < sa.size() && sa[i] == x) {
      inA = !inA;
      ++i;
    }
    while (j < sb.size() && sb[j] == x) {
      inB = !inB;
      ++j;
    }
    bool keep = RegionOpKeeps(mode, inA, inB);
    bool open = out.size() % 2 == 1;
    if (keep && !open) {
      out.push_back(x);
    } else if (!keep && open) {
      if (out.back() == x) out.pop_back();
      else out.push_back(x);
    }
  }
  return out;
}

}  // namespace

// Every band edge of either region splits the rows into intervals over which neither region
// changes; a band [0,10) in a and [5,20) in b give [0,5), [5,10) and [10,20).
Region Region::Combine(const Region& a, const Region& b, int mode) {
  std::vector<int> ys;
  for (const Band& band : a.bands_) {
    ys.push_back(band.y0);
    ys.push_back(band.y1);
  }
  for (const Band& band : b.bands_) {
    ys.push_back(band.y0);
    ys.push_back(band.y1);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Builder out;
  std::size_t ia = 0, ib = 0;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    while (ia < a.bands_.size() && a.bands_[ia].y1 <= y0) ++ia;
    while (ib < b.bands_.size() && b.bands_[ib].y1 <= y0) ++ib;
    const std::vector<int>* sa = ia < a.bands_.size() && a.bands_[ia].y0 <= y0 ? &a.bands_[ia].xs : nullptr;
    const std::vector<int>* sb = ib < b.bands_.size() && b.bands_[ib].y0 <= y0 ? &b.bands_[ib].xs : nullptr;
    out.Append(y0, y1, RegionCombineSpans(sa, sb, mode));
  }
  return out.Finish();
}

void Region::Unite(const Region& b) {
  if (b.bands_.empty()) return;
  if (bands_.empty()) {
    bands_ = b.bands_;
    return;
  }
  const int top = b.bands_.front().y0, bottom = b.bands_.back().y1;
  // Bands [first, last) share rows with b; those above and below stay as they are.
  auto first = std::partition_point(bands_.begin(), bands_.end(), [&](const Band& band) { return band.y1 <= top; });
  auto last = std::partition_point(first, bands_.end(), [&](const Band& band) { return band.y0 < bottom; });
  Region touched;
  // The bands are moved out; their emptied slots are erased next.
  touched.bands_.assign(std::make_move_iterator(first), std::make_move_iterator(last));
  Region united = Combine(touched, b, RGN_OR);
  std::size_t at = static_cast<std::size_t>(first - bands_.begin());
  bands_.erase(first, last);
  bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(united.bands_.begin()),
                std::make_move_iterator(united.bands_.end()));
  // Equal neighbouring bands are one band: merge across the two seams (the lower one first, so
  // the upper index stays valid).
  auto mergeAfter = [&](std::size_t i) {
    // Merges band i with band i+1 only if they touch and have equal spans.
    if (i + 1 >= bands_.size() || bands_[i].y1 != bands_[i + 1].y0 || bands_[i].xs != bands_[i + 1].xs) return;
    bands_[i].y1 = bands_[i + 1].y1;
    bands_.erase(bands_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  };
  std::size_t end = at + united.bands_.size();
  // Combine already merged within the new bands, so only the two seams with untouched bands need
  // checking.
  if (end > 0) mergeAfter(end - 1);
  if (at > 0) mergeAfter(at - 1);
}

}  // namespace zurerer::gdi

#include "platform/gdi/text/DrawTextLayout.h"

#include <algorithm>

#include "platform/gdi/text/FaceTable.h"
#include "platform/gdi/text/Text.h"

namespace zurerer::gdi::text {

namespace {

bool LayoutBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool LayoutIdeographAt(const std::u16string& t, std::size_t i) {
  char16_t u = t[i];
  if (u >= 0xD800 && u < 0xDC00 && i + 1 < t.size()) {
    char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
    return IsIdeograph(c);
  }
  if (u >= 0xDC00 && u < 0xE000 && i > 0) return LayoutIdeographAt(t, i - 1);
  return IsIdeograph(u);
}

// Whether a line may end before index i (0 < i < size).
bool LayoutBreakBefore(const std::u16string& t, std::size_t i) {
  if (t[i] >= 0xDC00 && t[i] < 0xE000 && t[i - 1] >= 0xD800 && t[i - 1] < 0xDC00) return false;
  if (LayoutBlank(t[i - 1]) && !LayoutBlank(t[i])) return true;
  if (LayoutBlank(t[i])) return false;
  return LayoutIdeographAt(t, i - 1) || LayoutIdeographAt(t, i);
}

std::size_t LayoutTrimEnd(const std::u16string& t, std::size_t from, std::size_t to) {
  while (to > from && LayoutBlank(t[to - 1])) --to;
  return to;
}

std::size_t LayoutNextUnit(const std::u16string& t, std::size_t i) {
  if (t[i] >= 0xD800 && t[i] < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) return i + 2;
  return i + 1;
}

struct LayoutState {
  const std::u16string& text;
  int underline;
  UINT format;
  int width;
  const DrawTextMeasure& measure;
  std::vector<DrawTextLine> lines;

  int Measure(std::size_t from, std::size_t to) const {
    return measure(std::u16string_view(text).substr(from, to - from));
  }
  void Add(std::size_t from, std::size_t to) {
    DrawTextLine line;
    line.text = text.substr(from, to - from);
    if (underline >= 0 && static_cast<std::size_t>(underline) >= from && static_cast<std::size_t>(underline) < to)
      line.underline = underline - static_cast<int>(from);
    line.width = Measure(from, to);
    lines.push_back(std::move(line));
  }
  // Breaks the paragraph [from, to) into lines no wider than width where it can.
  void Wrap(std::size_t from, std::size_t to) {
    if (from == to) return Add(from, to);
    // The break opportunities of the paragraph, found once; each line uses those after its start.
    std::vector<std::size_t> all;
    for (std::size_t b = from + 1; b <= to; ++b)
      if (b == to || LayoutBreakBefore(text, b)) all.push_back(b);
    std::size_t next = 0;  // the first opportunity after pos
    std::size_t pos = from;
    do {
      while (all[next] <= pos) ++next;
      const std::size_t* breaks = all.data() + next;
      const std::size_t count = all.size() - next;
      // The widest prefix that fits is found by galloping and halving, so a long paragraph is
      // not measured once per word.
      auto fits = [&](std::size_t k) { return Measure(pos, LayoutTrimEnd(text, pos, breaks[k])) <= width; };
      std::size_t best = 0, first = breaks[0];
      if (fits(0)) {
        std::size_t good = 0, bad = 1;
        while (bad < count && fits(bad)) {
          good = bad;
          bad = std::min(count, bad * 2);
        }
        while (bad - good > 1) {
          std::size_t mid = good + (bad - good) / 2;
          (fits(mid) ? good : bad) = mid;
        }
        best = breaks[good];
      }
      if (!best) {
        best = first ? first : to;
        if (format & DT_EDITCONTROL) {
          // A word wider than the line is broken between characters, at least one per line.
          std::size_t k = LayoutNextUnit(text, pos);
          for (std::size_t next = k; next < best && Measure(pos, next) <= width; next = LayoutNextUnit(text, next))
            k = next;
          best = k;
        }
      }
      Add(pos, LayoutTrimEnd(text, pos, best));
      pos = best;
      while (pos < to && text[pos] == u' ') ++pos;
    } while (pos < to);
  }
};

void LayoutEllipsis(DrawTextLine& line, int width, const DrawTextMeasure& measure) {
  if (line.width <= width) return;
  // The longest start of the line that still fits with the ellipsis after it.
  const std::u16string& t = line.text;
  auto keptFits = [&](std::size_t n) { return measure(t.substr(0, n) + u"...") <= width; };
  std::size_t good = 0, bad = t.size();
  while (bad - good > 1) {
    std::size_t mid = good + (bad - good) / 2;
    (keptFits(mid) ? good : bad) = mid;
  }
  if (good > 0 && t[good - 1] >= 0xD800 && t[good - 1] < 0xDC00) --good;
  if (line.underline >= static_cast<int>(good)) line.underline = -1;
  line.text = t.substr(0, good) + u"...";
  line.width = measure(line.text);
}

}  // namespace

std::u16string DrawTextStripPrefix(std::u16string_view text, int* underline) {
  std::u16string out;
  *underline = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') *underline = static_cast<int>(out.size());
    } else if (text[i] == u'&') {
      continue;  // a mark at the very end marks nothing
    }
    out += text[i];
  }
  return out;
}

std::vector<DrawTextLine> DrawTextLines(const std::u16string& text, int underline, UINT format, int width,
                                        const DrawTextMeasure& measure) {
  LayoutState state{text, underline, format, width, measure, {}};
  if (format & DT_SINGLELINE) {
    state.Add(0, text.size());
  } else {
    std::size_t start = 0;
    while (true) {
      std::size_t end = text.find_first_of(u"\r\n", start);
      std::size_t paragraphEnd = end == std::u16string::npos ? text.size() : end;
      if (format & DT_WORDBREAK)
        state.Wrap(start, paragraphEnd);
      else
        state.Add(start, paragraphEnd);
      if (end == std::u16string::npos) break;
      start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
      if (start >= text.size()) break;  // a final line break opens no further line
    }
  }
  if (format & DT_END_ELLIPSIS)
    for (DrawTextLine& line : state.lines) LayoutEllipsis(line, width, measure);
  return std::move(state.lines);
}

}  // namespace zurerer::gdi::text

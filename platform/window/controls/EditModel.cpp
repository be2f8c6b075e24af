/*
 * Holds the edit control's text rules as plain functions over an EditState, with no window
 * involved. EditBreakLines turns the text into EditLine spans. EditLineOf, EditKeyMove,
 * EditDeleteEnd and EditBackspaceStart read those spans to treat a hard break as one unit and the
 * end of a wrapped line as the next line's start. Edits flow through EditFitInsert, which trims
 * the insert to the length limit, and then EditApplyReplace. s.lines must be rebuilt after each
 * text change before these functions read it again.
 */
#include "platform/window/controls/EditModel.h"

#include <algorithm>

namespace zurerer::controls {
namespace {

bool EditIdeograph(char16_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// A line may break before position i (between text[i-1] and text[i]) after a space or next to an
// ideograph.
bool EditBreakBefore(const std::u16string& t, int i) {
  // Requires 1 <= i < t.size(); EditBreakLines only calls it with pos < i <= cut < paraEnd.
  char16_t prev = t[static_cast<std::size_t>(i - 1)];
  char16_t next = t[static_cast<std::size_t>(i)];
  // Never breaks between the two halves of a surrogate pair.
  if (EditLowSurrogate(next)) return false;
  return prev == u' ' || prev == u'\t' || EditIdeograph(prev) || EditIdeograph(next);
}

bool EditBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool EditWordChar(char16_t c) { return !EditBlank(c) && c != u'\r' && c != u'\n'; }

// Safe to index because EditLineOf returns a valid index whenever lines is non-empty, and
// EditBreakLines always yields at least one line.
const EditLine& CaretLine(const EditState& s) { return s.lines[static_cast<std::size_t>(EditLineOf(s, s.caret))]; }

}  // namespace

bool EditLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
int EditSelMin(const EditState& s) { return std::min(s.anchor, s.caret); }
int EditSelMax(const EditState& s) { return std::max(s.anchor, s.caret); }

void EditKeepFirstLine(std::u16string& text) {
  // A lone "\r" counts as a break here, unlike in EditBreakLines.
  std::size_t cut = text.find_first_of(u"\r\n");
  if (cut != std::u16string::npos) text.resize(cut);
}

std::vector<EditLine> EditBreakLines(const std::u16string& t, bool multi, bool wrap, const EditFit& fitIn) {
  std::vector<EditLine> lines;
  const int n = static_cast<int>(t.size());
  int pos = 0;
  while (true) {
    int paraEnd = pos;
    int breakLen = 0;
    if (multi) {
      // A paragraph ends at "\n" or at "\r\n"; a "\r" not followed by "\n" stays inside the
      // paragraph as text.
      while (paraEnd < n && t[static_cast<std::size_t>(paraEnd)] != u'\n' &&
             !(t[static_cast<std::size_t>(paraEnd)] == u'\r' && paraEnd + 1 < n &&
               t[static_cast<std::size_t>(paraEnd + 1)] == u'\n'))
        ++paraEnd;
      if (paraEnd < n) breakLen = t[static_cast<std::size_t>(paraEnd)] == u'\n' ? 1 : 2;
    } else {
      paraEnd = n;
    }
    // Wrap the paragraph [pos, paraEnd).
    while (wrap && paraEnd - pos > 0) {
      int fit = fitIn(pos, paraEnd);
      // The rest of the paragraph fits, so it becomes the final, unwrapped line below.
      if (fit >= paraEnd - pos) break;
      int cut = pos + fit;
      // Example: "ab  cd" with fit 2 gives cut 2 on a space, which moves to 4, so the line is "ab
      // " and "cd" starts the next one.
      if (t[static_cast<std::size_t>(cut)] == u' ') {
        // Spaces at the end of a wrapped line hang past the edge.
        while (cut < paraEnd && t[static_cast<std::size_t>(cut)] == u' ') ++cut;
      } else {
        // Example: "ab cd" with fit 4 gives cut 4 at 'd'; scanning back finds the break after the
        // space at 3, so the lines become "ab " and "cd".
        int i = cut;
        while (i > pos && !EditBreakBefore(t, i)) --i;
        if (i > pos) {
          cut = i;
        } else {
          // With no break point, the word is cut at the width, and at least one character is kept
          // even when fit is 0 so the loop always advances.
          cut = std::max(cut, pos + 1);
          if (cut < paraEnd && EditLowSurrogate(t[static_cast<std::size_t>(cut)])) ++cut;
        }
      }
      // Hanging spaces reached the paragraph's end, so nothing is left to wrap.
      if (cut >= paraEnd) break;
      lines.push_back(EditLine{pos, cut, 0, true});
      pos = cut;
    }
    // Always pushed, even for an empty paragraph, so empty text or text ending in a break still
    // gets a line to hold the caret.
    lines.push_back(EditLine{pos, paraEnd, breakLen, false});
    if (breakLen == 0) break;
    pos = paraEnd + breakLen;
  }
  return lines;
}

std::u16string EditVisibleText(const EditState& s) {
  if (!s.fmtLines) return s.text;
  std::u16string out;
  for (const EditLine& l : s.lines) {
    out.append(s.text, static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
    // Soft breaks show as "\r\r\n" although the text itself has no characters there.
    if (l.soft) out += u"\r\r\n";
    else out.append(s.text, static_cast<std::size_t>(l.end), static_cast<std::size_t>(l.breakLen));
  }
  return out;
}

int EditLineOf(const EditState& s, int index) {
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    const EditLine& l = s.lines[i];
    // Index l.end of a soft line fails both tests and falls to the next line; an index inside a
    // hard break, such as between "\r" and "\n", stays on this line.
    if (index < l.end || (index == l.end && !l.soft)) return static_cast<int>(i);
    if (index < l.end + l.breakLen) return static_cast<int>(i);
  }
  return static_cast<int>(s.lines.size()) - 1;
}

int EditSnap(const EditState& s, int to) {
  int n = static_cast<int>(s.text.size());
  to = std::clamp(to, 0, n);
  // Example: a pair at 4 and 5 with the caret at 6 and to 5 snaps to 4; moving forward onto 5
  // snaps to 6.
  if (to < n && to > 0 && EditLowSurrogate(s.text[static_cast<std::size_t>(to)])) to += (to < s.caret) ? -1 : 1;
  return to;
}

bool EditKeyMove(const EditState& s, int vk, bool shift, bool control, int* to, bool* extend) {
  const EditLine& l = CaretLine(s);
  *extend = shift;
  switch (vk) {
    case VK_LEFT:
      // Left or Right without Shift collapses a selection to its near end instead of moving.
      if (!shift && s.anchor != s.caret) *to = EditSelMin(s);
      else *to = s.caret - 1;
      return true;
    case VK_RIGHT:
      if (!shift && s.anchor != s.caret) *to = EditSelMax(s);
      else if (s.caret == l.end && l.breakLen) *to = l.end + l.breakLen;
      else *to = s.caret + 1;
      return true;
    case VK_HOME: *to = control ? 0 : l.start; return true;
    case VK_END: *to = control ? static_cast<int>(s.text.size()) : l.end; return true;
    default: return false;
  }
}

int EditDeleteEnd(const EditState& s) {
  const EditLine& l = CaretLine(s);
  // At a hard line end, Delete removes the whole break.
  int next = (s.caret == l.end && l.breakLen) ? l.end + l.breakLen : s.caret + 1;
  // A low surrogate at next means the pair started at the caret, so both halves go.
  if (next < static_cast<int>(s.text.size()) && EditLowSurrogate(s.text[static_cast<std::size_t>(next)])) ++next;
  return std::min(next, static_cast<int>(s.text.size()));
}

int EditBackspaceStart(const EditState& s) {
  int li = EditLineOf(s, s.caret);
  const EditLine& l = s.lines[static_cast<std::size_t>(li)];
  int prev = s.caret - 1;
  // At the start of a line that follows a hard break, Backspace takes the whole break by going
  // back to the previous line's end.
  if (s.caret == l.start && li > 0 && s.lines[static_cast<std::size_t>(li - 1)].breakLen)
    prev = s.lines[static_cast<std::size_t>(li - 1)].end;
  // Landing on the second half of a pair steps back to its first half.
  if (prev > 0 && EditLowSurrogate(s.text[static_cast<std::size_t>(prev)])) --prev;
  return std::max(0, prev);
}

std::pair<int, int> EditWordAt(const std::u16string& t, int i) {
  const int n = static_cast<int>(t.size());
  auto at = [&](int k) { return t[static_cast<std::size_t>(k)]; };
  // A click just after a word, on a blank, on a break or at the end, selects that word. Example:
  // in "ab  cd", index 2 moves to 1.
  if ((i == n || !EditWordChar(at(i))) && i > 0 && EditWordChar(at(i - 1))) --i;
  // Line-break characters, or a position past the end, give an empty span.
  if (i >= n || !(EditWordChar(at(i)) || EditBlank(at(i)))) return {i, i};
  const bool word = EditWordChar(at(i));
  auto same = [&](int k) { return word ? EditWordChar(at(k)) : EditBlank(at(k)); };
  int start = i;
  while (start > 0 && same(start - 1)) --start;
  int end = i;
  while (end < n && same(end)) ++end;
  // A word takes the blanks after it. Example: "ab  cd" at 1 gives {0, 4}, while index 3 gives the
  // blank run {2, 4}.
  if (word)
    while (end < n && EditBlank(at(end))) ++end;
  return {start, end};
}

bool EditFitInsert(const EditState& s, std::u16string& insert, bool multi) {
  if (!multi) EditKeepFirstLine(insert);
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  // The room is the limit less the text that stays. Example: limit 10, 8 characters and 2 selected
  // give 4. The 64-bit arithmetic keeps this from overflowing near kEditMaxLimit.
  long long room = static_cast<long long>(s.limit) - (static_cast<long long>(s.text.size()) - (b - a));
  if (static_cast<long long>(insert.size()) <= room) return false;
  // The room is negative when the text already exceeds the limit; the insert then becomes empty.
  insert.resize(static_cast<std::size_t>(std::max(0LL, room)));
  // Never keep half of a surrogate pair.
  if (!insert.empty() && insert.back() >= 0xD800 && insert.back() <= 0xDBFF) insert.pop_back();
  return true;
}

void EditApplyReplace(EditState& s, const std::u16string& insert, bool keepUndo) {
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  if (keepUndo) {
    // The whole previous text is kept, so one undo step covers any single replace.
    s.undoText = s.text;
    s.undoAnchor = s.anchor;
    s.undoCaret = s.caret;
    s.canUndo = true;
  }
  s.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), insert);
  // The selection collapses to just after the inserted text.
  s.anchor = s.caret = a + static_cast<int>(insert.size());
}

void EditSwapUndo(EditState& s) {
  // canUndo is left as it is, so swapping again restores the state from before the undo.
  std::swap(s.text, s.undoText);
  std::swap(s.anchor, s.undoAnchor);
  std::swap(s.caret, s.undoCaret);
}

}  // namespace zurerer::controls

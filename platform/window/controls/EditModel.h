// The "Edit" control's text, lines and selection, and its editing rules as plain functions: where
// lines break, where the arrow, Home and End keys put the caret, what Backspace and Delete take,
// the word a double click selects, and replacing the selection within the length limit with one
// undo step. Nothing here knows a window; measuring text comes in as a function.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/WinUser.h"

namespace zurerer::controls {

constexpr int kEditDefaultLimit = 30000;
constexpr int kEditMaxLimit = 0x7FFFFFFE;

struct EditLine {
  int start = 0;
  int end = 0;        // the end of the shown characters
  int breakLen = 0;   // the hard line break after them ("\r\n" or "\n"); 0 for a soft break or the end
  bool soft = false;  // the line was wrapped here
};

struct EditState {
  std::u16string text;
  int anchor = 0;
  int caret = 0;
  HFONT font = nullptr;
  bool fmtLines = false;
  int limit = kEditDefaultLimit;
  bool canUndo = false;
  std::u16string undoText;
  int undoAnchor = 0;
  int undoCaret = 0;
  std::vector<EditLine> lines;
  int lineHeight = 1;
  int firstLine = 0;
  int xOffset = 0;
  bool focused = false;
  bool tracking = false;
};

bool EditLowSurrogate(char16_t c);
int EditSelMin(const EditState& s);
int EditSelMax(const EditState& s);

// Cuts text at its first line break (a single-line control keeps only the first line).
void EditKeepFirstLine(std::u16string& text);

// How many characters of text[from, to) fit in the width the lines have.
using EditFit = std::function<int(int from, int to)>;
// The lines of text: paragraphs at hard breaks when multi, each wrapped where fit says when wrap.
std::vector<EditLine> EditBreakLines(const std::u16string& text, bool multi, bool wrap, const EditFit& fit);

// The text as WM_GETTEXT gives it: with soft breaks as "\r\r\n" when formatting is on.
std::u16string EditVisibleText(const EditState& s);
// The line the index is on; the end of a wrapped line belongs to the next one.
int EditLineOf(const EditState& s, int index);

// Clamps a caret position to the text and steps it off the middle of a surrogate pair, away from
// where the caret was.
int EditSnap(const EditState& s, int to);
// Where Left, Right, Home or End put the caret (Control+Home/End: the text's ends) and whether the
// selection extends to it; false for other keys.
bool EditKeyMove(const EditState& s, int vk, bool shift, bool control, int* to, bool* extend);
// The end of what Delete takes with nothing selected: a character, a pair or a line break.
int EditDeleteEnd(const EditState& s);
// The start of what Backspace takes with nothing selected.
int EditBackspaceStart(const EditState& s);
// The span a double click at index selects: the word with the blanks after it, or the run of
// blanks; at a line's end the word before it; an empty span at index elsewhere.
std::pair<int, int> EditWordAt(const std::u16string& text, int index);

// Shortens insert to what replacing the selection leaves room for (never half a surrogate pair),
// and to its first line unless multi; true when the limit cut it.
bool EditFitInsert(const EditState& s, std::u16string& insert, bool multi);
// Replaces the selection with insert and puts the caret after it, keeping the text before as the
// undo step when keepUndo.
void EditApplyReplace(EditState& s, const std::u16string& insert, bool keepUndo);
// Swaps the text and selection with the undo step (a second undo redoes).
void EditSwapUndo(EditState& s);

}  // namespace zurerer::controls

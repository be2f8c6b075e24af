// Splits one file into tokens. Line continuations (a backslash at the end of a line) are invisible
// to the tokens; comments count as white space. In skipping mode (inside a false #if branch, or in
// the C text of a header) malformed tokens come out as Other tokens instead of errors.
#pragma once

#include <cstddef>
#include <string>

#include "buildtools/rc/RcToken.h"

namespace zurerer::rc {

class RcLexer {
 public:
  // `text` is already normalised UTF-8 (see NormaliseScriptText).
  RcLexer(std::string text, int fileIndex, std::string fileName);

  Token Next(bool skipping);
  // The raw rest of the current logical line (continuations joined, comments removed), consumed.
  std::string RestOfLine();
  const std::string& FileName() const { return fileName_; }
  int Line() const { return line_; }

 private:
  char Peek(std::size_t ahead = 0) const;
  char Get();
  bool SkipSpace();  // true when something was skipped
  [[noreturn]] void Fail(int line, const std::string& text) const;
  bool ReadEscape(std::u16string& out, bool wide, bool skipping, int line);
  Token ReadString(Token token, bool wide, bool skipping);
  Token ReadNumber(Token token, bool skipping);
  Token ReadCharConstant(Token token, bool skipping);

  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  int fileIndex_;
  std::string fileName_;
};

}  // namespace zurerer::rc

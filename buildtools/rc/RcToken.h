// One token of a resource script or of a header it includes.
#pragma once

#include <cstdint>
#include <string>

namespace zurerer::rc {

enum class TokenKind {
  End,         // end of all input
  Identifier,  // names, keywords and macro names
  Number,      // integer literal or character constant
  String,      // a quoted string, with or without the wide prefix, escapes resolved
  Punct,       // operators and separators
  Other,       // any other character; an error only when the parser meets it
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;       // identifier or punctuator spelling, or the source of an Other token
  std::uint32_t value = 0;  // Number: its value (32-bit, wrapping)
  bool isLong = false;    // Number: written with an L suffix
  std::u16string str;     // String: the text, escapes resolved
  bool wide = false;      // String: written with the L prefix
  bool lineStart = false;   // first token of its logical line
  bool spaceBefore = false;  // white space or a comment came before it
  int fileIndex = -1;     // the preprocessor's index of the file it came from
  int line = 0;

  bool Is(TokenKind k, const char* spelling) const { return kind == k && text == spelling; }
  bool IsPunct(const char* spelling) const { return Is(TokenKind::Punct, spelling); }
};

}  // namespace zurerer::rc

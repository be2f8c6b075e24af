/*
 * Turns the UTF-8 text of one script file into tokens, one for each Next call. Peek and Get are
 * the only readers of the text. Both step over backslash-newline pairs, and Get keeps line_ and
 * atLineStart_ current, so the code above them sees joined lines with true line numbers. Next
 * skips white space and comments and stamps the token with its position flags. It then hands
 * strings, character constants and numbers to their own readers, which share ReadEscape. With the
 * skipping flag set, malformed strings, numbers and character constants come back as Other tokens
 * instead of failing.
 */
#include "buildtools/rc/RcLexer.h"

#include <cstdint>

#include "buildtools/rc/RcDiagnostics.h"
#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

bool LexIsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool LexIsIdentChar(char c) { return LexIsIdentStart(c) || (c >= '0' && c <= '9'); }
bool LexIsDigit(char c) { return c >= '0' && c <= '9'; }
// Gives the digit's value from 0 to 15, or -1 when the character is not hexadecimal; callers test
// for -1 before they use the value.
int LexHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// These are tried before the single-character set, so "<=" comes out as one token and not as "<"
// followed by "=".
const char* const kLexTwoCharPuncts[] = {"==", "!=", "<=", ">=", "&&", "||", "<<", ">>"};

}  // namespace

RcLexer::RcLexer(std::string text, int fileIndex, std::string fileName)
    : text_(std::move(text)), fileIndex_(fileIndex), fileName_(std::move(fileName)) {}

// Steps over any backslash-newline pairs before the current character and before each later one it
// counts. So Peek(1) after a slash, a continuation and a second slash still sees the second slash.
// Past the end it returns '\0', which callers treat as end of input.
char RcLexer::Peek(std::size_t ahead) const {
  std::size_t p = pos_;
  for (;;) {
    while (p + 1 < text_.size() && text_[p] == '\\' && text_[p + 1] == '\n') p += 2;
    if (ahead == 0 || p >= text_.size()) break;
    ++p;
    --ahead;
  }
  return p < text_.size() ? text_[p] : '\0';
}

char RcLexer::Get() {
  // A continuation is consumed silently but still counts a line, so later tokens keep their true
  // line numbers. It does not set atLineStart_, so joined lines stay one logical line.
  while (pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == '\n') {
    pos_ += 2;
    ++line_;
  }
  if (pos_ >= text_.size()) return '\0';
  char c = text_[pos_++];
  if (c == '\n') {
    ++line_;
    atLineStart_ = true;
  }
  return c;
}

void RcLexer::Fail(int line, const std::string& text) const { ThrowAt(fileName_, line, text); }

// Loops until something other than white space or a comment is next; the result tells Next whether
// the token has space before it.
bool RcLexer::SkipSpace() {
  bool skipped = false;
  for (;;) {
    char c = Peek();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      Get();
    } else if (c == '/' && Peek(1) == '/') {
      while (Peek() != '\n' && Peek() != '\0') Get();
    } else if (c == '/' && Peek(1) == '*') {
      // The comment's first line is kept so that an unterminated comment is reported where it
      // began, not at the end of the file.
      int line = line_;
      Get();
      Get();
      for (;;) {
        char d = Get();
        if (d == '\0') Fail(line, "unterminated comment");
        if (d == '*' && Peek() == '/') {
          Get();
          break;
        }
      }
    } else {
      return skipped;
    }
    skipped = true;
  }
}

// Collects characters up to the newline and puts one space in place of each comment. When
// SkipSpace swallows a newline, Get sets atLineStart_, and the line ends there. That happens after
// a line comment and after a block comment that spans lines. Leading and trailing spaces and tabs
// are trimmed at the end, so a line of only white space gives an empty string.
std::string RcLexer::RestOfLine() {
  std::string out;
  for (;;) {
    char c = Peek();
    if (c == '\0' || c == '\n') break;
    if (c == '/' && (Peek(1) == '/' || Peek(1) == '*')) {
      SkipSpace();  // stops at the line end after a line comment
      out.push_back(' ');
      if (atLineStart_) break;
      continue;
    }
    out.push_back(Get());
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  std::size_t start = out.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : out.substr(start);
}

// line_ and atLineStart_ are read after SkipSpace, so a token that follows a newline gets
// lineStart set. atLineStart_ is then cleared, so only the first token of a line carries it.
Token RcLexer::Next(bool skipping) {
  bool space = SkipSpace();
  Token token;
  token.fileIndex = fileIndex_;
  token.line = line_;
  token.lineStart = atLineStart_;
  token.spaceBefore = space;
  atLineStart_ = false;
  char c = Peek();
  if (c == '\0') {
    token.kind = TokenKind::End;
    return token;
  }
  // An L or l right before the quote makes a wide string; with a space between them the L is an
  // identifier followed by a narrow string.
  if ((c == 'L' || c == 'l') && Peek(1) == '"') {
    Get();
    Get();
    return ReadString(std::move(token), true, skipping);
  }
  if (c == '"') {
    Get();
    return ReadString(std::move(token), false, skipping);
  }
  if (c == '\'') return ReadCharConstant(std::move(token), skipping);
  if (LexIsDigit(c)) return ReadNumber(std::move(token), skipping);
  if (LexIsIdentStart(c)) {
    token.kind = TokenKind::Identifier;
    while (LexIsIdentChar(Peek())) token.text.push_back(Get());
    return token;
  }
  for (const char* two : kLexTwoCharPuncts) {
    if (c == two[0] && Peek(1) == two[1]) {
      Get();
      Get();
      token.kind = TokenKind::Punct;
      token.text = two;
      return token;
    }
  }
  static const std::string kSingle = ",|&+-~()!<>*/%^{}#.;:=?[]";
  if (kSingle.find(c) != std::string::npos) {
    token.kind = TokenKind::Punct;
    token.text.assign(1, Get());
    return token;
  }
  // Anything else, one character (a whole UTF-8 sequence) at a time.
  token.kind = TokenKind::Other;
  token.text.push_back(Get());
  while ((static_cast<unsigned char>(Peek()) & 0xC0) == 0x80) token.text.push_back(Get());
  return token;
}

// Called after the backslash, and appends the UTF-16 unit or units of one escape. It returns false
// only in skipping mode, for a broken escape, so the caller can give up the token as Other.
// Outside skipping mode a broken escape fails.
bool RcLexer::ReadEscape(std::u16string& out, bool wide, bool skipping, int line) {
  char c = Get();
  switch (c) {
    case 'n': out.push_back(u'\n'); return true;
    case 't': out.push_back(u'\t'); return true;
    case 'r': out.push_back(u'\r'); return true;
    case 'a': out.push_back(u'\a'); return true;
    case 'b': out.push_back(u'\b'); return true;
    case 'f': out.push_back(u'\f'); return true;
    case 'v': out.push_back(u'\v'); return true;
    case '\\': out.push_back(u'\\'); return true;
    case '"': out.push_back(u'"'); return true;
    case '\'': out.push_back(u'\''); return true;
    case '?': out.push_back(u'?'); return true;
    case 'x':
    case 'X': {
      // Narrow strings take at most two hex digits and wide ones four; L"\x12345" gives the unit
      // 0x1234 followed by the character 5.
      int limit = wide ? 4 : 2;
      std::uint32_t v = 0;
      int n = 0;
      while (n < limit && LexHexValue(Peek()) >= 0) {
        v = v * 16 + LexHexValue(Get());
        ++n;
      }
      if (n == 0) {
        if (skipping) return false;
        Fail(line, "\\x escape without hexadecimal digits");
      }
      out.push_back(static_cast<char16_t>(v));
      return true;
    }
    case '\0':
    case '\n':
      if (skipping) return false;
      Fail(line, "unterminated string");
    default:
      // Takes up to three octal digits, so "\101" gives 65 and "\1012" gives 65 followed by the
      // character 2.
      if (c >= '0' && c <= '7') {
        std::uint32_t v = c - '0';
        for (int n = 1; n < 3 && Peek() >= '0' && Peek() <= '7'; ++n) v = v * 8 + (Get() - '0');
        out.push_back(static_cast<char16_t>(v & 0xFFFF));
        return true;
      }
      // An unknown escape keeps its backslash, so Windows-style paths survive.
      out.push_back(u'\\');
      if (static_cast<unsigned char>(c) < 0x80) {
        out.push_back(static_cast<char16_t>(c));
      } else {
        // Get already took the lead byte of a multi-byte character, so stepping back one byte lets
        // ReadString decode the whole sequence. That byte is never a newline, so line_ needs no
        // undoing.
        pos_--;  // re-read the UTF-8 sequence below
      }
      return true;
  }
}

// Starts after the opening quote and fills token.str with UTF-16 units. line is the string's first
// line, so errors point to where the string began.
Token RcLexer::ReadString(Token token, bool wide, bool skipping) {
  token.kind = TokenKind::String;
  token.wide = wide;
  int line = token.line;
  for (;;) {
    char c = Peek();
    if (c == '\0' || c == '\n') {
      if (skipping) {
        token.kind = TokenKind::Other;
        return token;
      }
      Fail(line, "unterminated string");
    }
    if (c == '"') {
      Get();
      if (Peek() == '"') {  // "" stands for one quote
        Get();
        token.str.push_back(u'"');
        continue;
      }
      return token;
    }
    if (c == '\\') {
      Get();
      if (!ReadEscape(token.str, wide, skipping, line)) {
        token.kind = TokenKind::Other;
        return token;
      }
      continue;
    }
    std::size_t i = pos_;
    char32_t cp;
    // DecodeUtf8At moves i past one whole sequence, and the Get loop then brings pos_ up to i, so
    // line tracking stays with Get.
    if (!DecodeUtf8At(text_, i, cp)) Fail(line, "invalid UTF-8 in string");
    while (pos_ < i) Get();
    AppendUtf16(token.str, cp);
  }
}

// Reads the whole run of letters, digits and underscores first, so a suffix or a stray letter
// stays in the same token and the token is rejected as a whole.
Token RcLexer::ReadNumber(Token token, bool skipping) {
  std::string spelling;
  while (LexIsIdentChar(Peek())) spelling.push_back(Get());
  token.kind = TokenKind::Number;
  token.text = spelling;
  std::size_t i = 0;
  std::uint64_t v = 0;
  bool ok = true;
  // "0x" needs at least one more character; a bare "0x" falls to the octal branch, reads the 0,
  // and then fails the suffix check at the x.
  if (spelling.size() > 2 && spelling[0] == '0' && (spelling[1] == 'x' || spelling[1] == 'X')) {
    i = 2;
    std::size_t start = i;
    while (i < spelling.size() && LexHexValue(spelling[i]) >= 0) v = (v * 16 + LexHexValue(spelling[i++])) & 0xFFFFFFFFu;
    ok = i > start;
  } else if (spelling[0] == '0') {
    while (i < spelling.size() && spelling[i] >= '0' && spelling[i] <= '7') v = (v * 8 + (spelling[i++] - '0')) & 0xFFFFFFFFu;
  } else {
    while (i < spelling.size() && LexIsDigit(spelling[i])) v = (v * 10 + (spelling[i++] - '0')) & 0xFFFFFFFFu;
  }
  // Only L and U, in either case, may follow the digits, in any order and number. "10UL" gives 10
  // with isLong set, while "09" stops before the 9 and fails.
  for (; ok && i < spelling.size(); ++i) {
    char s = spelling[i];
    if (s == 'L' || s == 'l') {
      token.isLong = true;
    } else if (s != 'U' && s != 'u') {
      ok = false;
    }
  }
  if (!ok) {
    if (skipping) {
      token.kind = TokenKind::Other;
      return token;
    }
    Fail(token.line, "malformed number '" + spelling + "'");
  }
  token.value = static_cast<std::uint32_t>(v);
  return token;
}

// A character constant becomes a Number token, and its escapes are always read as wide. The text
// must make exactly one UTF-16 unit: 'A' gives 65, while 'AB' or a character outside the Basic
// Multilingual Plane is malformed.
Token RcLexer::ReadCharConstant(Token token, bool skipping) {
  Get();
  std::u16string units;
  while (Peek() != '\'' && Peek() != '\n' && Peek() != '\0') {
    if (Peek() == '\\') {
      Get();
      if (!ReadEscape(units, true, skipping, token.line)) break;
    } else {
      std::size_t i = pos_;
      char32_t cp;
      if (!DecodeUtf8At(text_, i, cp)) break;
      while (pos_ < i) Get();
      AppendUtf16(units, cp);
    }
  }
  if (Peek() == '\'' && units.size() == 1) {
    Get();
    token.kind = TokenKind::Number;
    token.value = units[0];
    return token;
  }
  if (skipping) {
    token.kind = TokenKind::Other;
    return token;
  }
  Fail(token.line, "malformed character constant");
}

}  // namespace zurerer::rc

/*
 * Evaluates an expression by recursive descent over an RcTokenSource, with one method per
 * precedence level. Each level calls the next tighter one and loops while its own operators
 * follow. Condition mode starts at logical or. Script mode starts at bitwise or and skips the
 * comparison levels, so == < && || end a script expression. Arithmetic is unsigned 32-bit and
 * wraps, and errors go through the source's Fail, which does not return.
 */
#include "buildtools/rc/RcExpression.h"

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

class ExpressionParser {
 public:
  ExpressionParser(RcTokenSource& source, ExpressionMode mode) : source_(source), mode_(mode) {}

  std::uint32_t Top(std::uint32_t initial) {
    if (mode_ == ExpressionMode::Condition) return LogicalOr();
    return BitOr(initial);
  }

 private:
  bool IsNot(const Token& t) const { return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, "NOT"); }
  bool Accept(const char* punct) {
    if (!source_.Peek().IsPunct(punct)) return false;
    source_.Take();
    return true;
  }

  std::uint32_t LogicalOr() {
    std::uint32_t v = LogicalAnd();
    while (Accept("||")) {
      std::uint32_t r = LogicalAnd();
      // Both sides are evaluated without short-circuit, so an undefined name on the right fails
      // even when the left is true.
      v = (v || r) ? 1 : 0;
    }
    return v;
  }
  std::uint32_t LogicalAnd() {
    std::uint32_t v = BitOr(0);
    while (Accept("&&")) {
      std::uint32_t r = BitOr(0);
      v = (v && r) ? 1 : 0;
    }
    return v;
  }
  std::uint32_t BitOr(std::uint32_t initial) {
    std::uint32_t v = initial;
    do {
      // NOT clears bits from what came before it: with initial 0x10000003 and "NOT 1 | 4", v
      // becomes 0x10000002, then 0x10000006.
      if (IsNot(source_.Peek())) {
        source_.Take();
        v &= ~BitXor();
      } else {
        v |= BitXor();
      }
    } while (Accept("|"));
    return v;
  }
  std::uint32_t BitXor() {
    std::uint32_t v = BitAnd();
    while (Accept("^")) v ^= BitAnd();
    return v;
  }
  std::uint32_t BitAnd() {
    std::uint32_t v = Equality();
    while (Accept("&")) v &= Equality();
    return v;
  }
  std::uint32_t Equality() {
    std::uint32_t v = Relational();
    if (mode_ != ExpressionMode::Condition) return v;
    for (;;) {
      if (Accept("==")) {
        // A comparison yields 1 or 0, so "a == b == 1" compares that result with 1.
        v = v == Relational();
      } else if (Accept("!=")) {
        v = v != Relational();
      } else {
        return v;
      }
    }
  }
  std::uint32_t Relational() {
    std::uint32_t v = Shift();
    if (mode_ != ExpressionMode::Condition) return v;
    for (;;) {
      // Signed comparison, as the C preprocessor does for values that fit.
      auto s = [](std::uint32_t x) { return static_cast<std::int32_t>(x); };
      if (Accept("<")) {
        // 0xFFFFFFFF < 1 is true here, because it is read as -1.
        v = s(v) < s(Shift());
      } else if (Accept(">")) {
        v = s(v) > s(Shift());
      } else if (Accept("<=")) {
        v = s(v) <= s(Shift());
      } else if (Accept(">=")) {
        v = s(v) >= s(Shift());
      } else {
        return v;
      }
    }
  }
  std::uint32_t Shift() {
    std::uint32_t v = Additive();
    for (;;) {
      if (Accept("<<")) {
        // The shift count is masked to 0-31, so 1 << 33 gives 2.
        v <<= (Additive() & 31);
      } else if (Accept(">>")) {
        v >>= (Additive() & 31);
      } else {
        return v;
      }
    }
  }
  std::uint32_t Additive() {
    std::uint32_t v = Multiplicative();
    for (;;) {
      if (Accept("+")) {
        v += Multiplicative();
      } else if (Accept("-")) {
        v -= Multiplicative();
      } else {
        return v;
      }
    }
  }
  std::uint32_t Multiplicative() {
    std::uint32_t v = Unary();
    for (;;) {
      // Checked before consuming, so the operator token can be kept as the place to report
      // division by zero.
      bool divide = source_.Peek().IsPunct("/");
      bool modulo = source_.Peek().IsPunct("%");
      if (Accept("*")) {
        v *= Unary();
      } else if (divide || modulo) {
        Token op = source_.Take();
        std::uint32_t r = Unary();
        if (r == 0) source_.Fail(op, "division by zero in expression");
        std::int32_t a = static_cast<std::int32_t>(v), b = static_cast<std::int32_t>(r);
        // INT32_MIN / -1 overflows a signed int, so the quotient is kept as INT32_MIN and the
        // remainder is set to 0.
        if (a == INT32_MIN && b == -1) {
          v = divide ? v : 0;
        } else {
          // Signed division truncates toward zero: -7 / 2 gives -3, stored as 0xFFFFFFFD, and -7 %
          // 2 gives -1.
          v = static_cast<std::uint32_t>(divide ? a / b : a % b);
        }
      } else {
        return v;
      }
    }
  }
  std::uint32_t Unary() {
    // 0u - x negates with wrapping, so -1 becomes 0xFFFFFFFF.
    if (Accept("-")) return 0u - Unary();
    if (Accept("+")) return Unary();
    if (Accept("~")) return ~Unary();
    if (Accept("!")) return Unary() == 0 ? 1 : 0;
    if (IsNot(source_.Peek())) {
      source_.Take();
      return ~Unary();
    }
    return Primary();
  }
  std::uint32_t Primary() {
    Token t = source_.Take();
    if (t.kind == TokenKind::Number) return t.value;
    if (t.IsPunct("(")) {
      // Parentheses restart at the mode's top level with BitOr starting from 0, so "(NOT 1)" gives
      // 0 in either mode.
      std::uint32_t v = mode_ == ExpressionMode::Condition ? LogicalOr() : BitOr(0);
      if (!Accept(")")) source_.Fail(source_.Peek(), "')' expected in expression");
      return v;
    }
    if (t.kind == TokenKind::Identifier) {
      std::uint32_t v = 0;
      // Only identifiers that the source can give a value for are accepted; any other name fails.
      if (source_.NameValue(t, v)) return v;
      source_.Fail(t, "undefined symbol '" + t.text + "'");
    }
    if (t.kind == TokenKind::End) source_.Fail(t, "expression expected at end of input");
    source_.Fail(t, "expression expected before '" + (t.kind == TokenKind::String ? std::string("string") : t.text) + "'");
  }

  RcTokenSource& source_;
  ExpressionMode mode_;
};

}  // namespace

std::uint32_t EvaluateExpression(RcTokenSource& source, ExpressionMode mode, std::uint32_t initial) {
  ExpressionParser parser(source, mode);
  return parser.Top(initial);
}

// Matches the prefixes that Unary and Primary accept, except identifiers other than NOT, so a bare
// name does not count as the start of an expression.
bool StartsExpression(const Token& t) {
  if (t.kind == TokenKind::Number) return true;
  if (t.kind == TokenKind::Punct)
    return t.text == "(" || t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!";
  return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, "NOT");
}

}  // namespace zurerer::rc

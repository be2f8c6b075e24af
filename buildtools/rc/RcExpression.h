// Integer expressions of scripts and of #if lines, in 32-bit arithmetic that wraps.
//
// Script expressions know | & ^ + - * / % << >> ~ and ( ); an operand of | written "NOT x" clears
// the bits of x from what stands before it, so "WS_CHILD | NOT WS_VISIBLE" and a style list
// starting with "NOT WS_TABSTOP" (which clears from the control's default style) work as in the
// standard resource-script language. #if lines add comparisons, && || and !.
#pragma once

#include <cstdint>
#include <string>

#include "buildtools/rc/RcToken.h"

namespace zurerer::rc {

class RcTokenSource {
 public:
  virtual ~RcTokenSource() = default;
  virtual const Token& Peek() = 0;
  virtual Token Take() = 0;
  [[noreturn]] virtual void Fail(const Token& at, const std::string& text) = 0;
  // The value of a name left in an expression after macro expansion; false when it has none.
  virtual bool NameValue(const Token& name, std::uint32_t& value) = 0;
};

enum class ExpressionMode { Script, Condition };

// Reads one expression; `initial` is the value the first "| NOT x" operand clears bits from.
std::uint32_t EvaluateExpression(RcTokenSource& source, ExpressionMode mode, std::uint32_t initial = 0);

// True when the token can start an expression.
bool StartsExpression(const Token& token);

}  // namespace zurerer::rc

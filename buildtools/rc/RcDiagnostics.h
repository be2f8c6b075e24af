// Errors of the resource compiler. Every error names the file and line where it was found; the
// compiler stops at the first one.
#pragma once

#include <stdexcept>
#include <string>

namespace zurerer::rc {

class RcError : public std::runtime_error {
 public:
  // The message is complete, in the form "file:line: error: text".
  explicit RcError(const std::string& message) : std::runtime_error(message) {}
};

[[noreturn]] void ThrowAt(const std::string& file, int line, const std::string& text);

}  // namespace zurerer::rc

/*
 * Builds the "file:line: error: text" message and throws it as an RcError.
 */
#include "buildtools/rc/RcDiagnostics.h"

namespace zurerer::rc {

void ThrowAt(const std::string& file, int line, const std::string& text) {
  throw RcError(file + ":" + std::to_string(line) + ": error: " + text);
}

}  // namespace zurerer::rc

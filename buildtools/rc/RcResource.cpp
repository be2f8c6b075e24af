/*
 * Orders and prints resource types and names: Compare puts ids first, and Describe gives an id in
 * decimal or a string quoted in UTF-8.
 */
#include "buildtools/rc/RcResource.h"

#include <algorithm>

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {

int RcName::Compare(const RcName& other) const {
  if (isId != other.isId) return isId ? -1 : 1;
  if (isId) return id < other.id ? -1 : id > other.id ? 1 : 0;
  std::size_t n = std::min(text.size(), other.text.size());
  for (std::size_t i = 0; i < n; ++i) {
    char16_t a = FoldAscii(text[i]), b = FoldAscii(other.text[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // A shared prefix is settled by length, so "ab" sorts before "ABC".
  return text.size() < other.text.size() ? -1 : text.size() > other.text.size() ? 1 : 0;
}

std::string RcName::Describe() const { return isId ? std::to_string(id) : "\"" + Utf16ToUtf8(text) + "\""; }

}  // namespace zurerer::rc

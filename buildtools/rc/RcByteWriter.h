// Little-endian byte output for resource templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "buildtools/rc/RcResource.h"

namespace zurerer::rc {

class RcByteWriter {
 public:
  void Byte(std::uint8_t v) { bytes_.push_back(v); }
  void Word(std::uint16_t v);
  void Dword(std::uint32_t v);
  // UTF-16 units followed by a zero unit.
  void Text(const std::u16string& text);
  // A name-or-ordinal field: 0xFFFF and the id, or the text with its zero.
  void NameOrOrdinal(const RcName& name);
  void Raw(const std::vector<std::uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  // Pads with zero bytes to a multiple of 4 from the start of the resource.
  void AlignDword();
  void PatchWord(std::size_t offset, std::uint16_t v);
  void PatchDword(std::size_t offset, std::uint32_t v);

  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zurerer::rc

/*
 * Appends little-endian units to one growing byte vector: Dword is two Words with the low half
 * first, Text and NameOrOrdinal are built on Word, and the Patch methods overwrite bytes already
 * written, so a caller can reserve a field and fill it in later.
 */
#include "buildtools/rc/RcByteWriter.h"

namespace zurerer::rc {

void RcByteWriter::Word(std::uint16_t v) {
  // Low byte first, so 0x1234 is written as 34 12.
  bytes_.push_back(static_cast<std::uint8_t>(v));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void RcByteWriter::Dword(std::uint32_t v) {
  Word(static_cast<std::uint16_t>(v));
  Word(static_cast<std::uint16_t>(v >> 16));
}

void RcByteWriter::Text(const std::u16string& text) {
  for (char16_t c : text) Word(c);
  Word(0);
}

void RcByteWriter::NameOrOrdinal(const RcName& name) {
  if (name.isId) {
    Word(0xFFFF);
    Word(name.id);
  } else {
    Text(name.text);
  }
}

void RcByteWriter::AlignDword() {
  while (bytes_.size() % 4) bytes_.push_back(0);
}

void RcByteWriter::PatchWord(std::size_t offset, std::uint16_t v) {
  // The offset must lie at least two bytes before the end, since operator[] does no bounds check.
  bytes_[offset] = static_cast<std::uint8_t>(v);
  bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

void RcByteWriter::PatchDword(std::size_t offset, std::uint32_t v) {
  PatchWord(offset, static_cast<std::uint16_t>(v));
  PatchWord(offset + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace zurerer::rc

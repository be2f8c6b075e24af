// The layout of a resource blob: what the resource compiler writes and the run-time lookup reads.
// All values are little-endian.
//
//   header   magic "ZRES", version, entry count, total size in bytes       (16 bytes)
//   entries  type, name, language, data offset, data size                   (20 bytes each)
//   names    for every string type or name: a 16-bit length, then that many UTF-16 units
//   data     each resource's bytes in the platform's standard binary form, starting on 8 bytes
//
// A type or name field below 0x10000 is an integer id; with kBlobNameIsString set, its low bits are
// the offset of a name string from the start of the blob.
#pragma once

#include <cstdint>

namespace zurerer::blob {

constexpr char kMagic[4] = {'Z', 'R', 'E', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 20;
constexpr std::uint32_t kNameIsString = 0x80000000u;
constexpr std::uint32_t kDataAlignment = 8;

}  // namespace zurerer::blob

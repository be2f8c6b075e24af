// Little-endian reads and writes of the fixed-width fields in files and records (metafiles,
// icon and cursor files, resources), independent of the host's byte order and alignment.
#pragma once

#include <cstdint>
#include <vector>

namespace zurerer {

// The first byte is the low one: bytes 34 12 read as 0x1234.
inline std::uint16_t ReadLe16(const void* at) {
  const auto* p = static_cast<const std::uint8_t*>(at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened to 32 bits before shifting, so p[3] << 24 never shifts into a signed int.
inline std::uint32_t ReadLe32(const void* at) {
  const auto* p = static_cast<const std::uint8_t*>(at);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The same bits read as two's complement: bytes FF FF give -1.
inline std::int16_t ReadLeS16(const void* at) { return static_cast<std::int16_t>(ReadLe16(at)); }
inline std::int32_t ReadLeS32(const void* at) { return static_cast<std::int32_t>(ReadLe32(at)); }

// The low byte is written first, and the casts keep only 8 bits of each shift.
inline void WriteLe16(void* at, std::uint16_t v) {
  auto* p = static_cast<std::uint8_t*>(at);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteLe32(void* at, std::uint32_t v) {
  auto* p = static_cast<std::uint8_t*>(at);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Adds the bytes to the end of the vector, low byte first: 0x1234 appends 34 then 12.
inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace zurerer

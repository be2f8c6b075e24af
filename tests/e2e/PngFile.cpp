/*
 * Writes 24-bit RGB PNG files with no compression library. Each pixel row gets a filter byte and
 * the rows are wrapped in a zlib stream of stored, uncompressed deflate blocks ending with its
 * Adler-32. The result is split into the IHDR, IDAT and IEND chunks, each closed by its CRC.
 * PngPut32 writes big-endian values, as PNG lengths and the Adler-32 need. PngChunk computes each
 * CRC over the chunk's type and data but not its length.
 */
#include "tests/e2e/PngFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace e2e {
namespace {

// A table-driven CRC-32 whose table is built once, on the first call. The running value starts at
// all ones, and the caller inverts the final result.
std::uint32_t PngCrc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PngPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PngPut32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and data bytes from start, not the length, and the final XOR completes
  // the CRC-32.
  PngPut32(out, PngCrc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
  // Rejects sizes that do not match the pixel count; for example, 2×3 needs exactly 6 pixels.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
  std::vector<std::uint8_t> raw;
  // Each row is one filter byte plus 3 bytes per pixel, so a 2×3 picture gives 3 × (1 + 6) = 21
  // bytes.
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      // In 0x00RRGGBB, red is bits 16–23, green bits 8–15 and blue bits 0–7, and the top byte is
      // dropped.
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      raw.push_back(static_cast<std::uint8_t>(p >> 16));
      raw.push_back(static_cast<std::uint8_t>(p >> 8));
      raw.push_back(static_cast<std::uint8_t>(p));
    }
  }
  // A zlib stream of stored blocks of at most 65535 bytes, then the Adler-32 of the data.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  for (std::size_t at = 0;;) {
    // Stored blocks hold at most 65535 bytes each, so 70000 raw bytes go as 65535 and then 4465,
    // with the second one marked last.
    std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    // The block header's low bit is the final-block flag, and the two type bits above it are 00,
    // meaning stored.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // LEN is followed by its one's complement NLEN, both little-endian as deflate requires.
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (last) break;
  }
  // Adler-32 starts a at 1 and b at 0, keeps both modulo 65521, and is stored big-endian as b then
  // a.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  PngPut32(z, (b << 16) | a);

  // The fixed eight-byte PNG signature that every file starts with.
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PngPut32(header, static_cast<std::uint32_t>(width));
  PngPut32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace
  PngChunk(file, "IHDR", header);
  PngChunk(file, "IDAT", z);
  PngChunk(file, "IEND", {});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace e2e

// Screen pictures written as PNG files, for looking at what a failed test saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// pixels: 0x00RRGGBB, rows top-down. Written as 8-bit RGB with stored (uncompressed) blocks.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace e2e

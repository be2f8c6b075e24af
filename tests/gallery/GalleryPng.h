// Writes the gallery's pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gallery {

// pixels: width * height values 0x00RRGGBB, rows top-down. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace gallery

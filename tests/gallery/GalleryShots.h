// Pictures of the virtual desktop for the gallery: a screen rectangle or a window written as PNG.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace gallery {

bool CaptureRect(const RECT& r, const std::string& path);
bool CaptureWindow(HWND hwnd, const std::string& path);

}  // namespace gallery

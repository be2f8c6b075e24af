// The shell's image lists: one small (16 x 16) and one large (32 x 32) list per process, holding
// the built-in icons for files and folders, plain and with the link overlay.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::services {

enum SystemIcon : int {
  kSystemIconFile = 0,
  kSystemIconFolder = 1,
  kSystemIconFileLink = 2,
  kSystemIconFolderLink = 3,
  kSystemIconCount = 4,
};

HIMAGELIST SystemImageList(bool small);

// An image of a system image list: 0xAARRGGBB, rows top-down, size x size pixels (alpha 0 is
// transparent). False for another list or an index out of range.
bool SystemImageListImage(HIMAGELIST list, int index, int* size, std::vector<std::uint32_t>* pixels);

}  // namespace zurerer::services

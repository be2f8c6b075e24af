// Replacing a file's content safely: the bytes go to a new file beside the target, are synced, and the
// new file is renamed over the target, then the folder is synced. A failure at any step leaves the old
// file byte-identical. A symbolic link is followed and its real file replaced; the target keeps its
// mode (a new file gets 0666 less the umask).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace zurerer {

// false with the last error set (ERROR_ACCESS_DENIED for a folder we cannot write).
bool SaveFileSafely(std::u16string_view path, const void* bytes, std::size_t size);

}  // namespace zurerer

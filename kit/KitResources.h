// The kit's reading of TOOLBAR resources: the button size and the command of each button (0 for
// a separator).
#pragma once

#include <vector>

#include "framework/core/CSize.h"
#include "platform/base/WinTypes.h"

namespace zurerer::kit {

struct ToolBarResource {
  CSize sizeButton;
  std::vector<UINT> commands;
};

// False when the resource is missing, of another version, or shorter than its count says.
bool ReadToolBarResource(UINT resourceId, ToolBarResource* out);

}  // namespace zurerer::kit

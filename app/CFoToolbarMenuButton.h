// The program's toolbar menu button: a stored class of its own, findable by name so that a toolbar
// button kept under this name can be created again; it behaves as the kit's menu button.
#pragma once

#include "kit/CBCGPToolbarMenuButton.h"

class CFoToolbarMenuButton : public CBCGPToolbarMenuButton {
  DECLARE_SERIAL(CFoToolbarMenuButton)

 public:
  CFoToolbarMenuButton() = default;
};

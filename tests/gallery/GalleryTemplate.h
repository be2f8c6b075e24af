// Dialog templates for the gallery's property pages, written in the classic template layout the
// framework reads (style, counts and a font, then each control by class name).
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace gallery {

struct TemplateItem {
  std::u16string windowClass;
  std::u16string title;
  DWORD style;
  short x, y, cx, cy;  // dialog units
  WORD id;
};

// An 8-point "MS Shell Dlg" template of the given size (dialog units) and controls.
std::vector<BYTE> DialogTemplate(DWORD style, short cx, short cy, const std::u16string& title,
                                 const std::vector<TemplateItem>& items);

}  // namespace gallery

// Readers of the standard menu and dialog templates, as FindResourceW/LockResource return them
// (or as a caller builds them in memory): the structure with every field decoded, nothing
// interpreted. Both forms of each are read: the classic menu template and MENUEX, DLGTEMPLATE and
// DLGTEMPLATEEX. Damaged or truncated bytes give no result, never a read past the end.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer {

// A name-or-ordinal field: absent, an ordinal (0xFFFF and a word), or a string.
struct TemplateName {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::u16string text;  // empty for an absent field
};

struct MenuTemplateItem {
  bool popup = false;
  WORD options = 0;  // classic form: the option word without MF_POPUP and MF_END
  DWORD type = 0;    // extended form: MFT_* flags
  DWORD state = 0;   // extended form: MFS_* flags
  DWORD id = 0;      // 0 for classic popups
  DWORD helpId = 0;  // extended popups
  std::u16string text;
  std::vector<MenuTemplateItem> children;
};

struct MenuTemplate {
  bool extended = false;
  DWORD helpId = 0;
  std::vector<MenuTemplateItem> items;
};

std::optional<MenuTemplate> ReadMenuTemplate(std::span<const BYTE> bytes);

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;  // a classic template's word id is widened without sign: IDC_STATIC reads 0xFFFF
  TemplateName windowClass;  // ordinals 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x84 ScrollBar, 0x85 ComboBox
  TemplateName title;
  std::vector<BYTE> creationData;
};

struct DialogTemplate {
  bool extended = false;
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName windowClass;
  std::u16string title;
  bool hasFont = false;  // DS_SETFONT
  WORD pointSize = 0;
  WORD weight = 0;  // extended form only
  BYTE italic = 0;
  BYTE charset = 0;
  std::u16string typeface;
  std::vector<DialogItemTemplate> items;
};

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const BYTE> bytes);

}  // namespace zurerer

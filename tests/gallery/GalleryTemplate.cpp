/*
 * Serialises a dialog template as little-endian words. The header holds the style, item count,
 * size, title, point size and face name. Each control follows with its style, position, size, id,
 * class name and title, and every item starts on a four-byte boundary.
 */
#include "tests/gallery/GalleryTemplate.h"

#include "platform/window/DialogConstants.h"

namespace gallery {
namespace {

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD d) {
  PutWord(out, static_cast<WORD>(d & 0xFFFF));
  PutWord(out, static_cast<WORD>(d >> 16));
}

void PutString(std::vector<BYTE>& out, const std::u16string& s) {
  for (char16_t c : s) PutWord(out, c);
  PutWord(out, 0);
}

}  // namespace

std::vector<BYTE> DialogTemplate(DWORD style, short cx, short cy, const std::u16string& title,
                                 const std::vector<TemplateItem>& items) {
  std::vector<BYTE> out;
  // DS_SETFONT is always added because the header always carries the point size and face name
  // written below.
  PutDword(out, style | DS_SETFONT);
  PutDword(out, 0);
  PutWord(out, static_cast<WORD>(items.size()));
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, static_cast<WORD>(cx));
  PutWord(out, static_cast<WORD>(cy));
  PutWord(out, 0);  // no menu
  PutWord(out, 0);  // the standard class
  PutString(out, title);
  PutWord(out, 8);
  PutString(out, u"MS Shell Dlg");
  for (const TemplateItem& item : items) {
    while (out.size() % 4) out.push_back(0);
    PutDword(out, item.style);
    PutDword(out, 0);
    PutWord(out, static_cast<WORD>(item.x));
    PutWord(out, static_cast<WORD>(item.y));
    PutWord(out, static_cast<WORD>(item.cx));
    PutWord(out, static_cast<WORD>(item.cy));
    PutWord(out, item.id);
    PutString(out, item.windowClass);
    PutString(out, item.title);
    PutWord(out, 0);
  }
  return out;
}

}  // namespace gallery

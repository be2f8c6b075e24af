/*
 * Parses menu and dialog resource templates, in both the classic and the extended forms, into
 * MenuTemplate and DialogTemplate values. TemplateCursor reads little-endian fields, and a read
 * past the end marks it failed for every later read. This lets the parsers read a run of fields
 * and check ok() once. Menu items nest through popups by recursion, capped at
 * kTemplateMaxMenuDepth levels. A dialog is read as its header, an optional font block, then
 * `count` items, each starting on a DWORD boundary.
 */
#include "platform/resource/ResourceTemplates.h"

#include <algorithm>

namespace zurerer {
namespace {

constexpr WORD kTemplateMenuPopup = 0x10;  // MF_POPUP
constexpr WORD kTemplateMenuEnd = 0x80;    // MF_END
constexpr WORD kTemplateMenuExPopup = 0x01;
constexpr WORD kTemplateMenuExLast = 0x80;
constexpr DWORD kTemplateSetFont = 0x40;  // DS_SETFONT
// The limit on nested popup levels.
constexpr int kTemplateMaxMenuDepth = 32;

// A bounds-checked little-endian cursor over template bytes; any read past the end fails it.
class TemplateCursor {
 public:
  explicit TemplateCursor(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  // A failed read returns 0 and leaves the cursor failed.
  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  DWORD Dword() {
    // The low word is read into its own variable first, so the two reads happen in order.
    DWORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
  }
  SHORT Short() { return static_cast<SHORT>(Word()); }
  std::u16string Text() {
    std::u16string text;
    for (;;) {
      WORD c = Word();
      // A failed read ends the string early with ok() false, and callers discard it when they
      // check ok().
      if (!ok_ || c == 0) return text;
      text.push_back(static_cast<char16_t>(c));
    }
  }
  TemplateName Name() {
    TemplateName name;
    WORD first = Word();
    // 0xFFFF is followed by an ordinal, 0 means no name, and any other value is the first unit of
    // a string.
    if (first == 0xFFFF) {
      name.isOrdinal = true;
      name.ordinal = Word();
    } else if (first != 0) {
      name.text.push_back(static_cast<char16_t>(first));
      name.text += Text();
    }
    return name;
  }
  std::vector<BYTE> Bytes(std::size_t n) {
    if (!Need(n)) return {};
    std::vector<BYTE> out(bytes_.begin() + pos_, bytes_.begin() + pos_ + n);
    pos_ += n;
    return out;
  }
  // Padding after the last field may be missing; only a read after it fails.
  void AlignDword() {
    // Alignment is counted from the start of the span; for example, position 10 moves to 12.
    std::size_t aligned = (pos_ + 3) & ~std::size_t{3};
    // When the padding would run past the end, the position stops at the end. For a 10-byte span
    // at position 10, AtEnd is then true with no failure, and only a later read fails.
    if (aligned > bytes_.size()) padShort_ = true;
    pos_ = std::min(aligned, bytes_.size());
  }

 private:
  bool Need(std::size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap.
    if (!ok_ || padShort_ || bytes_.size() - pos_ < n) {
      ok_ = false;
      return false;
    }
    return true;
  }

  std::span<const BYTE> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  bool padShort_ = false;
};

bool ReadClassicMenuItems(TemplateCursor& in, std::vector<MenuTemplateItem>& items, int depth) {
  if (depth > kTemplateMaxMenuDepth) return false;
  for (;;) {
    MenuTemplateItem item;
    WORD option = in.Word();
    item.popup = (option & kTemplateMenuPopup) != 0;
    // The popup and end flags are removed, and the remaining bits are kept as the item's options.
    item.options = static_cast<WORD>(option & ~(kTemplateMenuPopup | kTemplateMenuEnd));
    // Popup items have no id word.
    if (!item.popup) item.id = in.Word();
    item.text = in.Text();
    if (!in.ok()) return false;
    // A popup's children follow its text directly, before its next sibling.
    if (item.popup && !ReadClassicMenuItems(in, item.children, depth + 1)) return false;
    items.push_back(std::move(item));
    // MF_END marks the last item of this level.
    if (option & kTemplateMenuEnd) return true;
  }
}

bool ReadExtendedMenuItems(TemplateCursor& in, std::vector<MenuTemplateItem>& items, int depth) {
  if (depth > kTemplateMaxMenuDepth) return false;
  for (;;) {
    MenuTemplateItem item;
    in.AlignDword();
    item.type = in.Dword();
    item.state = in.Dword();
    item.id = in.Dword();
    WORD info = in.Word();
    item.popup = (info & kTemplateMenuExPopup) != 0;
    item.text = in.Text();
    in.AlignDword();
    // Only a popup has a help id, and it comes after the text's padding.
    if (item.popup) item.helpId = in.Dword();
    if (!in.ok()) return false;
    if (item.popup && !ReadExtendedMenuItems(in, item.children, depth + 1)) return false;
    items.push_back(std::move(item));
    if (info & kTemplateMenuExLast) return true;
  }
}

}  // namespace

std::optional<MenuTemplate> ReadMenuTemplate(std::span<const BYTE> bytes) {
  TemplateCursor in(bytes);
  MenuTemplate menu;
  WORD version = in.Word();
  WORD offset = in.Word();
  if (!in.ok()) return std::nullopt;
  if (version == 0) {
    // A non-zero classic offset counts extra header bytes to skip.
    if (offset != 0) in.Bytes(offset);
    if (!in.ok()) return std::nullopt;
    // A template with no items after the header gives an empty menu.
    if (!in.AtEnd() && !ReadClassicMenuItems(in, menu.items, 0)) return std::nullopt;
    return menu;
  }
  // The extended offset counts from the end of the offset word and includes the 4-byte help id, so
  // offset - 4 bytes are skipped and an offset below 4 is refused.
  if (version != 1 || offset < 4) return std::nullopt;
  menu.extended = true;
  menu.helpId = in.Dword();
  in.Bytes(offset - 4);
  if (!in.ok()) return std::nullopt;
  if (!in.AtEnd() && !ReadExtendedMenuItems(in, menu.items, 0)) return std::nullopt;
  return menu;
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const BYTE> bytes) {
  TemplateCursor in(bytes);
  DialogTemplate dialog;
  WORD first = in.Word();
  WORD second = in.Word();
  if (!in.ok()) return std::nullopt;
  // An extended dialog starts with version 1 and the signature 0xFFFF.
  dialog.extended = first == 1 && second == 0xFFFF;
  if (dialog.extended) {
    dialog.helpId = in.Dword();
    dialog.exStyle = in.Dword();
    dialog.style = in.Dword();
  } else {
    // A classic template starts with its style as a DWORD; for example, the words 0x0040 and
    // 0x10C8 give style 0x10C80040, which includes DS_SETFONT.
    dialog.style = first | (static_cast<DWORD>(second) << 16);
    dialog.exStyle = in.Dword();
  }
  WORD count = in.Word();
  dialog.x = in.Short();
  dialog.y = in.Short();
  dialog.cx = in.Short();
  dialog.cy = in.Short();
  dialog.menu = in.Name();
  dialog.windowClass = in.Name();
  dialog.title = in.Text();
  // The font block is present only with DS_SETFONT; only the extended form adds weight, italic and
  // charset.
  if (dialog.style & kTemplateSetFont) {
    dialog.hasFont = true;
    dialog.pointSize = in.Word();
    if (dialog.extended) {
      dialog.weight = in.Word();
      dialog.italic = in.Byte();
      dialog.charset = in.Byte();
    }
    dialog.typeface = in.Text();
  }
  // The loop stops at the first failed read, and the check after it rejects the template.
  for (WORD i = 0; i < count && in.ok(); ++i) {
    DialogItemTemplate item;
    in.AlignDword();
    if (dialog.extended) {
      item.helpId = in.Dword();
      item.exStyle = in.Dword();
      item.style = in.Dword();
    } else {
      item.style = in.Dword();
      item.exStyle = in.Dword();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    // Item ids are DWORDs in extended templates and WORDs in classic ones.
    item.id = dialog.extended ? in.Dword() : in.Word();
    item.windowClass = in.Name();
    item.title = in.Name();
    // Example: a classic count of 6 reads 4 bytes of creation data, while an extended count of 6
    // reads 6.
    WORD extra = in.Word();
    if (extra) {
      // The creation data of an extended item is counted in bytes; that of a classic item
      // includes its own size word.
      item.creationData = in.Bytes(dialog.extended ? extra : (extra >= 2 ? extra - 2u : 0u));
    }
    dialog.items.push_back(std::move(item));
  }
  if (!in.ok()) return std::nullopt;
  return dialog;
}

}  // namespace zurerer

// MENU and MENUEX statements.
#include "buildtools/rc/RcParser.h"

namespace zurerer::rc {
namespace {

constexpr std::uint16_t kMenuPopup = 0x10;     // MF_POPUP
constexpr std::uint16_t kMenuEnd = 0x80;       // MF_END
// In MENUEX the last-item and popup marks go in a word of their own after the id, separate from
// the type dword.
constexpr std::uint16_t kMenuExLast = 0x80;    // last item of its level (MENUEX)
constexpr std::uint16_t kMenuExPopup = 0x01;   // item opens a sub-menu (MENUEX)
constexpr std::uint32_t kMenuSeparatorType = 0x800;  // MFT_SEPARATOR

struct MenuOptionWord {
  const char* word;
  std::uint16_t flag;
};
// Option words accepted after a classic MENU item or popup; their flags are ORed into the item's
// options.
constexpr MenuOptionWord kMenuOptionWords[] = {
    {"CHECKED", 0x0008}, {"GRAYED", 0x0001},      {"HELP", 0x4000},
    {"INACTIVE", 0x0002}, {"MENUBARBREAK", 0x0020}, {"MENUBREAK", 0x0040},
};

}  // namespace

void RcParser::Menu(const Token& at, RcName name, bool extended) {
  std::uint16_t language = ResourceOptions(language_);
  std::vector<MenuItem> items = MenuItems(extended);
  RcByteWriter w;
  if (extended) {
    w.Word(1);  // version
    // The 4 counts the help id dword that follows, so the items start right after it.
    w.Word(4);  // offset of the items from the end of this word
    w.Dword(0);  // help id of the menu
  } else {
    w.Word(0);  // version
    w.Word(0);  // header size
  }
  WriteMenuItems(w, items, extended);
  Add(RcResource{RcName::Id(rt::kMenu), std::move(name), language, std::move(w.Bytes())}, at);
}

// Reads one BEGIN ... END level and recurses for each popup, so the returned tree mirrors the
// script's nesting.
std::vector<RcParser::MenuItem> RcParser::MenuItems(bool extended) {
  ExpectBegin(extended ? "MENUEX" : "MENU");
  std::vector<MenuItem> items;
  while (!AtBlockEnd()) {
    Token at = Peek();
    MenuItem item;
    if (AcceptKeyword("MENUITEM")) {
      if (AcceptKeyword("SEPARATOR")) {
        // A separator takes nothing more from the script; in MENUEX it is marked only by its type.
        if (extended) item.options = kMenuSeparatorType;
        items.push_back(std::move(item));
        continue;
      }
      item.text = StringLiteral("menu item text");
      if (extended) {
        if (AcceptPunct(",")) {
          item.id = Expr("menu item id");
          if (AcceptPunct(",")) {
            item.options = Expr("menu item type");
            if (AcceptPunct(",")) item.state = Expr("menu item state");
          }
        }
      } else {
        ExpectComma("the menu item id");
        // Classic menu ids must fit 16 bits; MENUEX keeps the full 32-bit value.
        item.id = Word16(Expr("menu item id"), at, "menu item id");
      }
    } else if (AcceptKeyword("POPUP")) {
      item.popup = true;
      item.text = StringLiteral("popup text");
      // MENUEX popups may carry id, type, state and help id in that order, each optional; a later
      // field needs all before it.
      if (extended && AcceptPunct(",")) {
        item.id = Expr("popup id");
        if (AcceptPunct(",")) {
          item.options = Expr("popup type");
          if (AcceptPunct(",")) {
            item.state = Expr("popup state");
            if (AcceptPunct(",")) item.helpId = Expr("popup help id");
          }
        }
      }
    } else {
      Fail(at, "MENUITEM or POPUP expected in a menu, found '" + at.text + "'");
    }
    if (!extended) {
      // Commas are optional and words may come in any order: 'CHECKED GRAYED' and ', CHECKED,
      // GRAYED' both give 0x0009. The loop ends after a pass in which no word matched.
      for (;;) {
        bool matched = false;
        AcceptPunct(",");
        for (const MenuOptionWord& o : kMenuOptionWords) {
          if (AcceptKeyword(o.word)) {
            item.options |= o.flag;
            matched = true;
          }
        }
        if (!matched) break;
      }
    }
    if (item.popup) {
      item.children = MenuItems(extended);
      if (item.children.empty()) Fail(at, "popup has no items");
    }
    items.push_back(std::move(item));
  }
  return items;
}

void RcParser::WriteMenuItems(RcByteWriter& w, const std::vector<MenuItem>& items, bool extended) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    // last marks the final item of each level, including a popup's children, which end their own
    // level.
    bool last = i + 1 == items.size();
    if (extended) {
      // Each MENUEX item starts on a dword boundary, and the text is padded so that a popup's help
      // id is aligned too.
      w.AlignDword();
      w.Dword(item.options);
      w.Dword(item.state);
      w.Dword(item.id);
      w.Word(static_cast<std::uint16_t>((last ? kMenuExLast : 0) | (item.popup ? kMenuExPopup : 0)));
      w.Text(item.text);
      w.AlignDword();
      if (item.popup) {
        w.Dword(item.helpId);
        WriteMenuItems(w, item.children, extended);
      }
    } else {
      // A classic popup has no id word; its flags word carries 0x10 and, when last, 0x80, e.g.
      // 0x90 for a final popup with no options.
      w.Word(static_cast<std::uint16_t>(item.options | (item.popup ? kMenuPopup : 0) | (last ? kMenuEnd : 0)));
      if (!item.popup) w.Word(static_cast<std::uint16_t>(item.id));
      w.Text(item.text);
      if (item.popup) WriteMenuItems(w, item.children, extended);
    }
  }
}

}  // namespace zurerer::rc

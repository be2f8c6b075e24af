// Reading menu and dialog templates back from the compiler's bytes.
#include <gtest/gtest.h>

#include "platform/resource/ResourceTemplates.h"
#include "platform/resource/Resources.h"
#include "tests/platform/resource/RcTestSupport.h"

using zurerer::ReadDialogTemplate;
using zurerer::ReadMenuTemplate;
using zurerer::rc::RcName;
using zurerer::test::CompileText;
using zurerer::test::ResourceBytes;

namespace {

// Compiles the script, records a failure if compilation fails, and returns the bytes of the
// resource with the given type and name 1.
std::vector<BYTE> CompiledTemplate(const std::string& script, std::uint16_t type) {
  auto result = CompileText(script);
  EXPECT_TRUE(result.ok) << result.error;
  return ResourceBytes(result, RcName::Id(type), RcName::Id(1));
}

// Classic menu with an option, a nested popup and a separator, so the reader must recurse and
// handle each item form.
const char* const kTemplateMenuScript = R"(
1 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open", 301, CHECKED
        POPUP "Recent"
        BEGIN
            MENUITEM "One", 310
        END
        MENUITEM SEPARATOR
    END
    MENUITEM "&Help", 9
END
)";

// Extended dialog exercising a negative x, help id 99, a menu ordinal, a class name, a full FONT
// line, an IDC_STATIC control, and a custom control with an extended style and a help id.
const char* const kTemplateDialogScript = R"(
1 DIALOGEX -5, 20, 180, 60, 99
STYLE DS_SETFONT | WS_POPUP
EXSTYLE WS_EX_TOOLWINDOW
MENU 12
CLASS "MyDialog"
CAPTION "Title"
FONT 9, "Tahoma", 700, 1, 134
BEGIN
    LTEXT "Name:", IDC_STATIC, 7, 7, 40, 8
    CONTROL "", 1003, "SysListView32", 0, 7, 45, 20, 10, WS_EX_CLIENTEDGE, 55
END
)";

}  // namespace

TEST(ReadMenuTemplate, ClassicTreeWithPopupsSeparatorsAndOptions) {
  // Type 4 is RT_MENU.
  auto menu = ReadMenuTemplate(CompiledTemplate(kTemplateMenuScript, 4));
  ASSERT_TRUE(menu.has_value());
  EXPECT_FALSE(menu->extended);
  ASSERT_EQ(menu->items.size(), 2u);
  const auto& file = menu->items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, u"&File");
  ASSERT_EQ(file.children.size(), 3u);
  EXPECT_EQ(file.children[0].id, 301u);
  // CHECKED is stored as options 0x8.
  EXPECT_EQ(file.children[0].options, 0x8);  // MF_CHECKED
  EXPECT_EQ(file.children[1].children.size(), 1u);
  EXPECT_EQ(file.children[1].children[0].text, u"One");
  // A separator reads back as id 0 with empty text.
  EXPECT_EQ(file.children[2].id, 0u);
  EXPECT_EQ(file.children[2].text, u"");
  EXPECT_EQ(menu->items[1].id, 9u);
  EXPECT_EQ(menu->items[1].text, u"&Help");
}

// MENUEX keeps 32-bit ids, help ids on popups, and type and state as separate fields.
TEST(ReadMenuTemplate, ExtendedItemsKeepTypeStateAndHelpIds) {
  auto menu = ReadMenuTemplate(CompiledTemplate(
      "1 MENUEX\nBEGIN\n POPUP \"Ed\", 40, 0, 0, 77\n BEGIN\n  MENUITEM \"Cut\", 41, MFT_RADIOCHECK, MFS_CHECKED\n"
      "  MENUITEM SEPARATOR\n END\n MENUITEM \"Go\", 42\nEND\n",
      4));
  ASSERT_TRUE(menu.has_value());
  EXPECT_TRUE(menu->extended);
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_EQ(menu->items[0].id, 40u);
  EXPECT_EQ(menu->items[0].helpId, 77u);
  ASSERT_EQ(menu->items[0].children.size(), 2u);
  // MFT_RADIOCHECK is 0x200, MFS_CHECKED is 0x8, and the separator's type is MFT_SEPARATOR, 0x800.
  EXPECT_EQ(menu->items[0].children[0].type, 0x200u);
  EXPECT_EQ(menu->items[0].children[0].state, 0x8u);
  EXPECT_EQ(menu->items[0].children[1].type, 0x800u);
  EXPECT_EQ(menu->items[1].text, u"Go");
}

TEST(ReadDialogTemplate, ExtendedHeaderFontAndControls) {
  auto dialog = ReadDialogTemplate(CompiledTemplate(kTemplateDialogScript, 5));
  ASSERT_TRUE(dialog.has_value());
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->helpId, 99u);
  // WS_POPUP 0x80000000 | WS_CAPTION 0x00C00000 | DS_SETFONT 0x40 = 0x80C00040. WS_CAPTION is
  // added because CAPTION is present.
  EXPECT_EQ(dialog->style, 0x80C00040u);  // with WS_CAPTION for the caption
  EXPECT_EQ(dialog->exStyle, 0x80u);
  EXPECT_EQ(dialog->x, -5);
  EXPECT_EQ(dialog->cy, 60);
  EXPECT_TRUE(dialog->menu.isOrdinal);
  EXPECT_EQ(dialog->menu.ordinal, 12);
  EXPECT_EQ(dialog->windowClass.text, u"MyDialog");
  EXPECT_EQ(dialog->title, u"Title");
  EXPECT_EQ(dialog->pointSize, 9);
  EXPECT_EQ(dialog->weight, 700);
  EXPECT_EQ(dialog->italic, 1);
  EXPECT_EQ(dialog->charset, 134);
  EXPECT_EQ(dialog->typeface, u"Tahoma");
  ASSERT_EQ(dialog->items.size(), 2u);
  // Extended templates store ids as DWORDs, so IDC_STATIC reads as 0xFFFFFFFF. The classic case
  // below reads it as 0xFFFF.
  EXPECT_EQ(dialog->items[0].id, 0xFFFFFFFFu);
  // LTEXT uses the predefined class ordinal 0x82.
  EXPECT_EQ(dialog->items[0].windowClass.ordinal, 0x82);
  EXPECT_EQ(dialog->items[0].title.text, u"Name:");
  EXPECT_EQ(dialog->items[0].cx, 40);
  EXPECT_EQ(dialog->items[1].windowClass.text, u"SysListView32");
  EXPECT_EQ(dialog->items[1].exStyle, 0x200u);
  EXPECT_EQ(dialog->items[1].helpId, 55u);
}

TEST(ReadDialogTemplate, ClassicIdsAreWords) {
  auto dialog = ReadDialogTemplate(
      CompiledTemplate("1 DIALOG 0, 0, 50, 20\nBEGIN\n ICON 40, -1, 5, 6\n PUSHBUTTON \"OK\", IDOK, 1, 2, 3, 4\nEND\n", 5));
  ASSERT_TRUE(dialog.has_value());
  EXPECT_FALSE(dialog->extended);
  // Default classic style: WS_POPUP 0x80000000 | WS_BORDER 0x00800000 | WS_SYSMENU 0x00080000 =
  // 0x80880000. hasFont stays false because there is no FONT line.
  EXPECT_EQ(dialog->style, 0x80880000u);
  EXPECT_FALSE(dialog->hasFont);
  ASSERT_EQ(dialog->items.size(), 2u);
  EXPECT_EQ(dialog->items[0].id, 0xFFFFu);
  EXPECT_TRUE(dialog->items[0].title.isOrdinal);
  EXPECT_EQ(dialog->items[0].title.ordinal, 40);
  // PUSHBUTTON gets WS_CHILD | WS_VISIBLE | WS_TABSTOP = 0x50010000.
  EXPECT_EQ(dialog->items[1].style, 0x50010000u);
}

// Every prefix from `shortest` up to the size less `padding` must fail, and the unpadded whole
// must succeed. For the MENUEX case, lengths 9 to size-3 fail and size-2 reads.
TEST(ResourceTemplates, TruncatedBytesGiveNoResult) {
  struct Case {
    const char* script;
    std::uint16_t type;
    std::size_t shortest;  // prefixes from this length on must fail (shorter ones may read as empty)
    std::size_t padding;   // the final padding, which may be left out
  } cases[] = {
      {kTemplateMenuScript, 4, 5, 0},
      {"1 MENUEX\nBEGIN\n POPUP \"Ed\"\n BEGIN\n  MENUITEM \"Cut\", 41\n END\nEND\n", 4, 9, 2},
      {kTemplateDialogScript, 5, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = CompiledTemplate(c.script, c.type);
    ASSERT_FALSE(bytes.empty());
    for (std::size_t n = c.shortest; n < bytes.size() - c.padding; ++n) {
      std::span<const BYTE> prefix(bytes.data(), n);
      // The resource type decides which reader runs: 4 is a menu, anything else a dialog.
      bool read = c.type == 4 ? ReadMenuTemplate(prefix).has_value() : ReadDialogTemplate(prefix).has_value();
      EXPECT_FALSE(read) << c.script << " cut to " << n;
    }
    std::span<const BYTE> unpadded(bytes.data(), bytes.size() - c.padding);
    EXPECT_TRUE(c.type == 4 ? ReadMenuTemplate(unpadded).has_value() : ReadDialogTemplate(unpadded).has_value());
  }
}

// Reads menu 300 as linked into this binary. Its third child, id 302, carries MF_GRAYED, which is
// 0x1.
TEST(ResourceTemplates, LinkedMenuReadsBack) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(300), RT_MENU);
  ASSERT_NE(found, nullptr);
  auto data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  auto menu = ReadMenuTemplate(std::span<const BYTE>(data, SizeofResource(nullptr, found)));
  ASSERT_TRUE(menu.has_value());
  ASSERT_EQ(menu->items.size(), 1u);
  ASSERT_EQ(menu->items[0].children.size(), 3u);
  EXPECT_EQ(menu->items[0].children[2].id, 302u);
  EXPECT_EQ(menu->items[0].children[2].options, 0x1);  // MF_GRAYED
}

// The language layer's menus: retitling by keys, restoring the built-in texts from the menu
// resource, and the language menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/window/menu/Menus.h"
#include "support/Localisation.h"
#include "tests/harness/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The folder the language layer reads, under the test's program folder; SetUp rebuilds it for
// every test.
std::string LangMenuFolder() { return zurerer::test::ProgramFolder() + "/Language"; }

// Writes raw bytes so the CRLF line ends of the ini text reach the file unchanged.
void LangMenuWrite(const std::string& name, const std::string& bytes) {
  std::ofstream(LangMenuFolder() + "/" + name, std::ios::binary) << bytes;
}

// Reads the whole file back byte for byte, so a test can compare Config.ini exactly.
std::string LangMenuRead(const std::string& name) {
  std::ifstream in(LangMenuFolder() + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every item of the menu, depth-first: "text" for commands and popups, "-" for separators,
// popups followed by their items in brackets.
std::string LangMenuDump(HMENU menu) {
  std::string out;
  for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
    if (pos) out += ",";
    if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) {
      out += "-";
      continue;
    }
    // Texts longer than 63 characters would be cut here; the test menus stay well below that.
    WCHAR text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(pos), text, 64, MF_BYPOSITION);
    out += zurerer::ToUtf8(text);
    if (HMENU sub = GetSubMenu(menu, pos)) out += "[" + LangMenuDump(sub) + "]";
  }
  return out;
}

// The dump of menu resource 9301 as loaded, before any language is applied. After switching back
// to the built-in texts, the menu must match it again.
const char kBuiltIn[] =
    "&File[Exit,-,&About Zurerer...,Deeper[Inner]],"
    "TASKBARPOPUP[&About Zurerer...,-,&Show Window,E&xit],"
    "Tools[Color[Red],Width[Small]]";

class LocalisationMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(LangMenuFolder());
    fs::create_directories(LangMenuFolder());
    // Keys starting with "|" name a popup by its position path: "|0" is the first popup, "|0|3"
    // its fourth item, and "|2|1" the third popup's second item. Numeric keys name command ids, so
    // 57665 retitles both Exit items.
    LangMenuWrite("German.lng",
                  "[Language]\r\nLanguage=1031\r\n[9301]\r\n|0=&Datei\r\n57665=Ende\r\n|0|3=Tiefer\r\n9311=Innen\r\n"
                  "|2|1=Breite\r\n26027=Zeigen\r\n");
    menu_ = LoadMenuW(nullptr, MAKEINTRESOURCEW(9301));
    ASSERT_NE(menu_, nullptr);
  }
  void TearDown() override {
    DestroyMenu(menu_);
    LangMenuWrite("Config.ini", "[Main]\r\nLanguage=0\r\n");
    LangInit(50000, 50000, u"Language", u".lng");  // the layer's state is process-wide
  }
  // Writes Config.ini and initialises the layer again with the language menu's id range, returning
  // the language id chosen.
  static LANGID Start(const char* config, UINT first = 50000, UINT last = 50000) {
    LangMenuWrite("Config.ini", config);
    return LangInit(first, last, u"Language", u".lng");
  }
  HMENU menu_ = nullptr;
};

TEST_F(LocalisationMenuTest, KeysRetitleCommandsAndPopupsAndTheTemplateRestoresThem) {
  ASSERT_EQ(Start("[Main]\r\nLanguage=1031\r\n"), 1031);
  LangTranslateMenu(menu_, MAKEINTRESOURCEW(9301));
  EXPECT_EQ(LangMenuDump(menu_),
            "&Datei[Ende,-,&About Zurerer...,Tiefer[Innen]],"
            "TASKBARPOPUP[&About Zurerer...,-,Zeigen,Ende],"
            "Tools[Color[Red],Breite[Small]]");

  // Switching to language 0 and translating again must restore every built-in text from the menu
  // template rather than keep the German titles.
  ASSERT_EQ(Start("[Main]\r\nLanguage=0\r\n"), 0);
  LangTranslateMenu(menu_, MAKEINTRESOURCEW(9301));
  EXPECT_EQ(LangMenuDump(menu_), kBuiltIn);
}

TEST_F(LocalisationMenuTest, APopupTakenOutOfTheMenuIsRestoredFromItsOwnPartOfTheTemplate) {
  // The tray menu: popup 1 of the loaded menu, retitled on its own.
  HMENU tray = GetSubMenu(menu_, 1);
  ASSERT_EQ(Start("[Main]\r\nLanguage=1031\r\n"), 1031);
  // The tray popup is translated on its own, yet it gets the same texts it had inside the full
  // menu, so its part of the template is found.
  LangTranslateMenu(tray, MAKEINTRESOURCEW(9301));
  EXPECT_EQ(LangMenuDump(tray), "&About Zurerer...,-,Zeigen,Ende");
  ASSERT_EQ(Start("[Main]\r\nLanguage=0\r\n"), 0);
  LangTranslateMenu(tray, MAKEINTRESOURCEW(9301));
  EXPECT_EQ(LangMenuDump(tray), "&About Zurerer...,-,&Show Window,E&xit");
  // The full menu still matches kBuiltIn, so the other popups were untouched and the restored
  // popup fits back into place.
  EXPECT_EQ(LangMenuDump(menu_), kBuiltIn);
}

TEST_F(LocalisationMenuTest, LanguageMenuSelectsTheFileNamedByTheItemAndMarksIt) {
  HMENU languages = CreatePopupMenu();
  AppendMenuW(languages, MF_STRING, 50001, u"Built-in");
  AppendMenuW(languages, MF_STRING, 50002, u"German");
  // Ids 50001 to 50002 form the language menu range; the first id stands for the built-in texts.
  ASSERT_EQ(Start("[Main]\r\nLanguage=0\r\n", 50001, 50002), 0);
  auto marked = [&] {
    std::string out;
    for (UINT id : {50001u, 50002u}) out += (GetMenuState(languages, id, MF_BYCOMMAND) & MF_CHECKED) ? 'o' : '.';
    return out;
  };

  // Choosing German loads German.lng, stores its Language value in Config.ini, checks only that
  // item and makes its texts available at once.
  LangSelect(languages, 50002);
  EXPECT_EQ(LangMenuRead("Config.ini"), "[Main]\r\nLanguage=1031\r\n");
  EXPECT_EQ(marked(), ".o");
  EXPECT_EQ(LangGetItemText(9301, 26027).ToUtf8(), "Zeigen");

  LangSelect(languages, 50001);  // not above the first id: the built-in texts
  EXPECT_EQ(LangMenuRead("Config.ini"), "[Main]\r\nLanguage=0\r\n");
  EXPECT_EQ(marked(), "o.");
  // With the built-in texts in use, item lookups in the language file give empty strings.
  EXPECT_EQ(LangGetItemText(9301, 26027).ToUtf8(), "");
  DestroyMenu(languages);
}

}  // namespace

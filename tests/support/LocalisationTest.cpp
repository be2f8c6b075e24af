/*
 * Tests the language layer against .lng files written into a fresh Language folder. It covers
 * which language LangInit picks from Config.ini or the LANG variable, how the text getters read
 * and rewrite entries, and how dialogs and their child windows are retitled and given a font.
 * LangInit returns the language id in use, with 0 meaning the built-in texts. The layer's state is
 * process-wide, so each test initialises it again, and the test that changes the folder and
 * extension restores them afterwards. A recording window procedure captures the font that is sent
 * by WM_SETFONT.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "support/Localisation.h"
#include "tests/harness/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

class LocalisationTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every test starts with no Config.ini and only the two files written below.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C.UTF-8", 1);
    // With LC_MESSAGES cleared and LANG neutral, only a test that sets LANG itself steers the
    // choice of the user's language.
    Write("English.lng", "[Language]\r\nLanguage=1033\r\n[Text]\r\n100=Open\r\n");
    // Chinese.lng carries markers for the getters: "~" and "`" in [Text], a literal backslash-n in
    // [Text] and [String], and a [28045] section keyed by control id, with 0 for the window title.
    Write("Chinese.lng",
          "[Language]\r\nLanguage=2052\r\n[Text]\r\n100=A~B`C\r\n101=Line 1\\nLine 2\r\n102=plain~`\r\n"
          "[String]\r\n28086=More\\nColours\r\n[28045]\r\n0=Rename board\r\n1001=Name:\r\n");
  }
  void TearDown() override { ::setenv("LANG", "C.UTF-8", 1); }

  static std::string Folder() { return zurerer::test::ProgramFolder() + "/Language"; }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() + "/" + name, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(Folder() + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(LocalisationTest, WithoutConfigTheUsersLanguageIsChosenAndRemembered) {
  ::setenv("LANG", "zh_CN.UTF-8", 1);
  // Without Config.ini the language comes from LANG (zh_CN here) and is matched to the file with
  // that language id; the choice is written to a new Config.ini.
  EXPECT_EQ(LangInit(50000, 50000, nullptr, nullptr), 2052);
  EXPECT_EQ(Read("Config.ini"), "[Main]\r\nLanguage=2052\r\n");
  EXPECT_EQ(LangGetText(u"100", u"Open").ToUtf8(), "A~B`C");
}

TEST_F(LocalisationTest, ConfigZeroMeansBuiltInTexts) {
  Write("Config.ini", "[Main]\r\nLanguage=0\r\n");
  EXPECT_EQ(LangInit(50000, 50000, nullptr, nullptr), 0);
  EXPECT_EQ(Read("Config.ini"), "[Main]\r\nLanguage=0\r\n");
  // With language 0 every getter returns its default, and item lookups return empty text.
  EXPECT_EQ(LangGetText(u"100", u"Open file").ToUtf8(), "Open file");
  EXPECT_EQ(LangGetItemText(28045, 0).ToUtf8(), "");
}

TEST_F(LocalisationTest, LanguageWithoutFileGivesBuiltInTextsAndWritesNothing) {
  Write("Config.ini", "[Main]\r\nLanguage=1041\r\n");
  // No file declares 1041, so the layer falls back to the built-in texts but leaves the configured
  // value in Config.ini.
  EXPECT_EQ(LangInit(50000, 50000, nullptr, nullptr), 0);
  EXPECT_EQ(Read("Config.ini"), "[Main]\r\nLanguage=1041\r\n");
  // With no file in use, LangGetTextEx returns the default untouched, so the "~" stays.
  EXPECT_EQ(LangGetTextEx(u"100", u"A~B").ToUtf8(), "A~B");
}

TEST_F(LocalisationTest, TextsOfTheChosenFile) {
  Write("Config.ini", "[Main]\r\nLanguage=2052\r\n");
  ASSERT_EQ(LangInit(50000, 50000, nullptr, nullptr), 2052);
  struct Case {
    CString (*get)(LPCWSTR, LPCWSTR);
    LPCWSTR key;
    const char* text;
  };
  // LangGetText returns the entry raw. LangGetTextEx turns "~" and a literal "\n" into line breaks
  // and ends the text at "`": "A~B`C" becomes "A\nB" and "plain~`" becomes "plain\n". Both return
  // the default for a missing key.
  const Case cases[] = {
      {LangGetText, u"100", "A~B`C"},          {LangGetTextEx, u"100", "A\nB"},
      {LangGetText, u"101", "Line 1\\nLine 2"}, {LangGetTextEx, u"101", "Line 1\nLine 2"},
      {LangGetTextEx, u"102", "plain\n"},       {LangGetText, u"999", "default"},
      {LangGetTextEx, u"999", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zurerer::ToUtf8(c.key));
    EXPECT_EQ(c.get(c.key, u"default").ToUtf8(), c.text);
  }
  // LangLoadString reads the [String] section with "\n" turned into a line break and falls back to
  // the program's string table. An id found in neither gives empty text.
  EXPECT_EQ(LangLoadString(28086).ToUtf8(), "More\nColours");
  EXPECT_EQ(LangLoadString(28090).ToUtf8(), "Page");  // from the program's string resources
  EXPECT_EQ(LangLoadString(65521).ToUtf8(), "");
  EXPECT_EQ(LangGetItemText(28045, 1001).ToUtf8(), "Name:");
  EXPECT_EQ(LangGetItemText(28045, 1002).ToUtf8(), "");
}

TEST_F(LocalisationTest, OtherFolderAndExtension) {
  fs::create_directories(zurerer::test::ProgramFolder() + "/Lang2");
  std::ofstream(zurerer::test::ProgramFolder() + "/Lang2/x.txt", std::ios::binary)
      << "[Language]\r\nLanguage=1033\r\n[Text]\r\n1=from txt\r\n";
  // The folder and extension given here replace Language and .lng when the layer searches for
  // files.
  EXPECT_EQ(LangInit(50000, 50000, u"Lang2", u".txt"), 1033);
  EXPECT_EQ(LangGetText(u"1", u"").ToUtf8(), "from txt");
  fs::remove_all(zurerer::test::ProgramFolder() + "/Lang2");
  LangInit(50000, 50000, u"Language", u".lng");  // the layer's state is process-wide
}

}  // namespace

#include "platform/window/WinUser.h"

namespace {

// The id is passed as the menu argument, which for a child window sets its control id; the
// translation looks up keys by that id.
HWND LocalisationWindow(LPCWSTR cls, LPCWSTR text, DWORD style, HWND parent, int id) {
  return CreateWindowExW(0, cls, text, style, 0, 0, 50, 20, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         nullptr, nullptr);
}

std::string LocalisationText(HWND hwnd) {
  WCHAR text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return zurerer::ToUtf8(text);
}

TEST_F(LocalisationTest, DialogAndAllWindowsInsideAreRetitledButEditsKeepTheirText) {
  // An "Edit" class is registered here with the default procedure, so a child of that class name
  // can exist in the test.
  for (LPCWSTR cls : {u"LangTestWindow", u"Edit"}) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
  }
  Write("Chinese.lng", "[Language]\r\nLanguage=2052\r\n[28045]\r\n0=Rename board\r\n1001=Name:\r\n1002=edit text\r\n"
                       "1003=Deep\r\n");
  Write("Config.ini", "[Main]\r\nLanguage=0\r\n");
  ASSERT_EQ(LangInit(50000, 50000, u"Language", u".lng"), 0);
  HWND dialog = LocalisationWindow(u"LangTestWindow", u"Rename", WS_POPUP, nullptr, 0);
  HWND label = LocalisationWindow(u"LangTestWindow", u"&Name", WS_CHILD, dialog, 1001);
  HWND edit = LocalisationWindow(u"Edit", u"typed", WS_CHILD, dialog, 1002);
  HWND panel = LocalisationWindow(u"LangTestWindow", u"panel", WS_CHILD, dialog, 1004);
  HWND deep = LocalisationWindow(u"LangTestWindow", u"deep", WS_CHILD, panel, 1003);

  LangTranslateDialog(dialog, MAKEINTRESOURCEW(28045));
  // With language 0 in use the dialog keeps its own text.
  EXPECT_EQ(LocalisationText(dialog), "Rename");  // no language file in use

  Write("Config.ini", "[Main]\r\nLanguage=2052\r\n");
  ASSERT_EQ(LangInit(50000, 50000, u"Language", u".lng"), 2052);
  LangTranslateDialog(dialog, MAKEINTRESOURCEW(28045));
  EXPECT_EQ(LocalisationText(dialog), "Rename board");
  EXPECT_EQ(LocalisationText(label), "Name:");
  // The edit control keeps what was typed even though key 1002 exists. The panel has no key 1004
  // and keeps its text, while its child 1003 is retitled, so children of children are walked too.
  EXPECT_EQ(LocalisationText(edit), "typed");
  EXPECT_EQ(LocalisationText(panel), "panel");
  EXPECT_EQ(LocalisationText(deep), "Deep");
  DestroyWindow(dialog);
}

// The last font handle that LangFontRecorder saw in WM_SETFONT; it is reset before each case.
HFONT g_langFontReceived = nullptr;

LRESULT CALLBACK LangFontRecorder(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) g_langFontReceived = reinterpret_cast<HFONT>(wParam);
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

TEST_F(LocalisationTest, LanguageFontHeightFollowsThePointSize) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = LangFontRecorder;
  wc.lpszClassName = u"LangFontWindow";
  RegisterClassW(&wc);
  struct Case {
    const char* fontLines;
    LONG height;  // 0: no language font
  } cases[] = {
      {"FontName=SimSun\r\nFontSize=12\r\n", -16},  // 12 points at 96 pixels per inch
      {"FontName=SimSun\r\nFontSize=9\r\n", -12},
      {"FontName=SimSun\r\n", 0},
      {"FontSize=12\r\n", 0},
  };
  // Heights follow the points scaled by 96/72 and negated: 12 points gives -16 and 9 gives -12. A
  // FontName without a size still sends a font, with height 0, while a FontSize without a name
  // sends none.
  for (const Case& c : cases) {
    Write("Chinese.lng", std::string("[Language]\r\nLanguage=2052\r\n") + c.fontLines + "[28045]\r\n0=Rename board\r\n");
    Write("Config.ini", "[Main]\r\nLanguage=2052\r\n");
    ASSERT_EQ(LangInit(50000, 50000, u"Language", u".lng"), 2052);
    HWND dialog = LocalisationWindow(u"LangFontWindow", u"Rename", WS_POPUP, nullptr, 0);
    g_langFontReceived = nullptr;
    LangTranslateDialog(dialog, MAKEINTRESOURCEW(28045));
    // Whether a font is expected depends only on FontName appearing in the file's [Language]
    // lines.
    bool named = std::string(c.fontLines).find("FontName") != std::string::npos;
    if (!named) {
      EXPECT_EQ(g_langFontReceived, nullptr) << c.fontLines;
    } else {
      ASSERT_NE(g_langFontReceived, nullptr) << c.fontLines;
      LOGFONTW lf = {};
      ASSERT_EQ(GetObjectW(g_langFontReceived, sizeof lf, &lf), static_cast<int>(sizeof lf));
      EXPECT_EQ(lf.lfHeight, c.height) << c.fontLines;
      // The face name comes from the file, and the character set is left as DEFAULT_CHARSET.
      EXPECT_EQ(std::u16string(lf.lfFaceName), u"SimSun");
      EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    }
    DestroyWindow(dialog);
  }
}

}  // namespace

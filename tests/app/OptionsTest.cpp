// The options file: its exact bytes, the upgrade of version 1 files, the merge of hot keys, damaged
// files, the registry settings and the hot keys' texts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/CAppContext.h"
#include "app/CHotKey.h"
#include "app/CTRItemData.h"
#include "app/CZurererOption.h"
#include "platform/base/Errors.h"
#include "platform/base/Registry.h"
#include "tests/app/AppTestSupport.h"

using apptest::Bytes;
using apptest::Expect;

namespace {

// The options file's name in the program folder.
const std::string kOptionFile = "AppOption.data";
// The default key of each action 0 to 7. Every default is also Ctrl+Shift and enabled, without
// Alt.
const int kDefaultKeys[8] = {'H', 'D', 'P', 'M', 'S', 'C', 'F', 'Z'};

// The numbers and strings of a default options file before the hot keys (68 bytes).
Expect DefaultHead(DWORD version = 2) {
  Expect e;
  // Fifteen dwords make 60 bytes, so the two empty strings take the remaining 8 of the 68.
  e.Dword(version).Dword(0).Dword(0).Dword(0).Dword(0);  // version, desk-bar rectangle
  e.Dword(1).Dword(0).Dword(0);                          // docking, notice count, edge
  e.Dword(0x0000FF).Dword(3).Dword(40).Dword(1);         // pen colour, width, opacity, music loop
  e.String(u"").String(u"");                             // picture and pointer files
  e.Dword(0).Dword(1).Dword(0);                          // not continued, topmost, arrow style
  return e;
}

// The default hot-key map: action order, the class record once, then references to it.
void DefaultMap(Expect& e) {
  // Each entry is an action word and then a CHotKey: the first brings the class record, and the
  // rest refer back to it with 0x8001. The five dwords are enabled, alt, ctrl, shift and key, as
  // the Alt+F5 and Ctrl+Q entries below confirm. The size is 68 + 2 + 203 + 8 = 281.
  e.Word(8);
  for (WORD action = 0; action < 8; ++action) {
    e.Word(action);
    if (action == 0)
      e.NewClass("CHotKey", 1);
    else
      e.Word(0x8001);
    e.Dword(1).Dword(0).Dword(1).Dword(1).Dword(static_cast<DWORD>(kDefaultKeys[action]));
  }
}

Bytes DefaultFile() {
  Expect e = DefaultHead();
  DefaultMap(e);
  // Version 2's two trailing numbers: check for a new version, then pen style.
  e.Dword(1).Dword(0);
  return e.bytes();
}

class OptionsTest : public ::testing::Test {
 protected:
  // Each test starts and ends without an options file in the program folder.
  void SetUp() override { std::filesystem::remove(apptest::ProgramPath(kOptionFile)); }
  void TearDown() override { std::filesystem::remove(apptest::ProgramPath(kOptionFile)); }
};

void ExpectNumberDefaults(const CZurererOption& o) {
  EXPECT_EQ(o.m_nVersion, 2);
  EXPECT_EQ(CRect(o.m_rcDeskBar), CRect(0, 0, 0, 0));
  EXPECT_EQ(o.m_bDocking, TRUE);
  EXPECT_EQ(o.m_nDockEdge, 0);
  EXPECT_EQ(o.m_nAutoHideNoticeCount, 0);
  EXPECT_EQ(o.m_bNotContinued, FALSE);
  EXPECT_EQ(o.m_bTopMost, TRUE);
  EXPECT_EQ(o.m_crPen, 0x0000FFu);
  EXPECT_EQ(o.m_nPenWidth, 3);
  EXPECT_EQ(o.m_nOpacity, 40);
  EXPECT_EQ(o.m_bMusicLoop, TRUE);
  EXPECT_EQ(o.m_nArrowStyle, 0);
  EXPECT_EQ(o.m_bCheckNewVersion, TRUE);
  EXPECT_EQ(o.m_nPenStyle, 0);
}

void ExpectDefaultHotKeys(const CZurererOption& o) {
  for (WORD action = 0; action < 8; ++action) {
    const CHotKey* key = o.GetHotKey(action);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsKindOf(RUNTIME_CLASS(CHotKey)));
    EXPECT_EQ(key->m_nKey, kDefaultKeys[action]) << "action " << action;
    EXPECT_TRUE(key->m_bCtrl && key->m_bShift && key->m_bEnabled && !key->m_bAlt);
  }
}

}  // namespace

TEST_F(OptionsTest, FirstRunWritesTheDefaultFileOf281BytesReadBackTheSame) {
  CZurererOption defaults;
  ExpectNumberDefaults(defaults);
  ExpectDefaultHotKeys(defaults);
  defaults.vSave();
  const Bytes written = apptest::ReadFileBytes(apptest::ProgramPath(kOptionFile));
  ASSERT_EQ(written.size(), 281u);
  EXPECT_EQ(written, DefaultFile());
  struct stat info {};
  ASSERT_EQ(::stat(apptest::ProgramPath(kOptionFile).c_str(), &info), 0);
  // The saved file must be readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  CZurererOption again;
  // The pen width is set to 9 so that the defaults seen afterwards must have come from the file.
  again.m_nPenWidth = 9;
  again.vLoad();
  ExpectNumberDefaults(again);
  ExpectDefaultHotKeys(again);
}

TEST_F(OptionsTest, VersionOneFileLoadsWithoutTheLastTwoNumbersAndIsWrittenAsVersionTwo) {
  Expect v1 = DefaultHead(1);
  DefaultMap(v1);
  // This is 281 less the 8 bytes of the two version-2 numbers.
  ASSERT_EQ(v1.bytes().size(), 273u);
  apptest::WriteFileBytes(apptest::ProgramPath(kOptionFile), v1.bytes());
  CZurererOption options;
  options.m_bCheckNewVersion = FALSE;
  options.m_nPenStyle = 4;
  options.vLoad();
  EXPECT_EQ(options.m_nVersion, 2);
  EXPECT_EQ(options.m_bCheckNewVersion, FALSE);  // not in the file: what the object held stays
  EXPECT_EQ(options.m_nPenStyle, 4);
  options.m_bCheckNewVersion = TRUE;
  options.m_nPenStyle = 0;
  options.vSave();
  const Bytes written = apptest::ReadFileBytes(apptest::ProgramPath(kOptionFile));
  EXPECT_EQ(written, DefaultFile());
  ASSERT_EQ(written.size(), 281u);
  // Little-endian dwords 1 and 0 close the file.
  EXPECT_EQ(Bytes(written.end() - 8, written.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OptionsTest, FileWithSomeActionsInAnyOrderKeepsTheDefaultsOfTheOthers) {
  Expect e = DefaultHead();
  // Two entries in the order 6, 1. The second refers to the first's class record with 0x8001, and
  // the six other actions keep their defaults.
  e.Word(2);
  e.Word(6).NewClass("CHotKey", 1).Dword(1).Dword(1).Dword(0).Dword(0).Dword(0x74);  // Alt+F5
  e.Word(1).Word(0x8001).Dword(0).Dword(0).Dword(1).Dword(0).Dword('Q');             // Ctrl+Q, off
  e.Dword(0).Dword(2);
  apptest::WriteFileBytes(apptest::ProgramPath(kOptionFile), e.bytes());
  CZurererOption options;
  options.vLoad();
  EXPECT_EQ(options.GetHotKey(6)->GetText(), CString(u"Alt+F5"));
  EXPECT_EQ(options.GetHotKey(1)->GetText(), CString(u"Ctrl+Q"));
  EXPECT_FALSE(options.GetHotKey(1)->m_bEnabled);
  for (WORD action : {0, 2, 3, 4, 5, 7}) EXPECT_EQ(options.GetHotKey(action)->m_nKey, kDefaultKeys[action]);
  EXPECT_EQ(options.m_bCheckNewVersion, FALSE);
  EXPECT_EQ(options.m_nPenStyle, 2);
}

// Each damaged file loads without a crash or leak: the numbers fall back to their defaults, the
// options still own exactly their eight hot keys, and hot keys read before the damage stay.
TEST_F(OptionsTest, DamagedFilesGiveNumberDefaultsAndKeepEightOwnHotKeys) {
  struct Case {
    const char* what;
    Bytes bytes;
    int firstKey;  // action 0's key afterwards
  };
  auto withMap = [](const std::function<void(Expect&)>& map) {
    Bytes bytes = DefaultHead().bytes();
    // Byte 32 is the first byte of the ninth dword, the pen colour, so 7 replaces its low byte.
    bytes[32] = 7;  // a pen colour of 0x000007, which must fall back to red
    Expect tail;
    map(tail);
    bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
    return bytes;
  };
  const Bytes good = DefaultFile();
  std::vector<Case> cases;
  // The cuts fall in the version, the rectangle, the three dwords after the strings, just after
  // the map count at 68, inside the entries, and inside the first trailing dword (bytes 273 to
  // 276). Even the last cut restores every number's default.
  for (std::size_t cut : {std::size_t{3}, std::size_t{30}, std::size_t{60}, std::size_t{70}, std::size_t{100},
                          std::size_t{276}})
    cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(cut)), 'H'});
  // The entry's object is a CTRItemData rather than a CHotKey, so it is not taken as action 0's
  // key.
  cases.push_back({"another class as a hot key", withMap([](Expect& m) {
                     m.Word(1).Word(0).NewClass("CTRItemData", 1).String(u"x");
                   }),
                   'H'});
  // Reference 0x0002 points at the archive's second object, the hot key just read, so one key
  // would sit under two actions. Action 0's K is read before that damage and stays.
  cases.push_back({"the same hot key twice", withMap([](Expect& m) {
                     m.Word(2).Word(0).NewClass("CHotKey", 1).Dword(1).Dword(0).Dword(1).Dword(0).Dword('K');
                     m.Word(1).Word(0x0002);
                   }),
                   'K'});
  cases.push_back({"an action twice", withMap([](Expect& m) {
                     m.Word(2).Word(0).NewClass("CHotKey", 1).Dword(1).Dword(0).Dword(1).Dword(0).Dword('K');
                     // Action 0 appears again. Its first key, K, is the one kept.
                     m.Word(0).Word(0x8001).Dword(1).Dword(0).Dword(1).Dword(0).Dword('L');
                   }),
                   'K'});
  cases.push_back({"action 8", withMap([](Expect& m) {
                     // Action 8 is outside 0 to 7, so no key is taken and action 0 keeps H.
                     m.Word(1).Word(8).NewClass("CHotKey", 1).Dword(1).Dword(0).Dword(1).Dword(0).Dword('K');
                   }),
                   'H'});
  cases.push_back({"a NULL hot key", withMap([](Expect& m) { m.Word(1).Word(3).Word(0); }), 'H'});
  // 0xFFFF marks a dword count, here 2^31 entries.
  cases.push_back({"a count of 2^31", withMap([](Expect& m) { m.Word(0xFFFF).Dword(0x80000000u); }), 'H'});
  cases.push_back({"a string of 2^31 units", [] {
                     Expect e;
                     // A hand-built head with pen colour 5, then bytes the case describes as a
                     // string of 2^31 units.
                     e.Dword(2).Dword(0).Dword(0).Dword(0).Dword(0).Dword(1).Dword(0).Dword(0);
                     e.Dword(5).Dword(3).Dword(40).Dword(1);
                     e.Raw("\xFF\xFE\xFF\xFF\xFF\xFF\x00\x00\x00\x80", 10);
                     return e.bytes();
                   }(),
                   'H'});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    apptest::WriteFileBytes(apptest::ProgramPath(kOptionFile), c.bytes);
    CZurererOption options;
    options.vLoad();
    ExpectNumberDefaults(options);
    // The options own exactly eight keys, whatever the file held.
    EXPECT_EQ(options.m_hotKeys.GetCount(), 8);
    for (WORD action = 0; action < 8; ++action) ASSERT_TRUE(options.GetHotKey(action)->IsKindOf(RUNTIME_CLASS(CHotKey)));
    EXPECT_EQ(options.GetHotKey(0)->m_nKey, c.firstKey);
  }
}

TEST_F(OptionsTest, FileThatCannotBeReplacedStaysAsItWasWithoutAMessage) {
  // The program folder's file is a folder: nothing can be renamed over it.
  std::filesystem::create_directory(apptest::ProgramPath(kOptionFile));
  CZurererOption options;
  options.vSave();
  EXPECT_TRUE(std::filesystem::is_directory(apptest::ProgramPath(kOptionFile)));
  std::filesystem::remove(apptest::ProgramPath(kOptionFile));
}

TEST(AppContext, RegistryDwordsOnlyAndAnyRunModeAboveZeroIsOne) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const DWORD five = 5;
  // The name RumMode is used as it stands. Its value of 5 loads as run mode 1.
  RegSetValueExW(key, u"RumMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4);
  const char16_t level[] = u"255";
  // TraceLevel is stored as a string, so only a dword is read and the mask keeps 0xFFFFFFFF.
  RegSetValueExW(key, u"TraceLevel", 0, REG_SZ, reinterpret_cast<const BYTE*>(level), sizeof(level));
  const DWORD zero = 0;
  RegSetValueExW(key, u"PopupMsgbox", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), 4);
  RegCloseKey(key);

  CAppContext* context = GetAppContext();
  ASSERT_TRUE(context->bLoadSettings());
  EXPECT_EQ(context->m_nRunMode, 1);
  EXPECT_EQ(context->m_dwTraceMask, 0xFFFFFFFFu);
  EXPECT_EQ(context->m_bPopupMsgbox, FALSE);
  EXPECT_EQ(context->m_bEnabled, TRUE);
  EXPECT_EQ(CString(context->GetLogName()), CString(u"Zurerer"));
  RegDeleteValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer");
}

TEST(HotKey, TextsEqualityAndValidKeys) {
  struct Case {
    BOOL ctrl, shift, alt;
    int key;
    const char16_t* text;
    bool valid;
  };
  const Case cases[] = {
      {TRUE, TRUE, FALSE, 0x48, u"Ctrl+Shift+H", true}, {FALSE, FALSE, TRUE, 0x74, u"Alt+F5", true},
      {FALSE, TRUE, FALSE, 0x20, u"Shift", false},      {FALSE, FALSE, FALSE, 0x35, u"5", true},
      {TRUE, FALSE, TRUE, 0x7B, u"Ctrl+Alt+F12", true}, {FALSE, FALSE, FALSE, 0x2F, u"", false},
      {FALSE, FALSE, FALSE, 0x5B, u"", false},          {FALSE, FALSE, FALSE, 0x6F, u"", false},
      {FALSE, FALSE, FALSE, 0x7C, u"", false},          {FALSE, TRUE, TRUE, 0x30, u"Shift+Alt+0", true},
  };
  for (const Case& c : cases) {
    CHotKey key;
    // Each case is set enabled. A key the test marks invalid may still show a text, as 0x20 with
    // Shift shows "Shift", or show none.
    key.vSet(c.ctrl, c.shift, c.alt, TRUE, c.key);
    EXPECT_EQ(key.GetText(), CString(c.text)) << c.key;
    EXPECT_EQ(key.bIsValidKey() != FALSE, c.valid) << c.key;
  }
  CHotKey on, off;
  // The two keys differ only in the enabled flag and still compare equal. Alt does count.
  off.vSet(on.m_bCtrl, on.m_bShift, on.m_bAlt, FALSE, on.m_nKey);
  EXPECT_TRUE(on == off);
  off.m_bAlt = TRUE;
  EXPECT_FALSE(on == off);
  CHotKey fresh;
  // A fresh key holds key code 122, shown with its modifiers as "Ctrl+Shift+F11".
  EXPECT_EQ(fresh.m_nKey, 122);
  EXPECT_EQ(fresh.GetText(), CString(u"Ctrl+Shift+F11"));
}

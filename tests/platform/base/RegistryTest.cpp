/*
 * Tests the registry emulation, which keeps keys and typed values in one text store file under the
 * test root and reads that file back. Keys are reached through handles counted under the
 * RegistryKey kind, and key and value names match without regard to case. The first test checks
 * the exact file format for each value type and the query rules for buffer sizes, access rights
 * and closed handles. The second checks deletion rules, and that damaged lines in a hand-written
 * store are skipped while good ones still load.
 */
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "tests/harness/TestEnvironment.h"

namespace {

std::string RegistryFile() { return zurerer::test::TestRoot() + "/config/zurerer/registry"; }

std::string ReadRegistryFile() {
  std::ifstream in(RegistryFile(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Registry, TypedValuesRoundTripThroughTheStoreFile) {
  HKEY key = nullptr;
  // The store starts empty, so opening fails and the output key is set to null.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", 0, KEY_READ, &key), (LSTATUS)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // Creating a nested path also creates its parent, as the SOFTWARE line in the file below shows.
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  DWORD level = 0xFFFFFFFF;
  EXPECT_EQ(RegSetValueExW(key, u"TraceLevel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), 4), ERROR_SUCCESS);
  const char16_t title[] = u"Lecture \"A\"\\\u4E2D";
  // sizeof title includes the terminating zero, so the stored size includes it too.
  EXPECT_EQ(RegSetValueExW(key, u"Title", 0, REG_SZ, reinterpret_cast<const BYTE*>(title), sizeof title), ERROR_SUCCESS);
  const BYTE blob[] = {0x01, 0x00, 0xFE};
  EXPECT_EQ(RegSetValueExW(key, u"Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
  // A null name sets the key's default value, written as @ in the file. The 10 bytes are four
  // characters plus the terminator.
  EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(u"dflt"), 10), ERROR_SUCCESS);
  RegCloseKey(key);

  EXPECT_EQ(ReadRegistryFile(),
            "Zurerer registry 1\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zurerer]\n"
            "\"TraceLevel\"=dword:ffffffff\n"
            "\"Title\"=sz:\"Lecture \\u0022A\\u0022\\u005C\xE4\xB8\xAD\"\n"
            "\"Blob\"=hex(3):01,00,fe\n"
            "@=sz:\"dflt\"\n");

  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\ZURERER", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, value = 0, size = sizeof value;
  // The value name matches without regard to case, and size is updated to the 4 bytes stored.
  EXPECT_EQ(RegQueryValueExW(key, u"tracelevel", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 0xFFFFFFFFu);
  EXPECT_EQ(size, 4u);

  // Reading the string value into a DWORD-sized buffer fails as it does on the platform.
  size = sizeof value;
  EXPECT_EQ(RegQueryValueExW(key, u"Title", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
            (LSTATUS)ERROR_MORE_DATA);
  EXPECT_EQ(type, REG_SZ);
  // Even when the call fails with ERROR_MORE_DATA, it still reports the type and the size needed.
  EXPECT_EQ(size, sizeof title);
  char16_t text[64];
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"Title", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), title);
  BYTE bytes[8];
  size = sizeof bytes;
  EXPECT_EQ(RegQueryValueExW(key, u"Blob", nullptr, &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size), std::vector<BYTE>(blob, blob + 3));
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, bytes, &size), (LSTATUS)ERROR_FILE_NOT_FOUND);
  // A key opened for reading is not written.
  EXPECT_EQ(RegSetValueExW(key, u"TraceLevel", 0, REG_DWORD, bytes, 4), (LSTATUS)ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  // A second close of the same handle is refused.
  EXPECT_EQ(RegCloseKey(key), (LSTATUS)ERROR_INVALID_HANDLE);

  LONG textSize = sizeof text;
  // RegQueryValueW reads the default value of a subkey path without the caller opening that key.
  EXPECT_EQ(RegQueryValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", text, &textSize), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"dflt");
  textSize = sizeof text;
  // A key that was never created gives ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u".htm", text, &textSize), (LSTATUS)ERROR_FILE_NOT_FOUND);
  // Every key handle opened in this test has been closed.
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::RegistryKey), 0u);
}

TEST(Registry, DeletesAndSurvivesADamagedStore) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Zurerer\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD one = 1;
  RegSetValueExW(key, u"A", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueExW(key, u"B", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  EXPECT_EQ(RegDeleteValueW(key, u"a"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"a"), (LSTATUS)ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // A key that still has a subkey cannot be deleted.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Zurerer"), (LSTATUS)ERROR_ACCESS_DENIED);  // has a sub key
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Zurerer\\Settings"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Zurerer\\Settings", 0, KEY_READ, &key),
            (LSTATUS)ERROR_FILE_NOT_FOUND);

  // Damaged lines are skipped; the good ones still read.
  std::ofstream(RegistryFile(), std::ios::binary) << "Zurerer registry 1\n[HKEY_CURRENT_USER\\X]\n\"V\"=dword:0000002a\n"
                                                     "\"Bad\"=dword:zz\n\"Cut\"=sz:\"open\n\"H\"=hex(3):1\n@=hex(4):01,02,03,0\n"
                                                     "\"Esc\"=sz:\"\\u00\"\n[broken\n";
  // Only V survives. A non-hex DWORD, an unclosed string, a lone hex digit, an incomplete final
  // byte and a cut escape each drop their own line, and the line with the unclosed bracket is
  // ignored.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"X", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 42u);
  // An empty name asks for the default value, which comes from one of the damaged lines.
  for (const char16_t* name : {u"Bad", u"Cut", u"H", u"", u"Esc"})
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size), (LSTATUS)ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

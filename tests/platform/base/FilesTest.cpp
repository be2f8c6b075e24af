/*
 * Tests the Win32-style file layer that runs over POSIX. It checks CreateFileW dispositions and
 * their last-error codes, attributes of hidden names, folders and special files, FindFirstFileW
 * ordering and escaped names, temp and module paths, the program-folder fallback to user data, and
 * SaveFileSafely. Each test works in its own folder under the test root. Several tests also check
 * that no file or find handles stay open.
 */
#include "platform/base/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/FindFile.h"
#include "platform/base/Handles.h"
#include "platform/base/HandleTable.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/SafeSave.h"
#include "platform/base/WideString.h"
#include "tests/harness/TestEnvironment.h"

using zurerer::FromUtf8;
using zurerer::ToUtf8;

namespace {

// The result of mkdir is not checked, so a folder left by an earlier test is reused as it is.
std::string FilesTestFolder(const char* name) {
  std::string folder = zurerer::test::TestRoot() + "/" + name;
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An unmatched pattern gives an empty list. Otherwise the loop must end with ERROR_NO_MORE_FILES,
// and the handle must close.
std::vector<std::u16string> FindAll(const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  return names;
}

}  // namespace

TEST(Files, CreateReadWriteSeekAndDispositions) {
  std::u16string path = FromUtf8(FilesTestFolder("rw") + "/data.bin");
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_TRUE(CloseHandle(h));
  // Once closed, the handle is gone from the table, so a second close fails.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  // OPEN_ALWAYS on an existing file succeeds but still sets ERROR_ALREADY_EXISTS.
  h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  // Seeking 3 back from the end of 10 bytes lands at 7.
  EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 7u);
  char buf[8] = {};
  EXPECT_TRUE(ReadFile(h, buf, 8, &n, nullptr));
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(buf, 3), "789");
  EXPECT_TRUE(ReadFile(h, buf, 8, &n, nullptr));  // at the end: success with 0 bytes
  EXPECT_EQ(n, 0u);
  // A seek before the start fails and leaves the position unchanged.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));  // opened for reading only
  CloseHandle(h);

  // CREATE_ALWAYS truncates an existing file to 0 bytes and also reports ERROR_ALREADY_EXISTS.
  h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetFileSize(h, nullptr), 0u);
  CloseHandle(h);
  // Every file handle opened above must have been closed.
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::File), 0u);
}

TEST(Files, MissingFilesFoldersAndNonRegularFilesAreRefused) {
  std::string folder = FilesTestFolder("missing");
  struct Case {
    std::string path;
    DWORD creation;
    DWORD error;
  } cases[] = {
      {folder + "/none.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {folder + "/nofolder/none.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {folder + "/nofolder/new.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {folder, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"/dev/null", OPEN_EXISTING, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileW(FromUtf8(c.path).c_str(), GENERIC_READ, 0, nullptr, c.creation, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  std::string fifo = folder + "/pipe";
  // A FIFO, like a folder or a device, is refused because it is not a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(CreateFileW(FromUtf8(fifo).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  EXPECT_EQ(GetFileAttributesW(FromUtf8(folder).c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(FromUtf8(folder + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(FromUtf8(folder + "/a/b").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  WriteBytes(folder + "/.hidden", "h");
  // A name starting with a dot reports hidden in addition to archive.
  EXPECT_EQ(GetFileAttributesW(FromUtf8(folder + "/.hidden").c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);

  std::u16string sub = FromUtf8(folder + "/Log");
  EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(FromUtf8(folder + "/x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A folder cannot be deleted as a file.
  EXPECT_FALSE(DeleteFileW(sub.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFileW(FromUtf8(folder + "/.hidden").c_str()));
  EXPECT_FALSE(DeleteFileW(FromUtf8(folder + "/.hidden").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Mode 0 checks existence, and mode 6 checks read and write access.
  EXPECT_EQ(_waccess(sub.c_str(), 0), 0);
  EXPECT_EQ(_waccess(sub.c_str(), 6), 0);
  EXPECT_EQ(_waccess(FromUtf8(folder + "/none").c_str(), 0), -1);
}

TEST(FindFile, ListsMatchesInCaseInsensitiveOrder) {
  std::string folder = FilesTestFolder("find");
  for (const char* name : {"b.lng", "Zeta.lng", "A.lng", "c.LNG", "a2.txt", "ab.lng.bak", "\xE4.lng"})
    WriteBytes(folder + "/" + name, "x");
  ::mkdir((folder + "/Sub.lng").c_str(), 0700);
  std::u16string base = FromUtf8(folder);
  struct Case {
    const char16_t* mask;
    std::vector<std::u16string> names;
  } cases[] = {
      {u"/*.lng", {u"A.lng", u"b.lng", u"c.LNG", u"Sub.lng", u"Zeta.lng", u"\xDCE4.lng"}},
      {u"/?.lng", {u"A.lng", u"b.lng", u"c.LNG", u"\xDCE4.lng"}},
      {u"/A*", {u"A.lng", u"a2.txt", u"ab.lng.bak"}},
      {u"/*.*", {u"A.lng", u"a2.txt", u"ab.lng.bak", u"b.lng", u"c.LNG", u"Sub.lng", u"Zeta.lng", u"\xDCE4.lng"}},
      {u"/*.bmp", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAll(base + c.mask), c.names) << ToUtf8(c.mask);

  // A null find-data pointer fails before any search.
  EXPECT_EQ(FindFirstFileW((base + u"/*.bmp").c_str(), nullptr), INVALID_HANDLE_VALUE);
  WIN32_FIND_DATAW data;
  EXPECT_EQ(FindFirstFileW((base + u"/*.bmp").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A missing folder in the pattern gives ERROR_PATH_NOT_FOUND instead of ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(FindFirstFileW((base + u"/none/*.bmp").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  HANDLE find = FindFirstFileW((base + u"/Sub*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(find);

  // A name that is not UTF-8 comes back as escaped units and opens again under that name.
  find = FindFirstFileW((base + u"/?.lng").c_str(), &data);
  while (std::u16string(data.cFileName) != u"\xDCE4.lng") ASSERT_TRUE(FindNextFileW(find, &data));
  FindClose(find);
  HANDLE h = CreateFileW((base + u"/" + data.cFileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::FindFile), 0u);
}

TEST(Files, TempNamesAndProgramFolders) {
  WCHAR temp[MAX_PATH];
  DWORD n = GetTempPathW(MAX_PATH, temp);
  std::u16string expected = FromUtf8(zurerer::test::TestRoot() + "/tmp/");
  EXPECT_EQ(std::u16string(temp), expected);
  EXPECT_EQ(n, expected.size());
  // A buffer too small returns the size needed, counting the NUL.
  EXPECT_EQ(GetTempPathW(3, temp), expected.size() + 1);

  WCHAR name[MAX_PATH];
  // A nonzero unique number only builds the name: the first three characters of the prefix, the
  // number in hex, and .TMP.
  EXPECT_EQ(GetTempFileNameW(temp, u"nvcheck", 1, name), 1u);
  EXPECT_EQ(std::u16string(name), expected + u"nvc1.TMP");
  EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);  // not created
  // Unique 0 makes the call pick a number and create the file.
  UINT unique = GetTempFileNameW(temp, u"zu", 0, name);
  EXPECT_NE(unique, 0u);
  EXPECT_EQ(GetFileAttributesW(name), FILE_ATTRIBUTE_ARCHIVE);  // created

  WCHAR module[MAX_PATH];
  n = GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::u16string program = FromUtf8(zurerer::test::ProgramFolder());
  EXPECT_EQ(std::u16string(module), program + u"/test_platform_base");
  // 19 is the length of "/test_platform_base".
  EXPECT_EQ(n, program.size() + 19);
  WCHAR small[5];
  // A short buffer is filled with 4 characters and a NUL, returns the buffer size, and sets
  // ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(small), program.substr(0, 4));
  WCHAR named[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(zurerer::ProgramModuleHandle(), named, MAX_PATH), n);
  EXPECT_EQ(std::u16string(named), std::u16string(module));
  // A handle that names no loaded module gives 0.
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x1234500), named, MAX_PATH), 0u);

  EXPECT_EQ(zurerer::ProgramFolder(), program);
  EXPECT_EQ(zurerer::ProgramFileToWrite(u"Log"), program + u"/Log");
  EXPECT_EQ(zurerer::ProgramFileToRead(u"AppOption.data"), program + u"/AppOption.data");
}

TEST(Files, ReadOnlyProgramFolderFallsBackToUserData) {
  // Root writes everywhere, so a root run uses a program folder that cannot be written at all.
  std::string program = FilesTestFolder("readonly-program");
  // The folder gets no write bit for others, and for root the path points to a folder that does
  // not exist.
  if (::geteuid() == 0) program += "/absent";
  else ::chmod(program.c_str(), 0500);
  // Saved here so the variable can be restored at the end.
  std::string previous = getenv("ZURERER_HOME");
  ::setenv("ZURERER_HOME", program.c_str(), 1);
  std::u16string user = FromUtf8(zurerer::test::TestRoot() + "/data/zurerer");
  EXPECT_EQ(zurerer::ProgramFileToRead(u"AppOption.data"), FromUtf8(program) + u"/AppOption.data");
  // Writes go to the user data folder instead, which is created with mode 0700.
  EXPECT_EQ(zurerer::ProgramFileToWrite(u"AppOption.data"), user + u"/AppOption.data");
  struct stat st;
  ASSERT_EQ(::stat(ToUtf8(user).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  WriteBytes(ToUtf8(user) + "/AppOption.data", "saved");
  // Once the file exists in user data, reads prefer it over the program folder.
  EXPECT_EQ(zurerer::ProgramFileToRead(u"AppOption.data"), user + u"/AppOption.data");
  ::setenv("ZURERER_HOME", previous.c_str(), 1);
  ::chmod(program.c_str(), 0700);
}

TEST(SafeSave, ReplacesThroughLinksKeepsModeAndLeavesOldFileOnFailure) {
  std::string folder = FilesTestFolder("save");
  std::string real = folder + "/real.ini";
  WriteBytes(real, "old");
  ::chmod(real.c_str(), 0640);
  ASSERT_EQ(::symlink("real.ini", (folder + "/link.ini").c_str()), 0);
  // Saving through a symlink rewrites the target file, keeps the link in place, and keeps the
  // target's mode.
  ASSERT_TRUE(zurerer::SaveFileSafely(FromUtf8(folder + "/link.ini"), "new", 3));
  EXPECT_EQ(ReadBytes(real), "new");
  struct stat st;
  ASSERT_EQ(::lstat((folder + "/link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Zero bytes still create the file.
  ASSERT_TRUE(zurerer::SaveFileSafely(FromUtf8(folder + "/fresh.ini"), "", 0));
  EXPECT_EQ(GetFileAttributesW(FromUtf8(folder + "/fresh.ini").c_str()), FILE_ATTRIBUTE_ARCHIVE);

  // A write that fails half-way (the file size limit stands in for a full disk).
  struct rlimit old;
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit tiny = old;
  // A limit of 2 bytes makes any write of 4 bytes fail part-way.
  tiny.rlim_cur = 2;
  ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  // The failed save maps to ERROR_DISK_FULL, and the old contents stay.
  EXPECT_FALSE(zurerer::SaveFileSafely(FromUtf8(real), "lost", 4));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(ReadBytes(real), "new");
  // Skipped for root, which can write into a read-only folder.
  if (::geteuid() != 0) {
    ::chmod(folder.c_str(), 0500);
    // Without write access to the folder, the save cannot put its temp file beside the target.
    EXPECT_FALSE(zurerer::SaveFileSafely(FromUtf8(real), "lost", 4));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(ReadBytes(real), "new");
  }
  EXPECT_FALSE(zurerer::SaveFileSafely(FromUtf8(folder), "x", 1));  // a folder is never replaced
  // The dot-pattern lists hidden names, which would include any temp file a save left behind.
  EXPECT_EQ(FindAll(FromUtf8(folder + "/.*")), std::vector<std::u16string>{});  // no temp file left
}

/*
 * Emulates the wide directory search calls over POSIX directories. FindFirstFileW splits the
 * pattern into folder and mask, reads the whole folder, keeps the names WildcardMatch accepts,
 * sorts them and stats each into a WIN32_FIND_DATAW. It stores that list in a FindState behind a
 * FindFile handle. FindNextFileW hands out the stored entries in order until FindClose drops the
 * state, so later changes to the folder are not seen.
 */
#include "platform/base/FindFile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Files.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"

namespace {

// One search's results, built complete by FindFirstFileW. next is the index of the entry
// FindNextFileW returns; it starts at 1 because entry 0 goes out with the first call.
struct FindState {
  std::vector<WIN32_FIND_DATAW> entries;
  std::size_t next = 0;
};

zurerer::HandleTable<FindState>& FindStates() {
  static zurerer::HandleTable<FindState> table(zurerer::HandleKind::FindFile);
  return table;
}

// The tick count is split into low and high DWORDs. Nanoseconds are truncated, so a tv_nsec of 250
// adds 2 ticks.
FILETIME FindFileTime(const struct timespec& t) {
  // 100-nanosecond intervals since 1601-01-01.
  unsigned long long ticks =
      (static_cast<unsigned long long>(t.tv_sec) + 11644473600ull) * 10000000ull + static_cast<unsigned long long>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Compares case-insensitively first, then by exact code units, so names that differ only in case
// get a fixed order: "a.txt" sorts before "B.txt", and "A" before "a".
int FindCompareNames(const std::u16string& a, const std::u16string& b) {
  int folded = _tcsicmp(a.c_str(), b.c_str());
  if (folded != 0) return folded;
  return a.compare(b);
}

}  // namespace

namespace zurerer {

// Trace of "*.c" against "ab.c": the '*' records starP 0 and starN 0. 'a' fails against '.', so
// the star swallows one more unit and matching resumes after it, and the same happens for 'b'.
// Then ".c" matches and the pattern is used up, giving true.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  // Iterative matching with one back-tracking point for the last '*'.
  std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || WideToLower(pattern[p]) == WideToLower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace zurerer

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string whole(pattern);
  std::size_t slash = whole.find_last_of(u"/\\");
  std::u16string folder = slash == std::u16string::npos ? u"." : whole.substr(0, slash == 0 ? 1 : slash);
  std::u16string mask = slash == std::u16string::npos ? whole : whole.substr(slash + 1);
  // Without this, "*.*" would require a dot and would skip names such as "Makefile".
  if (mask == u"*.*") mask = u"*";
  std::string nativeFolder = zurerer::ToUtf8(folder);
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : zurerer::ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::u16string> names;
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::u16string name = zurerer::FromUtf8(entry->d_name);
    // Names of MAX_PATH units or more are skipped, so a name plus its terminator always fits
    // cFileName.
    if (name.size() >= MAX_PATH || !zurerer::WildcardMatch(mask, name)) continue;
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  if (names.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return FindCompareNames(a, b) < 0; });
  auto state = std::make_unique<FindState>();
  for (const std::u16string& name : names) {
    WIN32_FIND_DATAW found{};
    struct stat st;
    std::string path = nativeFolder + "/" + zurerer::ToUtf8(name);
    // stat follows symbolic links. When it fails, the entry keeps a zero size and zero times.
    if (::stat(path.c_str(), &st) == 0) {
      found.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
      if (::access(path.c_str(), W_OK) != 0) found.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
      unsigned long long size = S_ISDIR(st.st_mode) ? 0 : static_cast<unsigned long long>(st.st_size);
      found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
      found.nFileSizeLow = static_cast<DWORD>(size);
      found.ftCreationTime = FindFileTime(st.st_ctim);
      found.ftLastAccessTime = FindFileTime(st.st_atim);
      found.ftLastWriteTime = FindFileTime(st.st_mtim);
    } else {
      found.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;  // a dangling link
    }
    if (name[0] == u'.') found.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    std::memcpy(found.cFileName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    state->entries.push_back(found);
  }
  *data = state->entries[0];
  state->next = 1;
  return FindStates().Add(std::move(state));
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  FindState* state = FindStates().Get(find);
  if (!state || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // An exhausted search keeps its state; only FindClose frees it.
  if (state->next >= state->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  if (!FindStates().Remove(find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

/*
 * Provides the registry calls on a text store file under $XDG_CONFIG_HOME/zurerer (or
 * ~/.config/zurerer). Every call builds its RegStore with RegLoad, works on that copy and, if it
 * changes anything, writes the whole store back with RegSave. Open handles live in a HandleTable
 * and hold only a path and an access mask, so a handle does not keep its key alive. The three root
 * handles resolve to fixed paths and always exist without being stored. Every call that loads
 * holds the process mutex; calls that save also hold the RegStoreLock file lock for the whole
 * load-change-save step.
 */
#include "platform/base/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/SafeSave.h"
#include "platform/base/WideString.h"
#include "platform/base/ByteOrder.h"

// The store file, one line per key or value:
//   Zurerer registry 1
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Zurerer]
//   "TraceLevel"=dword:ffffffff
//   "Title"=sz:"text"            (the terminating zero is implied)
//   @=hex(3):01,02               (@ is the default value; hex(type) holds any other bytes)
// Text is UTF-8; '"', '\' and units below 0x20 or in the surrogate range are written as \uXXXX.

namespace {

// Written as the store's first line. RegLoad ignores it as a line, and any line before the first
// key section is ignored anyway.
constexpr char kRegistryHeader[] = "Zurerer registry 1";
constexpr long kRegistryMaxBytes = 16 * 1024 * 1024;

// An empty name is the key's default value, written as "@".
struct RegValue {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

struct RegKeyData {
  // The spelling of the first section line seen for a key is kept; later spellings that fold to
  // the same path are merged into it.
  std::u16string path;  // as first written, e.g. HKEY_LOCAL_MACHINE\SOFTWARE\Zurerer
  std::vector<RegValue> values;
};

// Keys by their case-folded path.
using RegStore = std::map<std::u16string, RegKeyData>;

// What a handle remembers. The key is looked up again by this path on every use, so a key deleted
// later makes queries return ERROR_KEY_DELETED.
struct RegOpenKey {
  std::u16string path;
  REGSAM access = 0;
};

zurerer::HandleTable<RegOpenKey>& RegOpenKeys() {
  // Created on first use and shared by all handles of the process.
  static zurerer::HandleTable<RegOpenKey> table(zurerer::HandleKind::RegistryKey);
  return table;
}

// Serialises load-change-save within the process.
std::mutex& RegStoreMutex() {
  static std::mutex mutex;
  return mutex;
}

// Declared here because RegStoreLock needs it before its definition.
std::string RegConfigFolder();

// Serialises load-change-save between processes for as long as it lives.
class RegStoreLock {
 public:
  // If the folder cannot be found or the lock file cannot be opened, fd_ stays -1 and the
  // operation goes on without the file lock. flock blocks until any other holder lets go.
  RegStoreLock() {
    std::string folder = RegConfigFolder();
    if (folder.empty()) return;
    fd_ = ::open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~RegStoreLock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
  }
  RegStoreLock(const RegStoreLock&) = delete;
  RegStoreLock& operator=(const RegStoreLock&) = delete;

 private:
  int fd_ = -1;
};

// Lowercases with _tcslwr: "HKEY_LOCAL_MACHINE\Software" gives "hkey_local_machine\software", the
// form used as the map key.
std::u16string RegFold(std::u16string_view path) {
  std::u16string folded(path);
  _tcslwr(folded.data());
  return folded;
}

// Only an absolute $XDG_CONFIG_HOME is used. mkdir errors are ignored, so the folder returned may
// not exist, and the later open or save then fails.
std::string RegConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && *config == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    base = std::string(home) + "/.config";
    ::mkdir(base.c_str(), 0700);
  }
  std::string folder = base + "/zurerer";
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

std::string RegStorePath() {
  std::string folder = RegConfigFolder();
  return folder.empty() ? "" : folder + "/registry";
}

// Only these three handles are roots; any other handle gives nullptr and goes through the handle
// table.
const char16_t* RegRootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return u"HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return u"HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return u"HKEY_LOCAL_MACHINE";
  return nullptr;
}

// The path and access of an open or predefined key; false for anything else.
bool RegResolve(HKEY key, std::u16string* path, REGSAM* access) {
  // Roots resolve to their name and allow every access.
  if (const char16_t* root = RegRootName(key)) {
    *path = root;
    *access = KEY_ALL_ACCESS;
    return true;
  }
  RegOpenKey* open = RegOpenKeys().Get(key);
  if (!open) return false;
  *path = open->path;
  *access = open->access;
  return true;
}

// Joins a sub key to a path, dropping empty components; false for a component that is "." or "..".
std::u16string RegJoin(const std::u16string& base, LPCWSTR subKey) {
  std::u16string path = base;
  if (!subKey) return path;
  std::u16string_view rest(subKey);
  while (!rest.empty()) {
    std::size_t cut = rest.find(u'\\');
    std::u16string_view part = rest.substr(0, cut);
    if (!part.empty()) path.append(u"\\").append(part);
    if (cut == std::u16string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return path;
}

bool RegIsRootPath(const std::u16string& folded) {
  // Expects a folded path. The roots are never required to be in the store.
  return folded == u"hkey_classes_root" || folded == u"hkey_current_user" || folded == u"hkey_local_machine";
}

// --- the text form ---

std::string RegQuote(std::u16string_view text) {
  std::string out = "\"";
  for (char16_t c : text) {
    if (c < 0x20 || c == u'"' || c == u'\\' || (c >= 0xD800 && c <= 0xDFFF)) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(c));
      out += esc;
    } else {
      out += zurerer::ToUtf8(std::u16string_view(&c, 1));
    }
  }
  return out + "\"";
}

// Reads a quoted text at `pos`, leaving `pos` after the closing quote.
std::optional<std::u16string> RegUnquote(const std::string& line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::u16string out;
  std::string run;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      out += zurerer::FromUtf8(run);
      ++pos;
      return out;
    }
    if (c == '\\') {
      if (pos + 5 >= line.size() || line[pos + 1] != 'u') return std::nullopt;
      out += zurerer::FromUtf8(run);
      run.clear();
      char* end = nullptr;
      std::string hex = line.substr(pos + 2, 4);
      unsigned long unit = std::strtoul(hex.c_str(), &end, 16);
      if (hex.size() != 4 || *end) return std::nullopt;
      out.push_back(static_cast<char16_t>(unit));
      pos += 5;
      continue;
    }
    run.push_back(c);
  }
  return std::nullopt;
}

bool RegIsPlainText(const std::vector<BYTE>& bytes) {
  // True only for even-length bytes that end in one zero unit and hold no earlier zero unit:
  // 'h',0,'i',0,0,0 qualifies; 'h',0,0,0,0,0 does not and is written as hex.
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 2)
    if (bytes[i] == 0 && bytes[i + 1] == 0) return false;
  return bytes[bytes.size() - 2] == 0 && bytes[bytes.size() - 1] == 0;
}

std::string RegFormatValue(const RegValue& v) {
  std::string out = v.name.empty() ? "@" : RegQuote(v.name);
  char buf[32];
  // The dword form is used only for exactly four bytes; a REG_DWORD of any other length falls
  // through to hex. ff ff ff ff gives "=dword:ffffffff".
  if (v.type == REG_DWORD && v.bytes.size() == 4) {
    std::snprintf(buf, sizeof buf, "=dword:%08x", zurerer::ReadLe32(v.bytes.data()));
    return out + buf;
  }
  if (v.type == REG_SZ && RegIsPlainText(v.bytes)) {
    std::u16string text((v.bytes.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), v.bytes.data(), v.bytes.size() - 2);
    return out + "=sz:" + RegQuote(text);
  }
  // Type 3 with bytes 01 02 gives "=hex(3):01,02"; with no bytes the line ends at the colon.
  std::snprintf(buf, sizeof buf, "=hex(%u):", static_cast<unsigned>(v.type));
  out += buf;
  for (std::size_t i = 0; i < v.bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.bytes[i]);
    out += buf;
  }
  return out;
}

std::optional<RegValue> RegParseValue(const std::string& line) {
  RegValue v;
  std::size_t pos = 0;
  // A quoted name must not be empty, so the default value can only be spelled "@".
  if (line.compare(0, 1, "@") == 0) {
    pos = 1;
  } else {
    std::optional<std::u16string> name = RegUnquote(line, pos);
    if (!name || name->empty()) return std::nullopt;
    v.name = *name;
  }
  std::string rest = line.substr(pos);
  // 15 is "=dword:" plus exactly eight hex digits.
  if (rest.compare(0, 7, "=dword:") == 0 && rest.size() == 15) {
    char* end = nullptr;
    unsigned long d = std::strtoul(rest.c_str() + 7, &end, 16);
    if (*end) return std::nullopt;
    v.type = REG_DWORD;
    v.bytes.resize(4);
    zurerer::WriteLe32(v.bytes.data(), static_cast<DWORD>(d));
    return v;
  }
  if (rest.compare(0, 4, "=sz:") == 0) {
    std::size_t at = 4;
    std::optional<std::u16string> text = RegUnquote(rest, at);
    // The closing quote must end the line.
    if (!text || at != rest.size()) return std::nullopt;
    v.type = REG_SZ;
    v.bytes.resize((text->size() + 1) * 2);
    std::memcpy(v.bytes.data(), text->data(), text->size() * 2);
    return v;
  }
  unsigned type = 0;
  int used = 0;
  // %n records the offset after the colon. Each byte must be exactly two hex digits, separated by
  // commas.
  if (std::sscanf(rest.c_str(), "=hex(%u):%n", &type, &used) != 1 || used == 0) return std::nullopt;
  v.type = type;
  for (std::size_t i = static_cast<std::size_t>(used); i < rest.size();) {
    char* end = nullptr;
    unsigned long b = std::strtoul(rest.c_str() + i, &end, 16);
    std::size_t n = static_cast<std::size_t>(end - (rest.c_str() + i));
    if (n != 2 || b > 0xFF) return std::nullopt;
    v.bytes.push_back(static_cast<BYTE>(b));
    i += 2;
    if (i < rest.size() && rest[i++] != ',') return std::nullopt;
  }
  return v;
}

// Damaged lines are skipped: a broken store never stops the program.
RegStore RegLoad() {
  RegStore store;
  std::string path = RegStorePath();
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kRegistryMaxBytes)
    return store;
  FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) return store;
  RegKeyData* current = nullptr;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF || !line.empty();) {
    if (c != '\n' && c != EOF) {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "[]" is too short to name a key.
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      std::u16string keyPath = zurerer::FromUtf8(line.substr(1, line.size() - 2));
      RegKeyData& key = store[RegFold(keyPath)];
      if (key.path.empty()) key.path = keyPath;
      current = &key;
    } else if (current && line != kRegistryHeader) {
      if (std::optional<RegValue> v = RegParseValue(line)) {
        bool replaced = false;
        for (RegValue& old : current->values)
          if (RegFold(old.name) == RegFold(v->name)) old = *v, replaced = true;
        if (!replaced) current->values.push_back(std::move(*v));
      }
    }
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(f);
  return store;
}

// Writes keys in the map's order of folded paths, each followed by its values in stored order. A
// store path that cannot be found or a failed save gives ERROR_CANTWRITE.
LSTATUS RegSave(const RegStore& store) {
  std::string path = RegStorePath();
  if (path.empty()) return static_cast<LSTATUS>(ERROR_CANTWRITE);
  std::string text = std::string(kRegistryHeader) + "\n";
  for (const auto& [folded, key] : store) {
    text += "[" + zurerer::ToUtf8(key.path) + "]\n";
    for (const RegValue& v : key.values) text += RegFormatValue(v) + "\n";
  }
  if (!zurerer::SaveFileSafely(zurerer::FromUtf8(path), text.data(), text.size()))
    return static_cast<LSTATUS>(ERROR_CANTWRITE);
  return ERROR_SUCCESS;
}

bool RegKeyExists(const RegStore& store, const std::u16string& path) {
  std::u16string folded = RegFold(path);
  // Root paths exist even when the store is empty.
  return RegIsRootPath(folded) || store.count(folded) != 0;
}

LSTATUS RegOpenPath(const std::u16string& path, REGSAM access, PHKEY result) {
  // The handle table owns the new entry, and the result handle refers to it until RegCloseKey.
  auto open = std::make_unique<RegOpenKey>();
  open->path = path;
  open->access = access;
  *result = static_cast<HKEY>(RegOpenKeys().Add(std::move(open)));
  return ERROR_SUCCESS;
}

}  // namespace

// The requested access is recorded as given; the value setters check it later. options is not
// used. This call only reads the store, so it takes the mutex but not the file lock.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  if (!result) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::u16string base;
  REGSAM baseAccess;
  if (!RegResolve(key, &base, &baseAccess)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  std::u16string path = RegJoin(base, subKey);
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  if (!RegKeyExists(RegLoad(), path)) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  return RegOpenPath(path, access, result);
}

LSTATUS RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result) {
  return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  if (!result) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::u16string base;
  REGSAM baseAccess;
  if (!RegResolve(key, &base, &baseAccess)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  std::u16string path = RegJoin(base, subKey);
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  RegStoreLock fileLock;
  RegStore store = RegLoad();
  bool existed = RegKeyExists(store, path);
  if (!existed) {
    // Every key on the way down exists afterwards.
    for (std::size_t cut = path.find(u'\\'); ; cut = path.find(u'\\', cut + 1)) {
      std::u16string prefix = path.substr(0, cut);
      if (!RegIsRootPath(RegFold(prefix))) {
        RegKeyData& data = store[RegFold(prefix)];
        if (data.path.empty()) data.path = prefix;
      }
      if (cut == std::u16string::npos) break;
    }
    // The store is saved only when a key was added; opening an existing key writes nothing.
    if (LSTATUS saved = RegSave(store); saved != ERROR_SUCCESS) return saved;
  }
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return RegOpenPath(path, access, result);
}

LSTATUS RegCloseKey(HKEY key) {
  // Roots are not in the handle table, so closing one always succeeds.
  if (RegRootName(key)) return ERROR_SUCCESS;
  return RegOpenKeys().Remove(key) ? ERROR_SUCCESS : static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  std::u16string path;
  REGSAM access;
  if (!RegResolve(key, &path, &access)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  if (data && !dataSize) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  RegStore store = RegLoad();
  auto it = store.find(RegFold(path));
  // A root that is not stored simply has no values; any other path missing from the store was
  // deleted after its handle was opened.
  if (it == store.end()) return static_cast<LSTATUS>(RegIsRootPath(RegFold(path)) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED);
  std::u16string wanted = RegFold(name ? name : u"");
  for (const RegValue& v : it->second.values) {
    if (RegFold(v.name) != wanted) continue;
    if (type) *type = v.type;
    if (!dataSize) return ERROR_SUCCESS;
    // With a 6-byte value and room 4, *dataSize becomes 6 and ERROR_MORE_DATA is returned without
    // copying. A null data pointer only reports the size.
    DWORD room = *dataSize;
    *dataSize = static_cast<DWORD>(v.bytes.size());
    if (!data) return ERROR_SUCCESS;
    if (room < v.bytes.size()) return static_cast<LSTATUS>(ERROR_MORE_DATA);
    if (!v.bytes.empty()) std::memcpy(data, v.bytes.data(), v.bytes.size());
    return ERROR_SUCCESS;
  }
  return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
  std::u16string path;
  REGSAM access;
  if (!RegResolve(key, &path, &access)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  // The access comes from the opening call, or is KEY_ALL_ACCESS for a root.
  if (!(access & KEY_SET_VALUE)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  if (!data && dataSize) return static_cast<LSTATUS>(ERROR_NOACCESS);
  std::u16string folded = RegFold(path);
  // Values are never stored directly on a root.
  if (RegIsRootPath(folded)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  RegStoreLock fileLock;
  RegStore store = RegLoad();
  auto it = store.find(folded);
  if (it == store.end()) return static_cast<LSTATUS>(ERROR_KEY_DELETED);
  RegValue value;
  value.name = name ? name : u"";
  value.type = type;
  // The bytes are copied as given with no check against the type. A null data pointer with size 0
  // stores an empty value.
  value.bytes.assign(data, data + dataSize);
  bool replaced = false;
  for (RegValue& v : it->second.values)
    if (RegFold(v.name) == RegFold(value.name)) v = value, replaced = true;
  if (!replaced) it->second.values.push_back(std::move(value));
  return RegSave(store);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  std::u16string path;
  REGSAM access;
  if (!RegResolve(key, &path, &access)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  if (!(access & KEY_SET_VALUE)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  RegStoreLock fileLock;
  RegStore store = RegLoad();
  auto it = store.find(RegFold(path));
  if (it == store.end()) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  std::u16string wanted = RegFold(name ? name : u"");
  auto& values = it->second.values;
  for (auto v = values.begin(); v != values.end(); ++v) {
    if (RegFold(v->name) != wanted) continue;
    // At most one value matches, since load and set keep one value per folded name.
    values.erase(v);
    return RegSave(store);
  }
  return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  std::u16string base;
  REGSAM access;
  if (!RegResolve(key, &base, &access)) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  // Requiring a sub key means a root or an open key is never deleted through its own handle.
  if (!subKey || !*subKey) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  std::u16string folded = RegFold(RegJoin(base, subKey));
  std::lock_guard<std::mutex> lock(RegStoreMutex());
  RegStoreLock fileLock;
  RegStore store = RegLoad();
  auto it = store.find(folded);
  if (it == store.end()) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  auto next = std::next(it);
  // The key is refused when the entry that sorts right after it lies below it.
  if (next != store.end() && next->first.compare(0, folded.size() + 1, folded + u"\\") == 0)
    return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  store.erase(it);
  return RegSave(store);
}

LSTATUS RegQueryValueW(HKEY key, LPCWSTR subKey, LPWSTR data, PLONG dataSize) {
  HKEY sub = nullptr;
  LSTATUS status = RegOpenKeyExW(key, subKey, 0, KEY_QUERY_VALUE, &sub);
  if (status != ERROR_SUCCESS) return status;
  DWORD type = REG_NONE;
  // dataSize is a byte count here too; a size is passed on only when the caller gave one.
  DWORD size = dataSize ? static_cast<DWORD>(*dataSize) : 0;
  status = RegQueryValueExW(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), dataSize ? &size : nullptr);
  RegCloseKey(sub);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) {
    // A key without a default value reads as the empty text.
    if (dataSize) {
      if (data && *dataSize >= 2) data[0] = 0;
      else if (data) return static_cast<LSTATUS>(ERROR_MORE_DATA);
      *dataSize = 2;
    }
    return ERROR_SUCCESS;
  }
  if (dataSize) *dataSize = static_cast<LONG>(size);
  // The size is reported even when the default value turns out not to be text.
  if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) return static_cast<LSTATUS>(ERROR_INVALID_DATA);
  return status;
}

#include "platform/base/VersionInfo.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"

namespace {

constexpr WORD kVersionLanguage = 0x0804;
constexpr WORD kVersionCodePage = 1200;

struct VersionString {
  const char16_t* name;
  const char16_t* value;
};

// The program's version strings. ProductVersion keeps its ", " separators: callers split it there.
const VersionString kVersionStrings[] = {
    {u"CompanyName", u"Zurerer"},
    {u"FileDescription", u"Zurerer"},
    {u"FileVersion", u"1, 5, 25, 0"},
    {u"InternalName", u"Zurerer"},
    {u"ProductName", u"Zurerer"},
    {u"ProductVersion", u"1, 5, 25, 0"},
};

void VersionPad(std::vector<BYTE>& out) {
  while (out.size() % 4) out.push_back(0);
}

void VersionPutWord(std::vector<BYTE>& out, std::size_t at, std::size_t value) {
  out[at] = static_cast<BYTE>(value & 0xFF);
  out[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

// One node: wLength, wValueLength, wType, the key with its zero, padding, the value, padding, the
// children. `valueLength` is in the node's own unit (characters for text nodes).
std::vector<BYTE> VersionNode(std::u16string_view key, const void* value, std::size_t valueBytes,
                              std::size_t valueLength, WORD type, const std::vector<std::vector<BYTE>>& children) {
  std::vector<BYTE> out(6, 0);
  for (char16_t c : key) out.push_back(static_cast<BYTE>(c & 0xFF)), out.push_back(static_cast<BYTE>(c >> 8));
  out.push_back(0), out.push_back(0);
  VersionPad(out);
  const BYTE* v = static_cast<const BYTE*>(value);
  out.insert(out.end(), v, v + valueBytes);
  for (const std::vector<BYTE>& child : children) {
    VersionPad(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  VersionPutWord(out, 0, out.size());
  VersionPutWord(out, 2, valueLength);
  VersionPutWord(out, 4, type);
  return out;
}

const std::vector<BYTE>& VersionBlock() {
  static const std::vector<BYTE> block = [] {
    std::vector<std::vector<BYTE>> strings;
    for (const VersionString& s : kVersionStrings) {
      std::size_t chars = _tcslen(s.value) + 1;
      strings.push_back(VersionNode(s.name, s.value, chars * 2, chars, 1, {}));
    }
    char16_t table[9];
    const char16_t* hex = u"0123456789abcdef";
    DWORD id = (static_cast<DWORD>(kVersionLanguage) << 16) | kVersionCodePage;
    for (int i = 0; i < 8; ++i) table[i] = hex[(id >> (28 - 4 * i)) & 15];
    table[8] = 0;
    std::vector<BYTE> stringTable = VersionNode(table, nullptr, 0, 0, 1, strings);
    std::vector<BYTE> stringInfo = VersionNode(u"StringFileInfo", nullptr, 0, 0, 1, {stringTable});
    WORD translation[2] = {kVersionLanguage, kVersionCodePage};
    std::vector<BYTE> var = VersionNode(u"Translation", translation, 4, 4, 0, {});
    std::vector<BYTE> varInfo = VersionNode(u"VarFileInfo", nullptr, 0, 0, 1, {var});
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x00010000;
    fixed.dwFileVersionMS = fixed.dwProductVersionMS = (1u << 16) | 5u;
    fixed.dwFileVersionLS = fixed.dwProductVersionLS = (25u << 16) | 0u;
    fixed.dwFileFlagsMask = 0x3F;
    fixed.dwFileOS = 0x00040004;  // VOS_NT_WINDOWS32
    fixed.dwFileType = 1;         // VFT_APP
    return VersionNode(u"VS_VERSION_INFO", &fixed, sizeof fixed, sizeof fixed, 0, {stringInfo, varInfo});
  }();
  return block;
}

bool VersionIsProgramFile(LPCWSTR path) {
  WCHAR module[4096];
  DWORD n = GetModuleFileNameW(nullptr, module, 4096);
  if (n > 0 && n < 4096 && _tcscmp(module, path) == 0) return true;
  char* real = ::realpath(zurerer::ToUtf8(path).c_str(), nullptr);
  char* self = ::realpath("/proc/self/exe", nullptr);
  bool same = real && self && std::strcmp(real, self) == 0;
  std::free(real);
  std::free(self);
  return same;
}

WORD VersionWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// A node inside [begin, end): its extent, key, value and children, all checked against the bounds.
struct VersionView {
  const BYTE* begin;
  const BYTE* end;  // begin + wLength
  std::u16string key;
  const BYTE* value;
  WORD valueLength;
  WORD type;
  const BYTE* children;
};

bool VersionRead(const BYTE* at, const BYTE* limit, VersionView* node) {
  if (limit - at < 6) return false;
  WORD length = VersionWord(at);
  if (length < 6 || length > limit - at) return false;
  node->begin = at;
  node->end = at + length;
  node->valueLength = VersionWord(at + 2);
  node->type = VersionWord(at + 4);
  node->key.clear();
  const BYTE* p = at + 6;
  for (;; p += 2) {
    if (node->end - p < 2) return false;
    WORD c = VersionWord(p);
    if (c == 0) break;
    node->key.push_back(static_cast<char16_t>(c));
  }
  p += 2;
  p = at + ((p - at + 3) & ~3);
  std::size_t valueBytes = node->type == 1 ? node->valueLength * 2u : node->valueLength;
  if (p > node->end || static_cast<std::size_t>(node->end - p) < valueBytes) return false;
  node->value = p;
  const BYTE* after = p + valueBytes;
  node->children = at + ((after - at + 3) & ~3);
  if (node->children > node->end) node->children = node->end;
  return true;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle) {
  if (handle) *handle = 0;
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (VersionIsProgramFile(path)) return static_cast<DWORD>(VersionBlock().size());
  struct stat st;
  SetLastError(::stat(zurerer::ToUtf8(path).c_str(), &st) == 0 ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  return 0;
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data) {
  DWORD needed = GetFileVersionInfoSizeW(path, nullptr);
  if (needed == 0) return FALSE;
  if (!data || size < 6) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, VersionBlock().data(), size < needed ? size : needed);
  return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length) {
  if (!block || !subBlock || !buffer || !length) return FALSE;
  const BYTE* start = static_cast<const BYTE*>(block);
  VersionView node;
  if (!VersionRead(start, start + VersionWord(start), &node)) return FALSE;
  std::u16string_view rest(subBlock);
  while (!rest.empty()) {
    std::size_t cut = rest.find(u'\\');
    std::u16string_view part = rest.substr(0, cut);
    rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
    if (part.empty()) continue;
    bool found = false;
    VersionView child;
    for (const BYTE* p = node.children; p < node.end; p = child.begin + ((child.end - child.begin + 3) & ~3)) {
      if (!VersionRead(p, node.end, &child)) return FALSE;
      if (_tcsicmp(child.key.c_str(), std::u16string(part).c_str()) == 0) {
        found = true;
        break;
      }
    }
    if (!found) return FALSE;
    node = child;
  }
  *buffer = const_cast<BYTE*>(node.value);
  *length = node.valueLength;
  return TRUE;
}

// The clipboard: formats and the handles the system owns once given. What we put on it becomes the
// desktop's clipboard when it is closed (other programs paste it through the display); while
// another program owns the desktop's clipboard, its offer is what we find, fetched per format when
// asked for. Text travels as UTF-8, metafiles as their bytes, registered formats under their names
// (as a drag offers them), other formats under private types.
#include <algorithm>
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/resource/PngEncoder.h"
#include "platform/window/ClipboardExport.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

constexpr UINT kClipText = 13;      // CF_UNICODETEXT
constexpr UINT kClipMetafile = 14;  // CF_ENHMETAFILE
constexpr char kClipTextTarget[] = "UTF8_STRING";
constexpr char kClipTextMime[] = "text/plain;charset=utf-8";
constexpr char kClipMetafileTarget[] = "image/x-emf";
constexpr char kClipPrivatePrefix[] = "application/x-zurerer-";
// Other programs cannot read metafiles: a metafile is also offered drawn as a PNG picture.
constexpr char kClipPictureTarget[] = "image/png";

struct ClipEntry {
  UINT format = 0;
  HANDLE handle = nullptr;
  std::string target;  // another program's offer still to fetch
};

struct ClipboardState {
  bool open = false;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  bool changed = false;  // emptied while open: ours to offer once closed
  bool foreign = false;  // the entries are another program's offer
  unsigned generation = 0;  // of the desktop's clipboard when the offer was read
  std::vector<ClipEntry> data;  // in the order they were set
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

// What SetClipboardData was given is the clipboard's from then on, as is what it made from
// another program's bytes: emptying or replacing the data releases it.
void ClipFree(const ClipEntry& e) {
  if (!e.handle) return;
  switch (zurerer::HandleKindOf(e.handle)) {
    case zurerer::HandleKind::Global: GlobalFree(e.handle); break;
    case zurerer::HandleKind::Bitmap: DeleteObject(e.handle); break;
    case zurerer::HandleKind::EnhMetaFile: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(e.handle)); break;
    default: break;
  }
}

void ClipClear(ClipboardState& c) {
  for (const ClipEntry& e : c.data) ClipFree(e);
  c.data.clear();
}

// The type name other programs see for one of our formats; empty for one that does not travel.
std::string ClipTargetOf(UINT format) {
  if (format == kClipText) return kClipTextTarget;
  if (format == kClipMetafile) return kClipMetafileTarget;
  if (format >= 0xC000) return zurerer::ToUtf8(RegisteredName(format));
  return kClipPrivatePrefix + std::string("cf-") + std::to_string(format);
}

// Our format for a type another program offers; 0 for one we do not take.
UINT ClipFormatOf(const std::string& target) {
  if (target == kClipTextTarget || target == kClipTextMime) return kClipText;
  if (target == kClipMetafileTarget) return kClipMetafile;
  if (target.rfind(kClipPrivatePrefix, 0) == 0) {
    const std::string number = target.substr(sizeof(kClipPrivatePrefix) - 1);
    char* end = nullptr;
    unsigned long n = number.rfind("cf-", 0) == 0 ? std::strtoul(number.c_str() + 3, &end, 10) : 0;
    return (end && !*end && n > 0 && n < 0xC000) ? static_cast<UINT>(n) : 0;
  }
  // A format this program registered, under its name; other types are not ours to take.
  return RegisteredId(zurerer::FromUtf8(target));
}

HGLOBAL ClipGlobalOf(const void* bytes, std::size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!h) return nullptr;
  if (size) std::memcpy(GlobalLock(h), bytes, size);
  if (size) GlobalUnlock(h);
  return h;
}

// Another program's bytes as the handle our callers expect for the format.
HANDLE ClipImport(UINT format, const std::vector<BYTE>& bytes) {
  if (format == kClipText) {
    std::u16string text = zurerer::FromUtf8(std::string(bytes.begin(), bytes.end()));
    text.push_back(u'\0');
    return ClipGlobalOf(text.data(), text.size() * sizeof(char16_t));
  }
  if (format == kClipMetafile) return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  return ClipGlobalOf(bytes.data(), bytes.size());
}

// The metafile drawn one to one on white over its bounds, as PNG bytes.
bool ClipMetafilePng(HENHMETAFILE metafile, std::vector<BYTE>& png) {
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return false;
  const RECT bounds{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1, header.rclBounds.bottom + 1};
  const long long width = static_cast<long long>(bounds.right) - bounds.left;
  const long long height = static_cast<long long>(bounds.bottom) - bounds.top;
  // A picture of at most 16 million pixels (64 MiB while it is drawn): a larger one is not offered.
  if (width <= 0 || height <= 0 || width * height > (16LL << 20)) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (dc && bitmap && bits) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::memset(bits, 0xFF, static_cast<std::size_t>(width * height * 4));
    SetViewportOrgEx(dc, -bounds.left, -bounds.top, nullptr);
    PlayEnhMetaFile(dc, metafile, &bounds);
    GdiFlush();
    ok = zurerer::EncodePng(static_cast<int>(width), static_cast<int>(height), static_cast<const BYTE*>(bits), png);
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return ok;
}

// Loads another program's offer in place of what we held, when another program owns the
// desktop's clipboard now.
void ClipRefreshForeign(ClipboardState& c) {
  Backend* backend = Sys().backend;
  const unsigned generation = backend->ClipboardGeneration();
  if (!backend->ForeignClipboard()) {
    if (c.foreign) ClipClear(c);  // the other program gave it up: nothing is on it
    c.foreign = false;
    return;
  }
  if (c.foreign && c.generation == generation) return;  // the same offer: keep what was fetched
  ClipClear(c);
  c.foreign = true;
  c.generation = generation;
  c.owner = nullptr;
  for (const std::string& target : backend->ForeignClipboardTargets()) {
    UINT format = ClipFormatOf(target);
    if (!format || std::any_of(c.data.begin(), c.data.end(), [&](const ClipEntry& e) { return e.format == format; }))
      continue;
    c.data.push_back(ClipEntry{format, nullptr, target});
  }
}

}  // namespace

namespace zurerer::window {

std::vector<std::string> ClipboardExportTargets() {
  std::vector<std::string> targets;
  ClipboardState& c = Clip();
  if (c.foreign) return targets;
  for (const ClipEntry& e : c.data) {
    std::string target = ClipTargetOf(e.format);
    if (target.empty()) continue;
    targets.push_back(target);
    if (e.format == kClipText) targets.push_back(kClipTextMime);
    if (e.format == kClipMetafile && e.handle) targets.push_back(kClipPictureTarget);
  }
  return targets;
}

bool ClipboardExport(const std::string& target, std::vector<BYTE>& bytes) {
  ClipboardState& c = Clip();
  if (target == kClipPictureTarget) {
    if (c.foreign) return false;
    auto it = std::find_if(c.data.begin(), c.data.end(), [](const ClipEntry& e) { return e.format == kClipMetafile; });
    return it != c.data.end() && it->handle && ClipMetafilePng(static_cast<HENHMETAFILE>(it->handle), bytes);
  }
  UINT format = ClipFormatOf(target);
  if (c.foreign || !format) return false;
  auto it = std::find_if(c.data.begin(), c.data.end(), [&](const ClipEntry& e) { return e.format == format; });
  if (it == c.data.end() || !it->handle) return false;
  if (format == kClipMetafile) {
    auto metafile = static_cast<HENHMETAFILE>(it->handle);
    UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    bytes.resize(size);
    return size && GetEnhMetaFileBits(metafile, size, bytes.data()) == size;
  }
  if (zurerer::HandleKindOf(it->handle) != zurerer::HandleKind::Global) return false;
  const std::size_t size = GlobalSize(it->handle);
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(it->handle));
  if (!p) return false;
  if (format == kClipText) {
    // The text up to its terminating zero, as UTF-8.
    const auto* text = reinterpret_cast<const char16_t*>(p);
    std::size_t n = 0;
    while (n < size / 2 && text[n]) ++n;
    std::string utf8 = zurerer::ToUtf8(std::u16string(text, n));
    bytes.assign(utf8.begin(), utf8.end());
  } else {
    bytes.assign(p, p + size);
  }
  GlobalUnlock(it->handle);
  return true;
}

}  // namespace zurerer::window

BOOL OpenClipboard(HWND owner) {
  ClipboardState& c = Clip();
  if (c.open && c.openWindow != owner) return FALSE;
  if (!c.open) ClipRefreshForeign(c);
  c.open = true;
  c.openWindow = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return FALSE;
  c.open = false;
  c.openWindow = nullptr;
  if (c.changed) Sys().backend->ClaimClipboard();
  c.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return FALSE;
  ClipClear(c);
  c.foreign = false;
  c.changed = true;
  c.owner = c.openWindow;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& c = Clip();
  if (!c.open || !format || c.foreign) return nullptr;
  for (ClipEntry& e : c.data)
    if (e.format == format) {
      if (e.handle != data) ClipFree(e);
      e.handle = data;
      return data;
    }
  c.data.push_back(ClipEntry{format, data, {}});
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) return nullptr;
  for (ClipEntry& e : c.data)
    if (e.format == format) {
      if (!e.handle && !e.target.empty()) {
        std::vector<BYTE> bytes;
        if (Sys().backend->ReadForeignClipboard(e.target, bytes)) e.handle = ClipImport(format, bytes);
        e.target.clear();  // fetched once, whatever came
      }
      return e.handle;
    }
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) ClipRefreshForeign(c);
  for (const ClipEntry& e : c.data)
    if (e.format == format) return TRUE;
  return FALSE;
}

UINT EnumClipboardFormats(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) return 0;
  if (format == 0) return c.data.empty() ? 0 : c.data.front().format;
  for (std::size_t i = 0; i + 1 < c.data.size(); ++i)
    if (c.data[i].format == format) return c.data[i + 1].format;
  return 0;
}

int CountClipboardFormats() {
  ClipboardState& c = Clip();
  if (!c.open) ClipRefreshForeign(c);
  return static_cast<int>(c.data.size());
}

UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

HWND GetOpenClipboardWindow() { return Clip().open ? Clip().openWindow : nullptr; }

// The clipboard, kept in this process: formats and the handles the system owns once given.
#include <algorithm>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

struct ClipboardState {
  bool open = false;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::vector<std::pair<UINT, HANDLE>> data;  // in the order they were set
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

void ClipFree(HANDLE h) {
  if (!h) return;
  switch (zurerer::HandleKindOf(h)) {
    case zurerer::HandleKind::Global: GlobalFree(h); break;
    case zurerer::HandleKind::Bitmap: DeleteObject(h); break;
    // Metafile handles stay with the metafile code, which owns their release.
    default: break;
  }
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ClipboardState& c = Clip();
  if (c.open && c.openWindow != owner) return FALSE;
  c.open = true;
  c.openWindow = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return FALSE;
  c.open = false;
  c.openWindow = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return FALSE;
  for (auto& [format, h] : c.data) ClipFree(h);
  c.data.clear();
  c.owner = c.openWindow;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& c = Clip();
  if (!c.open || !format) return nullptr;
  for (auto& [f, h] : c.data)
    if (f == format) {
      if (h != data) ClipFree(h);
      h = data;
      return data;
    }
  c.data.emplace_back(format, data);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) return nullptr;
  for (auto& [f, h] : c.data)
    if (f == format) return h;
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  for (auto& [f, h] : Clip().data)
    if (f == format) return TRUE;
  return FALSE;
}

UINT EnumClipboardFormats(UINT format) {
  ClipboardState& c = Clip();
  if (!c.open) return 0;
  if (format == 0) return c.data.empty() ? 0 : c.data.front().first;
  for (std::size_t i = 0; i + 1 < c.data.size(); ++i)
    if (c.data[i].first == format) return c.data[i + 1].first;
  return 0;
}

int CountClipboardFormats() { return static_cast<int>(Clip().data.size()); }

UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

HWND GetOpenClipboardWindow() { return Clip().open ? Clip().openWindow : nullptr; }

// Files dropped on our windows: WM_DROPFILES with a drop block in the platform's layout
// (DROPFILES, then the wide names, each NUL-terminated, and one more NUL).
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

struct DropView {
  const DROPFILES* header = nullptr;
  const char16_t* names = nullptr;
  const char16_t* end = nullptr;
};

bool DropOpen(HDROP drop, DropView& view) {
  HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
  SIZE_T size = GlobalSize(block);
  if (size < sizeof(DROPFILES)) return false;
  auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
  if (!bytes) return false;
  GlobalUnlock(block);
  view.header = reinterpret_cast<const DROPFILES*>(bytes);
  if (!view.header->fWide || view.header->pFiles < sizeof(DROPFILES) || view.header->pFiles > size) return false;
  view.names = reinterpret_cast<const char16_t*>(bytes + view.header->pFiles);
  view.end = reinterpret_cast<const char16_t*>(bytes + view.header->pFiles + (size - view.header->pFiles) / 2 * 2);
  return true;
}

// The index-th name and its length; false past the last name.
bool DropName(const DropView& view, UINT index, const char16_t*& name, std::size_t& length) {
  const char16_t* p = view.names;
  for (UINT i = 0;; ++i) {
    if (p >= view.end || *p == 0) return false;
    const char16_t* start = p;
    while (p < view.end && *p) ++p;
    if (i == index) {
      name = start;
      length = static_cast<std::size_t>(p - start);
      return true;
    }
    ++p;
  }
}

}  // namespace

namespace zurerer::window {

void DeliverDrop(const RawEvent& e) {
  POINT screen{e.x, e.y};
  HWND h = WindowFromPoint(screen);
  while (h) {
    Window* w = GetWnd(h);
    if (!w) return;
    if (w->acceptFiles) break;
    h = w->parent;
  }
  if (!h || e.files.empty()) return;
  std::size_t chars = 1;
  for (const auto& f : e.files) chars += f.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(char16_t));
  if (!block) return;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  POINT client = screen;
  ScreenToClient(h, &client);
  DROPFILES header{sizeof(DROPFILES), client, FALSE, TRUE};
  std::memcpy(bytes, &header, sizeof(header));
  char16_t* out = reinterpret_cast<char16_t*>(bytes + sizeof(DROPFILES));
  for (const auto& f : e.files) {
    std::memcpy(out, f.data(), f.size() * sizeof(char16_t));
    out += f.size() + 1;
  }
  GlobalUnlock(block);
  PostMessageW(h, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

}  // namespace zurerer::window

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  w->acceptFiles = accept != FALSE;
  if (accept) w->exStyle |= WS_EX_ACCEPTFILES;
  else w->exStyle &= ~WS_EX_ACCEPTFILES;
  HWND top = TopLevelOf(hwnd);
  Sys().backend->AcceptDrops(top, accept != FALSE);
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size) {
  DropView view;
  if (!DropOpen(drop, view)) return 0;
  const char16_t* name = nullptr;
  std::size_t length = 0;
  if (index == 0xFFFFFFFF) {
    UINT count = 0;
    while (DropName(view, count, name, length)) ++count;
    return count;
  }
  if (!DropName(view, index, name, length)) return 0;
  if (!buffer) return static_cast<UINT>(length);
  if (size == 0) return 0;
  std::size_t n = std::min<std::size_t>(length, size - 1);
  std::memcpy(buffer, name, n * sizeof(char16_t));
  buffer[n] = 0;
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  DropView view;
  if (!DropOpen(drop, view) || !point) return FALSE;
  *point = view.header->pt;
  return view.header->fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { GlobalFree(reinterpret_cast<HGLOBAL>(drop)); }

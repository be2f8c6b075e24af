// Files dropped on our windows: WM_DROPFILES with a drop block in the platform's layout
// (DROPFILES, then the wide names, each NUL-terminated, and one more NUL).
#include <cstring>
#include <map>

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
  // Names are read as UTF-16 units, so they must start on a unit boundary inside the block.
  if (!view.header->fWide || view.header->pFiles < sizeof(DROPFILES) || view.header->pFiles > size ||
      view.header->pFiles % 2 != 0)
    return false;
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
namespace {

struct DragState {
  std::map<HWND, DropTarget*> targets;
  HWND current = nullptr;  // the registered window under the drag
  std::shared_ptr<const DropData> data;
  DWORD lastEffect = DROPEFFECT_NONE;
};

DragState& Drag() {
  static DragState state;
  return state;
}

// The window under a screen point that takes drops: a registered target, or with files offered,
// a window that accepts files. Children hand the question to their parents.
HWND DropWindowAt(POINT screen, bool& registered) {
  bool files = Drag().data && Drag().data->Has(CF_HDROP);
  for (HWND h = WindowFromPoint(screen); h;) {
    Window* w = GetWnd(h);
    if (!w) break;
    if (Drag().targets.count(h)) {
      registered = true;
      return h;
    }
    if (files && w->acceptFiles) {
      registered = false;
      return h;
    }
    h = w->parent;
  }
  return nullptr;
}

void DropLeaveCurrent() {
  DragState& d = Drag();
  HWND h = d.current;
  d.current = nullptr;
  auto it = d.targets.find(h);
  if (it != d.targets.end()) it->second->DragLeave(h);
}

// Whether a window or one inside it takes drops: a registered target or a window taking files.
bool DropTreeTakes(HWND h) {
  Window* w = GetWnd(h);
  if (!w) return false;
  if (Drag().targets.count(h) || w->acceptFiles) return true;
  for (HWND child : w->children)
    if (DropTreeTakes(child)) return true;
  return false;
}

// Tells the display whether drags may come to the window's top-level: as long as any window in it
// takes them.
void DropShowWish(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  Sys().backend->AcceptDrops(top, DropTreeTakes(top));
}

bool DropForget(HWND hwnd) {
  DragState& d = Drag();
  if (!d.targets.count(hwnd)) return false;
  if (d.current == hwnd) d.current = nullptr;
  d.targets.erase(hwnd);
  return true;
}

void DropPostFiles(HWND h, POINT screen, const DropData& data) {
  const std::vector<BYTE>* block = data.Get(CF_HDROP);
  if (!block || block->size() < sizeof(DROPFILES)) return;
  HGLOBAL copy = data.GlobalCopy(CF_HDROP);
  if (!copy) return;
  // The point is the drop window's client point.
  auto* header = static_cast<DROPFILES*>(GlobalLock(copy));
  POINT client = screen;
  ScreenToClient(h, &client);
  header->pt = client;
  header->fNC = FALSE;
  GlobalUnlock(copy);
  PostMessageW(h, WM_DROPFILES, reinterpret_cast<WPARAM>(copy), 0);
}

// What the window under the drag takes: the registered target's own answer, a copy for a window
// taking files (which gets them as WM_DROPFILES on the drop), nothing elsewhere.
DWORD DropRoute(const RawEvent& e, DWORD keys) {
  DragState& d = Drag();
  POINT screen{e.x, e.y};
  std::shared_ptr<const DropData> data = d.data;
  bool registered = false;
  HWND h = DropWindowAt(screen, registered);
  if (h != d.current || !registered) DropLeaveCurrent();
  if (!h) return DROPEFFECT_NONE;
  if (!registered) {
    if (e.kind == RawEventKind::Drop) DropPostFiles(h, screen, *data);
    return DROPEFFECT_COPY;
  }
  DWORD effect = DROPEFFECT_NONE;
  DropTarget* target = d.targets[h];
  if (h != d.current) {
    d.current = h;
    effect = target->DragEnter(h, *data, keys, screen, DROPEFFECT_COPY);
  } else if (e.kind == RawEventKind::DragMotion) {
    effect = target->DragOver(h, keys, screen, DROPEFFECT_COPY);
  }
  // The enter may have revoked the target.
  if (e.kind == RawEventKind::Drop && d.targets.count(h)) {
    effect = d.targets[h]->Drop(h, *data, keys, screen, DROPEFFECT_COPY);
    d.current = nullptr;
  }
  return effect;
}

}  // namespace

bool DropData::Has(UINT format) const { return Get(format) != nullptr; }

const std::vector<BYTE>* DropData::Get(UINT format) const {
  for (const auto& [f, bytes] : formats)
    if (f == format) return &bytes;
  return nullptr;
}

HGLOBAL DropData::GlobalCopy(UINT format) const {
  const std::vector<BYTE>* bytes = Get(format);
  if (!bytes) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
  if (!block) return nullptr;
  if (!bytes->empty()) std::memcpy(GlobalLock(block), bytes->data(), bytes->size());
  GlobalUnlock(block);
  return block;
}

DropData DropData::FromFiles(const std::vector<std::u16string>& files) {
  std::size_t chars = 1;
  for (const auto& f : files) chars += f.size() + 1;
  std::vector<BYTE> block(sizeof(DROPFILES) + chars * sizeof(char16_t), 0);
  DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, TRUE};
  std::memcpy(block.data(), &header, sizeof(header));
  std::size_t at = sizeof(DROPFILES);
  for (const auto& f : files) {
    std::memcpy(block.data() + at, f.data(), f.size() * sizeof(char16_t));
    at += (f.size() + 1) * sizeof(char16_t);
  }
  DropData data;
  data.formats.emplace_back(CF_HDROP, std::move(block));
  return data;
}

BOOL RegisterDropTarget(HWND hwnd, DropTarget* target) {
  if (!GetWnd(hwnd) || !target || Drag().targets.count(hwnd)) return FALSE;
  Drag().targets[hwnd] = target;
  DropShowWish(hwnd);
  return TRUE;
}

BOOL RevokeDropTarget(HWND hwnd) {
  if (!DropForget(hwnd)) return FALSE;
  DropShowWish(hwnd);
  return TRUE;
}

DWORD LastDropEffect() { return Drag().lastEffect; }

// The window goes away with its top-level or inside it; what its top-level takes stays as it was.
void ForgetDropTarget(HWND hwnd) { DropForget(hwnd); }

void ShowDropWish(HWND hwnd) { DropShowWish(hwnd); }

void DeliverDrag(const RawEvent& e, WPARAM mouseKeys) {
  DragState& d = Drag();
  if (e.kind == RawEventKind::DragLeave) {
    DropLeaveCurrent();
    d.data = nullptr;
    d.lastEffect = DROPEFFECT_NONE;
    return;
  }
  if (e.data) d.data = e.data;
  DWORD effect = d.data ? DropRoute(e, static_cast<DWORD>(mouseKeys)) : DROPEFFECT_NONE;
  // Data from another program is only ever copied.
  d.lastEffect = effect & DROPEFFECT_COPY;
  if (e.kind == RawEventKind::Drop) d.data = nullptr;
  Sys().backend->AnswerDrag(d.lastEffect);
}

}  // namespace zurerer::window

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  w->acceptFiles = accept != FALSE;
  if (accept) w->exStyle |= WS_EX_ACCEPTFILES;
  else w->exStyle &= ~WS_EX_ACCEPTFILES;
  DropShowWish(hwnd);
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

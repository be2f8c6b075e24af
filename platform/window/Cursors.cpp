// Cursors and icons: the system cursors, colour cursors made from a mask and a colour bitmap, the
// current cursor, its visibility count, position and confinement.
#include <map>
#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Cursors.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

struct CursorState {
  zurerer::HandleTable<CursorImage> table{zurerer::HandleKind::Icon};
  std::map<UINT_PTR, HCURSOR> system;
  HCURSOR current = nullptr;
  int showCount = 0;
  bool clipped = false;
  RECT clip{};
};

CursorState& Cursors() {
  static CursorState state;
  return state;
}

// Reads a bitmap as 32-bit top-down pixels 0x00RRGGBB.
bool CursorReadBitmap(HBITMAP bitmap, PixelImage& out) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = -bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  out.width = bm.bmWidth;
  out.height = bm.bmHeight;
  out.pixels.assign(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), out.pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  for (auto& p : out.pixels) p &= 0xFFFFFF;
  return lines == bm.bmHeight;
}

HBITMAP CursorMakeBitmap(const PixelImage& image) {
  return CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
}

void CursorShowCurrent() {
  CursorState& s = Cursors();
  CursorImage* c = s.table.Get(s.current);
  if (!c || s.showCount < 0) {
    Sys().backend->SetPointerImage(nullptr, POINT{0, 0});
    return;
  }
  Sys().backend->SetPointerImage(&c->picture, c->hotSpot);
}

}  // namespace

namespace zurerer::window {

const CursorImage* CursorImageOf(HCURSOR cursor) { return Cursors().table.Get(cursor); }

}  // namespace zurerer::window

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;  // cursors of our own come with the resources
  UINT_PTR id = reinterpret_cast<UINT_PTR>(name);
  if (id < 32512 || id > 32651) return nullptr;
  CursorState& s = Cursors();
  auto found = s.system.find(id);
  if (found != s.system.end()) return found->second;
  // A system cursor: a 32x32 picture whose look the display decides; we keep an arrow-sized
  // placeholder with its hot spot.
  auto image = std::make_unique<CursorImage>();
  image->shared = true;
  image->systemShape = static_cast<int>(id);
  image->picture.width = image->picture.height = 32;
  image->picture.pixels.assign(32 * 32, 0);
  bool centred = id != 32512 && id != 32649 && id != 32650 && id != 32651;
  image->hotSpot = centred ? POINT{15, 15} : POINT{0, 0};
  HCURSOR h = static_cast<HCURSOR>(s.table.Add(std::move(image)));
  s.system[id] = h;
  return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = Cursors();
  HCURSOR old = s.current;
  s.current = s.table.Get(cursor) ? cursor : nullptr;
  CursorShowCurrent();
  return old;
}

HCURSOR GetCursor() { return Cursors().current; }

int ShowCursor(BOOL show) {
  CursorState& s = Cursors();
  s.showCount += show ? 1 : -1;
  CursorShowCurrent();
  return s.showCount;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = Sys().backend->PointerPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  WindowSystem& sys = Sys();
  sys.backend->WarpPointer(POINT{x, y});
  POINT p = sys.backend->PointerPosition();
  RawEvent motion;
  motion.kind = RawEventKind::PointerMotion;
  motion.x = p.x;
  motion.y = p.y;
  sys.raw.push_back(motion);
  return TRUE;
}

BOOL ClipCursor(LPCRECT rect) {
  CursorState& s = Cursors();
  s.clipped = rect != nullptr;
  if (rect) s.clip = *rect;
  Sys().backend->ConfinePointer(rect);
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  CursorState& s = Cursors();
  SIZE screen = Sys().backend->ScreenSize();
  *rect = s.clipped ? s.clip : RECT{0, 0, screen.cx, screen.cy};
  return TRUE;
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  PixelImage mask;
  PixelImage color;
  if (!CursorReadBitmap(info->hbmMask, mask)) return nullptr;
  auto image = std::make_unique<CursorImage>();
  image->isIcon = info->fIcon != FALSE;
  image->hotSpot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  image->mask = mask;
  if (info->hbmColor) {
    if (!CursorReadBitmap(info->hbmColor, color)) return nullptr;
    image->color = color;
  } else {
    // A monochrome cursor keeps its AND mask on top and XOR mask below in one bitmap.
    image->mask.height = mask.height / 2;
    image->mask.pixels.resize(static_cast<std::size_t>(mask.width) * image->mask.height);
  }
  // The picture: black mask pixels show the colour; white ones are see-through.
  image->picture.width = image->mask.width;
  image->picture.height = image->mask.height;
  image->picture.pixels.assign(image->mask.pixels.size(), 0);
  image->opaque.assign(image->mask.pixels.size(), false);
  for (std::size_t i = 0; i < image->mask.pixels.size(); ++i) {
    bool see = image->mask.pixels[i] != 0;
    image->opaque[i] = !see;
    if (!see && i < color.pixels.size()) image->picture.pixels[i] = color.pixels[i];
  }
  return static_cast<HICON>(Cursors().table.Add(std::move(image)));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  CursorImage* c = Cursors().table.Get(icon);
  if (!c || !info) return FALSE;
  info->fIcon = c->isIcon;
  info->xHotspot = static_cast<DWORD>(c->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(c->hotSpot.y);
  const PixelImage& mask = c->mask.pixels.empty() ? c->picture : c->mask;
  PixelImage maskCopy = mask;
  if (c->mask.pixels.empty()) std::fill(maskCopy.pixels.begin(), maskCopy.pixels.end(), 0);
  info->hbmMask = CursorMakeBitmap(maskCopy);
  info->hbmColor = c->color.pixels.empty() ? nullptr : CursorMakeBitmap(c->color);
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
  CursorState& s = Cursors();
  CursorImage* c = s.table.Get(cursor);
  if (!c) return FALSE;
  if (c->shared) return TRUE;  // system cursors live as long as the program
  if (s.current == cursor) SetCursor(nullptr);
  s.table.Remove(cursor);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

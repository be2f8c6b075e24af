// Cursors and icons: the system cursors, icons and cursors of the program's resources and of .ico
// and .cur files, colour cursors made from a mask and a colour bitmap, the current cursor, its
// visibility count, position and confinement.
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/IconImages.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/Cursors.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

// One state for the whole program: every cursor and icon handle made here, the caches that make
// system and shared ones only once, the current cursor, the visibility count and the confinement
// rectangle. Every handle kept in system, systemIcons or shared is also in table and marked
// shared, so DestroyCursor leaves it alive.
struct CursorState {
  // HCURSOR and HICON values both come from this one table, so one lookup serves cursors and icons
  // alike.
  zurerer::HandleTable<CursorImage> table{zurerer::HandleKind::Icon};
  // The IDC_ number passed to LoadCursorW with no instance, mapped to the handle made for it;
  // later calls with that number return the same handle.
  std::map<UINT_PTR, HCURSOR> system;
  std::map<UINT_PTR, HICON> systemIcons;  // IDI_ number -> icon
  // Shared icons and cursors of the resources: (cursor, name, cx, cy) -> handle.
  std::map<std::tuple<bool, std::string, int, int>, HCURSOR> shared;
  // Null when no cursor is set or the set one was destroyed; SetCursor stores only handles the
  // table knows.
  HCURSOR current = nullptr;
  // ShowCursor adds or takes one; the pointer is hidden while this is below zero, so after two
  // hides and one show it is -1 and still hidden.
  int showCount = 0;
  // What GetClipCursor reports; clip holds meaning only while clipped is true.
  bool clipped = false;
  RECT clip{};
};

// Built on first call and kept for the rest of the program.
CursorState& Cursors() {
  static CursorState state;
  return state;
}

// Reads a bitmap as 32-bit top-down pixels 0x00RRGGBB.
bool CursorReadBitmap(HBITMAP bitmap, PixelImage& out) {
  // A null bitmap, a failed query or a side of zero or less gives false before anything is read.
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks GDI for rows top first, whatever the bitmap's own row order.
  info.bmiHeader.biHeight = -bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  out.width = bm.bmWidth;
  out.height = bm.bmHeight;
  // The pixels start at zero, so rows GetDIBits does not fill stay black.
  out.pixels.assign(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), out.pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  // Drops whatever GDI left in the top byte, so a pixel is only its colour and a mask pixel is
  // zero exactly where it is black.
  for (auto& p : out.pixels) p &= 0xFFFFFF;
  // True only when every row was copied; out keeps its sizes and pixels even on false.
  return lines == bm.bmHeight;
}

// One plane of 32 bits, filled from the pixels in their stored order, top row first.
HBITMAP CursorMakeBitmap(const PixelImage& image) {
  return CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
}

// Called after every change to the current cursor or the count. A null look hides the pointer,
// both when there is no cursor and when the count is below zero; a system cursor passes only its
// shape number and hot spot, any other its picture with alpha.
void CursorShowCurrent() {
  CursorState& s = Cursors();
  CursorImage* c = s.table.Get(s.current);
  if (!c || s.showCount < 0) {
    Sys().backend->SetPointerLook(nullptr);
    return;
  }
  PointerLook look;
  look.systemShape = c->systemShape;
  look.hotSpot = c->hotSpot;
  if (!c->systemShape) look.argb = CursorArgb(*c);
  Sys().backend->SetPointerLook(&look);
}

// The six-byte header shared by .ico and .cur files and by group directories.
constexpr std::size_t kCursorFileHeaderSize = 6;
// One 16-byte entry of a file's directory.
constexpr std::size_t kCursorFileEntrySize = 16;
// One 14-byte entry of a group directory: the file entry's fields with its four-byte offset
// replaced by a two-byte resource id.
constexpr std::size_t kCursorGroupEntrySize = 14;


// The icon or cursor of one decoded image, stretched to cx x cy (0 keeps the image's own side).
HICON CursorFromImage(std::span<const BYTE> image, bool cursor, int cx, int cy) {
  zurerer::IconImageBitmaps bitmaps;
  if (!zurerer::DecodeIconImage(image, cursor, bitmaps)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // A side of 0 keeps the decoded one: a 48x48 image asked for 32 x 0 becomes 32x48.
  int width = cx ? cx : bitmaps.width;
  int height = cy ? cy : bitmaps.height;
  POINT hot = bitmaps.hotspot;
  // Colour and mask are stretched alike so they stay aligned; each old bitmap is deleted once its
  // stretched copy exists.
  if (width != bitmaps.width || height != bitmaps.height) {
    for (HBITMAP* b : {&bitmaps.color, &bitmaps.mask}) {
      HBITMAP sized = zurerer::StretchBitmap(*b, width, height);
      DeleteObject(*b);
      *b = sized;
    }
    // The hot spot moves in proportion: (10, 20) in a 32x32 image stretched to 48x48 becomes (15,
    // 30), integer division dropping any fraction.
    hot.x = hot.x * width / bitmaps.width;
    hot.y = hot.y * height / bitmaps.height;
  }
  HICON made = nullptr;
  // If either bitmap is missing, no handle is made and the error is set below.
  if (bitmaps.color && bitmaps.mask) {
    ICONINFO info{};
    // A cursor passes fIcon as false so its hot spot is used.
    info.fIcon = !cursor;
    info.xHotspot = static_cast<DWORD>(hot.x);
    info.yHotspot = static_cast<DWORD>(hot.y);
    info.hbmMask = bitmaps.mask;
    info.hbmColor = bitmaps.color;
    // CreateIconIndirect reads both bitmaps into pixel copies of its own, which is why both are
    // deleted right after.
    made = CreateIconIndirect(&info);
  }
  if (bitmaps.color) DeleteObject(bitmaps.color);
  if (bitmaps.mask) DeleteObject(bitmaps.mask);
  if (!made) SetLastError(ERROR_INVALID_DATA);
  return made;
}

// The requested side: the given one, the system's with LR_DEFAULTSIZE, else 0 (the image's own).
int CursorWantedSide(int given, UINT flags, int systemMetric) {
  // An explicit side always wins over LR_DEFAULTSIZE.
  if (given) return given;
  return (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(systemMetric) : 0;
}

// Finds the group directory, lets LookupIconIdFromDirectoryEx pick one image by size and flags,
// then loads the RT_CURSOR or RT_ICON resource with that id and decodes it.
HICON CursorFromResource(HINSTANCE instance, LPCWSTR name, bool cursor, int cx, int cy, UINT flags) {
  HRSRC group = FindResourceW(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!group) return nullptr;
  auto directory = static_cast<BYTE*>(LockResource(LoadResource(instance, group)));
  DWORD size = SizeofResource(instance, group);
  // The header and all of its entries must fit before the lookup reads them; the entry count is
  // the little-endian word at offset 4, so a count of 3 needs 6 + 3 * 14 = 48 bytes.
  if (size < kCursorFileHeaderSize ||
      size < kCursorFileHeaderSize + zurerer::ReadLe16(directory + 4) * kCursorGroupEntrySize) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The second argument is TRUE for an icon, FALSE for a cursor.
  int id = LookupIconIdFromDirectoryEx(directory, !cursor, cx, cy, flags);
  // An id of 0 means no image matched, reported as resource data not found.
  HRSRC found = id ? FindResourceW(instance, MAKEINTRESOURCEW(id), cursor ? RT_CURSOR : RT_ICON) : nullptr;
  if (!found) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  auto bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  return CursorFromImage(std::span<const BYTE>(bytes, SizeofResource(instance, found)), cursor, cx, cy);
}

// An .ico or .cur file: its directory is turned into a group directory (image i has id i + 1) so
// the image is chosen by the same rule as for resources.
HICON CursorFromFile(LPCWSTR path, bool cursor, int cx, int cy, UINT flags) {
  std::vector<BYTE> file;
  if (!zurerer::ReadImageFile(path, file)) return nullptr;
  WORD type = cursor ? 2 : 1;
  // A file starts with a zero word, then its type: 1 for an icon, 2 for a cursor; a file of the
  // other kind is rejected.
  if (file.size() < kCursorFileHeaderSize || zurerer::ReadLe16(file.data()) != 0 || zurerer::ReadLe16(file.data() + 2) != type) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  WORD count = zurerer::ReadLe16(file.data() + 4);
  // A file with no images, or whose directory runs past its end, is rejected: two images need 6 +
  // 2 * 16 = 38 bytes.
  if (count == 0 || file.size() < kCursorFileHeaderSize + count * kCursorFileEntrySize) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::vector<BYTE> group;
  // The group header is built with the same three words as the file's.
  zurerer::AppendLe16(group, 0);
  zurerer::AppendLe16(group, type);
  zurerer::AppendLe16(group, count);
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = file.data() + kCursorFileHeaderSize + i * kCursorFileEntrySize;
    DWORD size = zurerer::ReadLe32(e + 8);
    DWORD offset = zurerer::ReadLe32(e + 12);
    // The size is compared with the bytes left after the offset rather than adding the two, so a
    // huge size cannot wrap around and pass.
    if (offset > file.size() || size > file.size() - offset) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    // The colour depth the image itself states (a PNG image counts as 32 bits).
    WORD bits = size >= 16 && zurerer::ReadLe32(file.data() + offset) == 40 ? zurerer::ReadLe16(file.data() + offset + 14) : 32;
    // A width or height byte of 0 in the directory stands for 256.
    WORD width = e[0] ? e[0] : 256;
    WORD height = e[1] ? e[1] : 256;
    // A cursor's group entry holds width and height as words, the height doubled for the mask and
    // colour halves (32x32 gives 32 and 64); an icon's keeps the file's width, height and colour
    // count bytes and a zero byte.
    if (cursor) {
      zurerer::AppendLe16(group, width);
      zurerer::AppendLe16(group, static_cast<WORD>(height * 2));
    } else {
      group.insert(group.end(), {e[0], e[1], e[2], 0});
    }
    // One plane, then the bit count read from the image.
    zurerer::AppendLe16(group, 1);
    zurerer::AppendLe16(group, bits);
    // The four-byte image size is copied from bytes 8 to 11 of the file entry.
    for (int k = 0; k < 4; ++k) group.push_back(e[8 + k]);
    // Id i + 1 lets the id the lookup returns lead back to file entry id - 1.
    zurerer::AppendLe16(group, static_cast<WORD>(i + 1));
  }
  int id = LookupIconIdFromDirectoryEx(group.data(), !cursor, cx, cy, flags);
  // An id outside 1..count cannot name an entry of this file.
  if (id < 1 || id > count) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The chosen entry's offset and size were already checked in the loop above.
  const BYTE* e = file.data() + kCursorFileHeaderSize + (id - 1) * kCursorFileEntrySize;
  std::span<const BYTE> image(file.data() + zurerer::ReadLe32(e + 12), zurerer::ReadLe32(e + 8));
  if (!cursor) return CursorFromImage(image, false, cx, cy);
  // A cursor file keeps the hot spot in its directory; the decoder takes it before the image.
  std::vector<BYTE> withHotSpot;
  // A cursor file entry keeps the hot spot's x and y at bytes 4 and 6.
  zurerer::AppendLe16(withHotSpot, zurerer::ReadLe16(e + 4));
  zurerer::AppendLe16(withHotSpot, zurerer::ReadLe16(e + 6));
  withHotSpot.insert(withHotSpot.end(), image.begin(), image.end());
  return CursorFromImage(withHotSpot, true, cx, cy);
}

// Numeric ids become "#" and the decimal number; names are upper-cased byte by byte with
// std::toupper, so "Arrow" and "ARROW" share one cache entry.
std::string CursorNameKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
  std::string key = zurerer::ToUtf8(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Icons and cursors of the resources, shared ones made once and never destroyed.
HICON CursorLoad(HINSTANCE instance, LPCWSTR name, bool cursor, int cx, int cy, UINT flags) {
  // A null name is rejected before any lookup.
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Sides are resolved before building the cache key, so a 0 side with LR_DEFAULTSIZE and the
  // system size given outright share one entry.
  cx = CursorWantedSide(cx, flags, cursor ? SM_CXCURSOR : SM_CXICON);
  cy = CursorWantedSide(cy, flags, cursor ? SM_CYCURSOR : SM_CYICON);
  // Files and resources without LR_SHARED skip the cache: each call makes a new handle that the
  // caller destroys.
  if (flags & LR_LOADFROMFILE) return CursorFromFile(name, cursor, cx, cy, flags);
  if (!(flags & LR_SHARED)) return CursorFromResource(instance, name, cursor, cx, cy, flags);
  CursorState& s = Cursors();
  // The key is the cursor flag, the name and both sides, so an icon and a cursor of the same name
  // stay apart.
  auto key = std::make_tuple(cursor, CursorNameKey(name), cx, cy);
  auto found = s.shared.find(key);
  if (found != s.shared.end()) return found->second;
  HICON made = CursorFromResource(instance, name, cursor, cx, cy, flags);
  if (!made) return nullptr;
  // Marked shared so DestroyCursor and DestroyIcon report success and leave it in place.
  s.table.Get(made)->shared = true;
  s.shared[key] = made;
  return made;
}

}  // namespace

namespace zurerer::window {

// Null for a handle the table does not hold.
const CursorImage* CursorImageOf(HCURSOR cursor) { return Cursors().table.Get(cursor); }

}  // namespace zurerer::window

// With an instance, loads a shared, default-sized cursor from the resources; with none, only
// numeric ids from 32512 to 32651 are taken and anything else gives null.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance) return CursorLoad(instance, name, true, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
  if (!IS_INTRESOURCE(name)) return nullptr;
  UINT_PTR id = reinterpret_cast<UINT_PTR>(name);
  if (id < 32512 || id > 32651) return nullptr;
  CursorState& s = Cursors();
  auto found = s.system.find(id);
  // Repeated calls for one id return the same handle.
  if (found != s.system.end()) return found->second;
  // A system cursor: a 32x32 picture whose look the display decides; we keep an arrow-sized
  // placeholder with its hot spot.
  auto image = std::make_unique<CursorImage>();
  // Shared, so DestroyCursor never removes it; its picture is all black with no opaque pixels, and
  // CursorShowCurrent sends only the shape number for it.
  image->shared = true;
  image->systemShape = static_cast<int>(id);
  image->picture.width = image->picture.height = 32;
  image->picture.pixels.assign(32 * 32, 0);
  // The four ids listed keep the hot spot at the top-left corner; every other one gets (15, 15),
  // the middle of the 32x32 picture.
  bool centred = id != 32512 && id != 32649 && id != 32650 && id != 32651;
  image->hotSpot = centred ? POINT{15, 15} : POINT{0, 0};
  HCURSOR h = static_cast<HCURSOR>(s.table.Add(std::move(image)));
  s.system[id] = h;
  return h;
}

// With an instance, loads a shared default-sized icon from the resources; with none, only the
// predefined numbers are found and anything else sets ERROR_RESOURCE_NAME_NOT_FOUND.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (instance) return CursorLoad(instance, name, false, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
  CursorState& s = Cursors();
  // The predefined icons are made together on first use and live as long as the program.
  if (s.systemIcons.empty())
    for (UINT_PTR id = 32512; id <= 32516; ++id) {
      PixelImage color;
      PixelImage mask;
      if (!SystemIconPicture(id, color, mask)) continue;
      // fIcon TRUE with hot spot (16, 16), then mask and colour bitmaps; CreateIconIndirect keeps
      // pixel copies, so both bitmaps are deleted straight after.
      ICONINFO info{TRUE, 16, 16, CursorMakeBitmap(mask), CursorMakeBitmap(color)};
      HICON icon = CreateIconIndirect(&info);
      DeleteObject(info.hbmMask);
      DeleteObject(info.hbmColor);
      if (!icon) continue;
      s.table.Get(icon)->shared = true;
      s.systemIcons[id] = icon;
    }
  // A string name never matches a predefined icon.
  auto found = IS_INTRESOURCE(name) ? s.systemIcons.find(reinterpret_cast<UINT_PTR>(name)) : s.systemIcons.end();
  if (found == s.systemIcons.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return found->second;
}

// Draws the whole icon at the system's default icon or cursor size.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// Negative sides and a null name are rejected first; bitmaps go to the bitmap loader, icons and
// cursors both to CursorLoad with the flags unchanged.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name || cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (type) {
    case IMAGE_BITMAP:
      return zurerer::LoadBitmapImage(instance, name, cx, cy, flags);
    case IMAGE_ICON:
    case IMAGE_CURSOR:
      return CursorLoad(instance, name, type == IMAGE_CURSOR, cx, cy, flags);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

// A handle the table does not know is stored as null, which hides the pointer; the previous handle
// is returned either way.
HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = Cursors();
  HCURSOR old = s.current;
  s.current = s.table.Get(cursor) ? cursor : nullptr;
  CursorShowCurrent();
  return old;
}

HCURSOR GetCursor() { return Cursors().current; }

// Returns the count after the change, as ShowCursor callers test it.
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

// The position is read back from the back end after the warp rather than taken from x and y, and a
// motion event carrying it is queued so windows see the move as pointer motion.
BOOL SetCursorPos(int x, int y) {
  WindowSystem& sys = Sys();
  sys.backend->WarpPointer(POINT{x, y});
  POINT p = sys.backend->PointerPosition();
  RawEvent motion;
  motion.kind = RawEventKind::PointerMotion;
  motion.x = p.x;
  motion.y = p.y;
  sys.queue.PushRaw(motion);
  return TRUE;
}

// A null rectangle lifts the confinement; clip keeps its old value but is no longer reported.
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

// The mask is required and the colour optional; a failed read of either gives null with nothing
// added to the table.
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
    // A monochrome cursor keeps its AND mask on top and XOR mask below in one bitmap; where the
    // AND mask is black, the XOR bit is the colour (white or black).
    image->mask.height = mask.height / 2;
    const std::size_t top = static_cast<std::size_t>(mask.width) * image->mask.height;
    color.width = mask.width;
    color.height = image->mask.height;
    color.pixels.assign(mask.pixels.begin() + static_cast<std::ptrdiff_t>(top),
                        mask.pixels.begin() + static_cast<std::ptrdiff_t>(2 * top));
    image->mask.pixels.resize(top);
  }
  // The picture: black mask pixels show the colour; white ones are see-through.
  image->picture.width = image->mask.width;
  image->picture.height = image->mask.height;
  image->picture.pixels.assign(image->mask.pixels.size(), 0);
  image->opaque.assign(image->mask.pixels.size(), false);
  // Any non-black mask pixel is see-through; a black one is opaque and takes the colour pixel at
  // the same index, staying black if the colour image is smaller.
  for (std::size_t i = 0; i < image->mask.pixels.size(); ++i) {
    bool see = image->mask.pixels[i] != 0;
    image->opaque[i] = !see;
    if (!see && i < color.pixels.size()) image->picture.pixels[i] = color.pixels[i];
  }
  return static_cast<HICON>(Cursors().table.Add(std::move(image)));
}

// Opaque pixels get alpha 0xFF over their colour; any pixel past the end of opaque counts as
// see-through and becomes 0.
PixelImage zurerer::window::CursorArgb(const CursorImage& image) {
  PixelImage out = image.picture;
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const bool opaque = i < image.opaque.size() && image.opaque[i];
    out.pixels[i] = opaque ? (0xFF000000u | (out.pixels[i] & 0xFFFFFFu)) : 0u;
  }
  return out;
}

// Makes new bitmaps on each call, which the caller then owns. A cursor with no mask of its own
// gets an all-black mask, so its whole picture counts as shown; hbmColor is null when no colour
// image was kept.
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

// Shared handles report success and stay. Destroying the current cursor first clears it, so the
// back end is not left showing a removed image.
BOOL DestroyCursor(HCURSOR cursor) {
  CursorState& s = Cursors();
  CursorImage* c = s.table.Get(cursor);
  if (!c) return FALSE;
  if (c->shared) return TRUE;  // system cursors live as long as the program
  if (s.current == cursor) SetCursor(nullptr);
  s.table.Remove(cursor);
  return TRUE;
}

// Icons and cursors live in the same table, so one removal serves both.
BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

// Flags must hold DI_MASK or DI_IMAGE (DI_NORMAL is both). A side of 0 becomes the system icon or
// cursor size with DI_DEFAULTSIZE, else the picture's own side.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags) {
  const CursorImage* c = Cursors().table.Get(icon);
  if (!c || !dc || !(flags & DI_NORMAL) || c->picture.width <= 0 || c->picture.height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!cx) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(c->isIcon ? SM_CXICON : SM_CXCURSOR) : c->picture.width;
  if (!cy) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(c->isIcon ? SM_CYICON : SM_CYCURSOR) : c->picture.height;
  // The brush fills the whole target before either pass draws.
  if (flickerFreeBrush) {
    const RECT target{x, y, x + cx, y + cy};
    FillRect(dc, &target, flickerFreeBrush);
  }
  // A system cursor has no mask of its own: its picture shows whole.
  PixelImage mask = c->mask;
  if (mask.pixels.empty()) mask = PixelImage{c->picture.width, c->picture.height,
                                             std::vector<std::uint32_t>(c->picture.pixels.size(), 0)};
  const PixelImage& color = c->color.pixels.empty() ? c->picture : c->color;
  HDC source = CreateCompatibleDC(dc);
  BOOL ok = source != nullptr;
  // Each pass makes a bitmap of the image, stretches all of it onto cx x cy and deletes it; ok
  // stays false once any step fails.
  auto pass = [&](const PixelImage& image, DWORD rop) {
    HBITMAP bitmap = CursorMakeBitmap(image);
    HGDIOBJ old = SelectObject(source, bitmap);
    ok = ok && bitmap && StretchBlt(dc, x, y, cx, cy, source, 0, 0, image.width, image.height, rop);
    SelectObject(source, old);
    DeleteObject(bitmap);
  };
  // The AND pass keeps the target where the mask is white and blacks it where black; XOR then puts
  // the colour on the blacked pixels, and since the picture is black where see-through, those
  // target pixels stay as they were. With DI_IMAGE alone the colour is simply copied over.
  if (ok && (flags & DI_MASK)) pass(mask, SRCAND);
  if (ok && (flags & DI_IMAGE)) pass(color, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  if (source) DeleteDC(source);
  return ok;
}

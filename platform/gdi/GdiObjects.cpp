/*
 * Keeps one process-wide handle table per GDI object kind, each built on first use, and turns
 * handles back into their data. The lookups return a shared pointer, so a caller holding it keeps
 * the data after the handle is removed, while RegionOf returns a raw pointer into the table's
 * entry. It also builds device bitmaps within fixed size limits, the default and halftone palettes
 * and a nearest-colour search. The stock objects are created together on the first call to
 * StockObject or StockBitmap, and are flagged so that deletion leaves them in their tables.
 */
#include "platform/gdi/GdiObjects.h"

#include <cstring>

namespace zurerer::gdi {

HandleTable<GdiObject<PenData>>& PenTable() {
  // A function-local static, so the table is built on the first call and the same one is returned
  // on every later call.
  static HandleTable<GdiObject<PenData>> table(HandleKind::Pen);
  return table;
}
HandleTable<GdiObject<BrushData>>& BrushTable() {
  static HandleTable<GdiObject<BrushData>> table(HandleKind::Brush);
  return table;
}
HandleTable<GdiObject<BitmapData>>& BitmapTable() {
  static HandleTable<GdiObject<BitmapData>> table(HandleKind::Bitmap);
  return table;
}
HandleTable<GdiObject<PaletteData>>& PaletteTable() {
  static HandleTable<GdiObject<PaletteData>> table(HandleKind::Palette);
  return table;
}
HandleTable<GdiObject<FontData>>& FontTable() {
  static HandleTable<GdiObject<FontData>> table(HandleKind::Font);
  return table;
}
HandleTable<GdiObject<RegionData>>& RegionTable() {
  static HandleTable<GdiObject<RegionData>> table(HandleKind::Region);
  return table;
}

namespace {
template <class T>
std::shared_ptr<T> ObjectData(HandleTable<GdiObject<T>>& table, const void* h) {
  // A null result from Get becomes an empty shared pointer; otherwise the caller gets a shared
  // owner of the data.
  GdiObject<T>* o = table.Get(h);
  return o ? o->data : nullptr;
}
}  // namespace

std::shared_ptr<PenData> PenOf(const void* h) { return ObjectData(PenTable(), h); }
std::shared_ptr<BrushData> BrushOf(const void* h) { return ObjectData(BrushTable(), h); }
std::shared_ptr<BitmapData> BitmapOf(const void* h) { return ObjectData(BitmapTable(), h); }
std::shared_ptr<PaletteData> PaletteOf(const void* h) { return ObjectData(PaletteTable(), h); }
std::shared_ptr<FontData> FontOf(const void* h) { return ObjectData(FontTable(), h); }
Region* RegionOf(const void* h) {
  GdiObject<RegionData>* o = RegionTable().Get(h);
  // Unlike the other lookups this gives a raw pointer, so nothing here keeps the region alive once
  // the handle leaves the table.
  return o ? &o->data->region : nullptr;
}

HRGN NewRegionHandle(Region region) {
  auto data = std::make_shared<RegionData>();
  data->region = std::move(region);
  return AddGdiObject<RegionData, HRGN>(RegionTable(), std::move(data));
}

std::shared_ptr<BitmapData> NewDeviceBitmap(int width, int height, int bitsPixel) {
  // Each side must lie in 1..65536 (kMaxBitmapSide is 1 << 16).
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  // Checked at four bytes a pixel in 64-bit arithmetic whatever bitsPixel is, because the store
  // keeps one 32-bit word per pixel even for monochrome: 65536 x 1024 gives exactly 256 MiB and
  // passes, while 65536 x 1025 is refused.
  if (static_cast<long long>(width) * height * 4 > kMaxBitmapBytes) return nullptr;
  auto b = std::make_shared<BitmapData>();
  b->width = width;
  b->height = height;
  // Any depth other than 1 is stored as 32, so a request for 8 bits gives a 32-bit bitmap.
  b->bitsPixel = bitsPixel == 1 ? 1 : 32;
  // One word per pixel, all zero.
  b->store.assign(static_cast<std::size_t>(width) * height, 0);
  return b;
}

const std::vector<PALETTEENTRY>& DefaultPaletteEntries() {
  // Twenty entries; HalftonePaletteEntries puts the first ten at the start of its palette and the
  // last ten at the end.
  static const std::vector<PALETTEENTRY> entries = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
      {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
      {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
  return entries;
}

std::vector<PALETTEENTRY> HalftonePaletteEntries() {
  // The 20 static colours around a 6x6x6 colour cube (levels 0, 51, ..., 255) and a grey ramp.
  const auto& stat = DefaultPaletteEntries();
  std::vector<PALETTEENTRY> e(stat.begin(), stat.begin() + 10);
  // 216 cube entries at levels 0, 51, 102, 153, 204 and 255 on each channel, with red changing
  // slowest and blue fastest, taking the list from 10 to 226 entries.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        e.push_back({static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
  // The grey ramp fills the list up to 246 entries: 20 greys for i = 0..19, with values 8, 16,
  // ..., 160.
  for (int i = 0; e.size() < 246; ++i) {
    BYTE v = static_cast<BYTE>(8 + i * 8);
    e.push_back({v, v, v, 0});
  }
  // The last ten static entries bring the total to 256.
  e.insert(e.end(), stat.begin() + 10, stat.end());
  return e;
}

UINT NearestPaletteIndex(const PALETTEENTRY* entries, std::size_t count, COLORREF color) {
  // An empty palette gives CLR_INVALID rather than an index.
  if (count == 0) return CLR_INVALID;
  long best = -1;
  UINT bestIndex = 0;
  int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  for (std::size_t i = 0; i < count; ++i) {
    long dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
    // The squared distance is at most 3 x 255 x 255 = 195075, which fits in long.
    long d = dr * dr + dg * dg + db * db;
    // Strict < keeps the first of equal distances: with entries (0,0,0) and (128,0,0), the colour
    // (64,0,0) is 4096 from each and gives index 0.
    if (best < 0 || d < best) {
      best = d;
      bestIndex = static_cast<UINT>(i);
    }
  }
  return bestIndex;
}

namespace {

struct StockSet {
  // One slot per stock index 0..DC_PEN, which makes 20 slots; slot 9 is never filled and stays
  // null.
  HGDIOBJ objects[DC_PEN + 1] = {};
  // The stock bitmap has no stock index, so it is kept outside the array.
  HBITMAP bitmap = nullptr;
};

template <class T, class H>
H AddStock(HandleTable<GdiObject<T>>& table, std::shared_ptr<T> data, HandleKind kind) {
  auto object = std::make_unique<GdiObject<T>>();
  object->data = std::move(data);
  object->stock = true;
  H h = static_cast<H>(table.Add(std::move(object)));
  // Takes one off the kind's live-handle count straight after the add, so stock objects stay out
  // of leak checks.
  AdjustLiveHandleCount(kind, -1);
  return h;
}

HGDIOBJ StockBrushOf(UINT style, COLORREF color) {
  auto b = std::make_shared<BrushData>();
  b->style = style;
  b->color = color;
  return AddStock<BrushData, HBRUSH>(BrushTable(), std::move(b), HandleKind::Brush);
}

HGDIOBJ StockPenOf(int style, COLORREF color) {
  auto p = std::make_shared<PenData>();
  p->style = static_cast<DWORD>(style);
  p->color = color;
  return AddStock<PenData, HPEN>(PenTable(), std::move(p), HandleKind::Pen);
}

HGDIOBJ StockFontOf(const char16_t* face, LONG height, BYTE pitch) {
  auto f = std::make_shared<FontData>();
  std::memset(&f->logFont, 0, sizeof(f->logFont));
  f->logFont.lfHeight = height;
  f->logFont.lfWeight = FW_NORMAL;
  f->logFont.lfCharSet = DEFAULT_CHARSET;
  f->logFont.lfPitchAndFamily = pitch;
  // Copies at most LF_FACESIZE - 1 = 31 characters; the memset above leaves the rest zero, so the
  // name stays terminated.
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f->logFont.lfFaceName[i] = face[i];
  return AddStock<FontData, HFONT>(FontTable(), std::move(f), HandleKind::Font);
}

const StockSet& Stock() {
  // The lambda runs once, on the first call, and creates every stock object in that one pass.
  static const StockSet set = [] {
    StockSet s;
    s.objects[WHITE_BRUSH] = StockBrushOf(BS_SOLID, RGB(255, 255, 255));
    s.objects[LTGRAY_BRUSH] = StockBrushOf(BS_SOLID, RGB(192, 192, 192));
    s.objects[GRAY_BRUSH] = StockBrushOf(BS_SOLID, RGB(128, 128, 128));
    s.objects[DKGRAY_BRUSH] = StockBrushOf(BS_SOLID, RGB(64, 64, 64));
    s.objects[BLACK_BRUSH] = StockBrushOf(BS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_BRUSH] = StockBrushOf(BS_NULL, 0);
    s.objects[WHITE_PEN] = StockPenOf(PS_SOLID, RGB(255, 255, 255));
    s.objects[BLACK_PEN] = StockPenOf(PS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_PEN] = StockPenOf(PS_NULL, 0);
    s.objects[OEM_FIXED_FONT] = StockFontOf(u"Terminal", 12, 1);
    s.objects[ANSI_FIXED_FONT] = StockFontOf(u"Courier", 13, 1);
    s.objects[ANSI_VAR_FONT] = StockFontOf(u"MS Sans Serif", 13, 2);
    s.objects[SYSTEM_FONT] = StockFontOf(u"System", 16, 2);
    s.objects[DEVICE_DEFAULT_FONT] = StockFontOf(u"System", 16, 2);
    s.objects[SYSTEM_FIXED_FONT] = StockFontOf(u"Fixedsys", 15, 1);
    s.objects[DEFAULT_GUI_FONT] = StockFontOf(u"MS Shell Dlg", -11, 0);
    auto pal = std::make_shared<PaletteData>();
    pal->entries = DefaultPaletteEntries();
    s.objects[DEFAULT_PALETTE] =
        AddStock<PaletteData, HPALETTE>(PaletteTable(), std::move(pal), HandleKind::Palette);
    // The DC brush and pen are drawn in the DC's own colours (see DcState).
    s.objects[DC_BRUSH] = StockBrushOf(BS_SOLID, RGB(255, 255, 255));
    s.objects[DC_PEN] = StockPenOf(PS_SOLID, 0);
    // A 1x1 monochrome device bitmap.
    s.bitmap = AddStock<BitmapData, HBITMAP>(BitmapTable(), NewDeviceBitmap(1, 1, 1), HandleKind::Bitmap);
    return s;
  }();
  return set;
}

}  // namespace

HGDIOBJ StockObject(int index) {
  // Indices outside 0..DC_PEN give null; index 9 is inside the range but also gives null, because
  // its slot is never filled.
  if (index < 0 || index > DC_PEN) return nullptr;
  return Stock().objects[index];
}

HBITMAP StockBitmap() { return Stock().bitmap; }


}  // namespace zurerer::gdi

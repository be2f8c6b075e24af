/*
 * Records GDI drawing calls made on a recording device context as enhanced metafile records and
 * assembles the finished file. Each drawing method first calls Sync, which compares the DC state
 * with the snapshot last_ from the previous call. Sync emits only the attribute, mapping,
 * object-selection and clip records that changed, or all of them on the first call. The drawing
 * method then writes its own record. Pens, brushes and fonts get handle slots on first use, cached
 * by their data pointer, while Fill takes a temporary slot. Drawing calls widen one device-space
 * bounds rectangle, which Finish turns into the header's bounds and frame before handing
 * everything to writer_.Finish and optionally saving it to a file.
 */
#include "platform/gdi/emf/EmfRecorder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/base/IntMath.h"
#include "platform/base/WideString.h"
#include "platform/gdi/DcInk.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/emf/EnhMetaFileData.h"
#include "platform/gdi/text/Text.h"

namespace zurerer::gdi::emf {

namespace {

// ObjectSlot compares a handle against StockObject(i) for indices 0 to 19 only.
constexpr int kRecorderStockCount = 20;

// True when every coordinate fits a signed 16-bit value, which lets the shorter 16-bit record form
// be used; an empty range counts as fitting.
bool RecorderFits16(const POINT* points, std::size_t count) {
  return std::all_of(points, points + count, [](const POINT& p) {
    return p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
  });
}

// Writes the four edges as LONGs in left, top, right, bottom order, the layout every RECTL field
// in these records uses.
void RecorderRect(EmfRecord& record, const RECT& r) { record.Long(r.left).Long(r.top).Long(r.right).Long(r.bottom); }

// Multiplies before dividing in 64 bits, so pixel-to-0.01-mm products cannot overflow. For
// example, 100 * 25400 / 1000 gives 2540.
LONG RecorderScale(long long v, long long num, long long den) {
  return static_cast<LONG>(RoundDiv(v * num, den));
}

}  // namespace

// Null when the handle is not a known DC or the DC has no recorder attached.
EmfRecorder* RecorderOf(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->recorder.get() : nullptr;
}

// Converts each logical point with ToDevice and keeps the min and max, so the result is inclusive
// device pixels. With no points it stays {0,0,-1,-1}, which IncludeDevice ignores. With stroke and
// a visible pen, each side grows by half the pen's device width plus one; a 5-unit pen at 1:1
// gives half = 2 + 1 = 3.
RECT EmfRecorder::BoundsOf(const DeviceContext& dc, const POINT* logical, std::size_t count, bool stroke) const {
  RECT r{0, 0, -1, -1};
  for (std::size_t i = 0; i < count; ++i) {
    POINT p = ToDevice(dc.state, logical[i].x, logical[i].y);
    if (i == 0) {
      r = RECT{p.x, p.y, p.x, p.y};
    } else {
      r = RECT{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    }
  }
  // The count check keeps an empty rectangle inverted, so widening cannot turn it into a valid
  // one.
  if (stroke && count && dc.state.penData && (dc.state.penData->style & PS_STYLE_MASK) != PS_NULL) {
    int half = static_cast<int>(DeviceLengthX(dc.state, dc.state.penData->width) / 2) + 1;
    r = RECT{r.left - half, r.top - half, r.right + half, r.bottom + half};
  }
  return r;
}

// Inverted rectangles are skipped. The first valid one replaces bounds_ outright, because bounds_
// holds nothing meaningful until anyBounds_ is set.
void EmfRecorder::IncludeDevice(RECT d) {
  if (d.right < d.left || d.bottom < d.top) return;
  if (!anyBounds_) {
    bounds_ = d;
    anyBounds_ = true;
    return;
  }
  bounds_ = RECT{std::min(bounds_.left, d.left), std::min(bounds_.top, d.top), std::max(bounds_.right, d.right),
                 std::max(bounds_.bottom, d.bottom)};
}

// Freed slots are reused last-in first-out before nextSlot_ grows, which keeps the handle count
// that Finish writes from Finish's nextSlot_ as small as possible.
DWORD EmfRecorder::NewSlot() {
  if (freeSlots_.empty()) return nextSlot_++;
  DWORD slot = freeSlots_.back();
  freeSlots_.pop_back();
  return slot;
}

namespace {

// The record creating a pattern brush: a monochrome pattern as a one-bit DIB (its colours come
// from the DC where it is used), a colour pattern as a top-down 32-bit DIB.
EmfRecord RecorderPatternBrush(const BrushData& brush, DWORD slot) {
  // The pattern is w uint32 pixels per row. Rows are padded to DibRowBytes, and the zero-filled
  // vector keeps the padding bytes zero.
  int w = brush.patternWidth, h = brush.patternHeight;
  bool mono = brush.patternMono;
  const auto stride = static_cast<std::size_t>(DibRowBytes(static_cast<std::uint32_t>(w), mono ? 1 : 32));
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = brush.pattern.data() + static_cast<std::size_t>(y) * w;
    BYTE* out = bits.data() + static_cast<std::size_t>(y) * stride;
    if (!mono) {
      // A 32-bit row is exactly w * 4 bytes, so the row copies straight across.
      std::memcpy(out, row, static_cast<std::size_t>(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      // Any pixel with non-zero colour bits sets its bit, most significant bit first. For example,
      // x = 10 sets mask 0x20 in byte 1.
      if (row[x] & 0xFFFFFF) out[x >> 3] = static_cast<BYTE>(out[x >> 3] | (0x80 >> (x & 7)));
    }
  }
  // A negative height marks the DIB as top-down to match the pattern's row order. A mono pattern
  // declares two palette entries.
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), w, -h, 1, static_cast<WORD>(mono ? 1 : 32), BI_RGB,
                          static_cast<DWORD>(bits.size()), 0, 0, mono ? 2u : 0u, 0};
  // Palette entry 0 is black and entry 1 is white, in blue, green, red, reserved byte order.
  const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  // The header plus the 8-byte palette for mono, or the bare 40-byte header for colour.
  DWORD cbBmi = static_cast<DWORD>(sizeof header + (mono ? sizeof table : 0));
  EmfRecord rec(mono ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT);
  // The BITMAPINFO sits right after the fixed kEmfBrushDibSize part, and the bits follow the
  // BITMAPINFO.
  rec.Dword(slot).Dword(DIB_RGB_COLORS).Dword(static_cast<DWORD>(kEmfBrushDibSize)).Dword(cbBmi);
  rec.Dword(static_cast<DWORD>(kEmfBrushDibSize + cbBmi)).Dword(static_cast<DWORD>(bits.size()));
  rec.Raw(&header, sizeof header);
  if (mono) rec.Raw(table, sizeof table);
  rec.Raw(bits.data(), bits.size());
  return rec;
}

}  // namespace

// The object's slot in the records (a stock object's index with the stock flag), creating the
// object on first use; 0 for an object the records cannot hold.
DWORD EmfRecorder::ObjectSlot(HGDIOBJ handle, const std::shared_ptr<const void>& data) {
  // Stock objects are matched before the cache, so they never get a creation record or use a slot.
  for (int i = 0; i < kRecorderStockCount; ++i) {
    if (StockObject(i) == handle) return ENHMETA_STOCK_OBJECT | static_cast<DWORD>(i);
  }
  // Keyed by data address, so several handles sharing one data block share one slot. held_ keeps
  // each keyed block alive, so its address cannot be reused by another object.
  auto found = objects_.find(data.get());
  if (found != objects_.end()) return found->second;
  DWORD slot = 0;
  switch (HandleKindOf(handle)) {
    case HandleKind::Pen: {
      const auto& pen = *static_cast<const PenData*>(data.get());
      slot = NewSlot();
      // The extended form writes four zero DWORDs for the absent brush bitmap's offsets and sizes,
      // then the pen fields and each user style entry.
      if (pen.extended) {
        EmfRecord r(EMR_EXTCREATEPEN);
        r.Dword(slot).Dword(0).Dword(0).Dword(0).Dword(0);
        r.Dword(pen.style).Dword(static_cast<DWORD>(pen.width)).Dword(pen.brushStyle).Dword(pen.color);
        r.Dword(static_cast<DWORD>(pen.hatch)).Dword(static_cast<DWORD>(pen.userStyle.size()));
        for (DWORD st : pen.userStyle) r.Dword(st);
        Add(std::move(r));
      } else {
        // The plain form stores the width as a point whose y is 0.
        Add(std::move(EmfRecord(EMR_CREATEPEN).Dword(slot).Dword(pen.style).Long(pen.width).Long(0).Dword(pen.color)));
      }
      break;
    }
    case HandleKind::Brush: {
      const auto& brush = *static_cast<const BrushData*>(data.get());
      if (brush.style == BS_PATTERN) {
        // An empty pattern returns 0 before taking a slot, so no slot leaks.
        if (brush.patternWidth <= 0 || brush.patternHeight <= 0) return 0;
        slot = NewSlot();
        Add(RecorderPatternBrush(brush, slot));
        break;
      }
      // Only solid, null and hatched styles map to the indirect brush record; any other style
      // cannot be recorded.
      if (brush.style != BS_SOLID && brush.style != BS_NULL && brush.style != BS_HATCHED) return 0;
      slot = NewSlot();
      Add(std::move(EmfRecord(EMR_CREATEBRUSHINDIRECT)
                        .Dword(slot)
                        .Dword(brush.style)
                        .Dword(brush.color)
                        .Dword(static_cast<DWORD>(brush.hatch))));
      break;
    }
    case HandleKind::Font: {
      const auto& font = *static_cast<const FontData*>(data.get());
      slot = NewSlot();
      Add(std::move(EmfRecord(EMR_EXTCREATEFONTINDIRECTW).Dword(slot).Raw(&font.logFont, sizeof(LOGFONTW))));
      break;
    }
    // Handle kinds other than pen, brush and font return 0 without a record.
    default: return 0;
  }
  // Reached only after a creation record was added under this slot.
  objects_[data.get()] = slot;
  held_.push_back(data);
  return slot;
}

// Selects the DC's object in the records, creating it on first use; returns what is now selected.
const void* EmfRecorder::SelectObjectOf(HGDIOBJ handle, const std::shared_ptr<const void>& data, const void* last) {
  // Passing nullptr as last forces a fresh select even when unchanged. When the object cannot be
  // recorded, last is returned, so the tracker never claims an object the records do not select.
  if (!data || (synced_ && data.get() == last)) return last;
  DWORD slot = ObjectSlot(handle, data);
  if (!slot) return last;
  Value(EMR_SELECTOBJECT, slot);
  return data.get();
}

void EmfRecorder::SyncClip(const DeviceContext& dc) {
  // Clip regions are compared by pointer, so a different region object with the same shape is
  // still re-sent.
  if (synced_ && dc.state.clip == last_.clip) return;
  if (!dc.state.clip) {
    // A zero-size region with RGN_COPY clears the clip in the player.
    Add(std::move(EmfRecord(EMR_EXTSELECTCLIPRGN).Dword(0).Dword(RGN_COPY)));
    return;
  }
  std::vector<RECT> rects = dc.state.clip->Rects();
  RECT box{0, 0, 0, 0};
  // The bounding box is the union of all clip rectangles; an empty list leaves it all zero.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    box = i == 0 ? r
                 : RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                        std::max(box.bottom, r.bottom)};
  }
  EmfRecord rec(EMR_EXTSELECTCLIPRGN);
  // The region data is a 32-byte header followed by 16 bytes per rectangle. Three rectangles give
  // 32 + 48 = 80.
  rec.Dword(static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * 16)).Dword(RGN_COPY);
  rec.Dword(sizeof(RGNDATAHEADER)).Dword(RDH_RECTANGLES).Dword(static_cast<DWORD>(rects.size()));
  rec.Dword(static_cast<DWORD>(rects.size() * 16));
  RecorderRect(rec, box);
  for (const RECT& r : rects) RecorderRect(rec, r);
  Add(std::move(rec));
}

void EmfRecorder::Sync(const DeviceContext& dc) {
  const DcState& s = dc.state;
  // Takes a pointer to a DcState member and emits its record only on the first sync or when that
  // member changed.
  auto value = [&](auto field, DWORD type) {
    if (!synced_ || s.*field != last_.*field) Value(type, static_cast<DWORD>(s.*field));
  };
  value(&DcState::textColor, EMR_SETTEXTCOLOR);
  value(&DcState::bkColor, EMR_SETBKCOLOR);
  value(&DcState::bkMode, EMR_SETBKMODE);
  value(&DcState::rop2, EMR_SETROP2);
  value(&DcState::stretchMode, EMR_SETSTRETCHBLTMODE);
  value(&DcState::polyFillMode, EMR_SETPOLYFILLMODE);
  value(&DcState::textAlign, EMR_SETTEXTALIGN);
  // Any change of mode or extents re-sends the whole mapping.
  bool mapping = !synced_ || s.mapMode != last_.mapMode || s.windowExt.cx != last_.windowExt.cx ||
                 s.windowExt.cy != last_.windowExt.cy || s.viewportExt.cx != last_.viewportExt.cx ||
                 s.viewportExt.cy != last_.viewportExt.cy;
  if (mapping) {
    // Every non-text mode is recorded as anisotropic with the DC's current extents stated
    // explicitly, which reproduces the same scale whatever the original mode was.
    Value(EMR_SETMAPMODE, static_cast<DWORD>(s.mapMode == MM_TEXT ? MM_TEXT : MM_ANISOTROPIC));
    if (s.mapMode != MM_TEXT) {
      Pair(EMR_SETWINDOWEXTEX, s.windowExt.cx, s.windowExt.cy);
      Pair(EMR_SETVIEWPORTEXTEX, s.viewportExt.cx, s.viewportExt.cy);
    }
  }
  // Origins are re-sent with every mapping change, so they always follow the mode and extent
  // records.
  if (mapping || s.windowOrg.x != last_.windowOrg.x || s.windowOrg.y != last_.windowOrg.y)
    Pair(EMR_SETWINDOWORGEX, s.windowOrg.x, s.windowOrg.y);
  if (mapping || s.viewportOrg.x != last_.viewportOrg.x || s.viewportOrg.y != last_.viewportOrg.y)
    Pair(EMR_SETVIEWPORTORGEX, s.viewportOrg.x, s.viewportOrg.y);
  if (!synced_ || s.brushOrg.x != last_.brushOrg.x || s.brushOrg.y != last_.brushOrg.y)
    Pair(EMR_SETBRUSHORGEX, s.brushOrg.x, s.brushOrg.y);
  // Objects are selected after the attribute records. lastPen_, lastBrush_ and lastFont_ track
  // what the records currently select, not what the DC holds.
  lastPen_ = SelectObjectOf(s.pen, s.penData, lastPen_);
  lastBrush_ = SelectObjectOf(s.brush, s.brushData, lastBrush_);
  lastFont_ = SelectObjectOf(s.font, s.fontData, lastFont_);
  SyncClip(dc);
  // The snapshot lets the next Sync emit only differences.
  last_ = s;
  synced_ = true;
}

void EmfRecorder::LineTo(DeviceContext& dc, int x, int y) {
  Sync(dc);
  // A move is needed only when the DC's position differs from where the recorded stream left it,
  // for example after an unrecorded MoveToEx.
  if (!positioned_ || dc.state.position.x != lastPosition_.x || dc.state.position.y != lastPosition_.y)
    Pair(EMR_MOVETOEX, dc.state.position.x, dc.state.position.y);
  POINT ends[2] = {dc.state.position, POINT{x, y}};
  IncludeDevice(BoundsOf(dc, ends, 2, true));
  Pair(EMR_LINETO, x, y);
  // After the line, the player's current position is its end point.
  lastPosition_ = POINT{x, y};
  positioned_ = true;
}

// Records a shape whose body is one rectangle. The bounds use r-1 and b-1 as the last pixels
// covered, so 0,0,10,10 spans device pixels 0 to 9 before pen widening.
void EmfRecorder::Box(DeviceContext& dc, DWORD type, int l, int t, int r, int b) {
  Sync(dc);
  POINT corners[2] = {{l, t}, {r - 1, b - 1}};
  IncludeDevice(BoundsOf(dc, corners, 2, true));
  EmfRecord rec(type);
  RecorderRect(rec, RECT{l, t, r, b});
  Add(std::move(rec));
}

void EmfRecorder::RoundBox(DeviceContext& dc, int l, int t, int r, int b, int w, int h) {
  Sync(dc);
  POINT corners[2] = {{l, t}, {r - 1, b - 1}};
  IncludeDevice(BoundsOf(dc, corners, 2, true));
  EmfRecord rec(EMR_ROUNDRECT);
  RecorderRect(rec, RECT{l, t, r, b});
  // The corner ellipse's width and height follow the rectangle.
  rec.Long(w).Long(h);
  Add(std::move(rec));
}

void EmfRecorder::Pixel(DeviceContext& dc, int x, int y, COLORREF color) {
  Sync(dc);
  POINT p{x, y};
  // A pixel has no outline, so it gets no pen widening.
  IncludeDevice(BoundsOf(dc, &p, 1, false));
  Add(std::move(EmfRecord(EMR_SETPIXELV).Long(x).Long(y).Dword(color)));
}

void EmfRecorder::Fill(DeviceContext& dc, const RECT& rect, HBRUSH brush, COLORREF color) {
  Sync(dc);
  // A system colour index passed as a brush fills with that colour.
  if (IsSystemColorBrush(brush)) {
    // The handle value is the colour index plus one, so handle 1 reads index 0.
    color = GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(brush)) - 1);
    brush = nullptr;
  }
  DWORD slot = 0;
  std::shared_ptr<BrushData> data = brush ? BrushOf(brush) : nullptr;
  if (brush) {
    // A brush handle with no data records nothing.
    if (!data) return;
    lastBrush_ = SelectObjectOf(brush, data, nullptr);
    if (lastBrush_ != data.get()) return;  // a brush we cannot record
  } else {
    // A temporary solid brush is created for this one fill and released at the end, so its slot
    // returns to the free list.
    slot = NewSlot();
    Add(std::move(EmfRecord(EMR_CREATEBRUSHINDIRECT).Dword(slot).Dword(BS_SOLID).Dword(color).Dword(0)));
    Value(EMR_SELECTOBJECT, slot);
    lastBrush_ = nullptr;
  }
  // The stock null pen keeps the rectangle record from drawing an outline.
  Value(EMR_SELECTOBJECT, ENHMETA_STOCK_OBJECT | NULL_PEN);
  lastPen_ = nullptr;
  // A rectangle without an outline covers exactly the fill rectangle.
  POINT corners[2] = {{rect.left, rect.top}, {rect.right - 1, rect.bottom - 1}};
  IncludeDevice(BoundsOf(dc, corners, 2, false));
  EmfRecord rec(EMR_RECTANGLE);
  RecorderRect(rec, rect);
  Add(std::move(rec));
  // Passing nullptr forces both selects, restoring the DC's own pen and brush. An object that
  // cannot be recorded leaves its tracker null.
  lastPen_ = SelectObjectOf(dc.state.pen, dc.state.penData, nullptr);
  lastBrush_ = SelectObjectOf(dc.state.brush, dc.state.brushData, nullptr);
  // slot is non-zero only for the temporary brush.
  if (slot) {
    Value(EMR_DELETEOBJECT, slot);
    freeSlots_.push_back(slot);
  }
}

void EmfRecorder::Points(DeviceContext& dc, DWORD type32, DWORD type16, const POINT* points, std::size_t count) {
  Sync(dc);
  // These two record types start from the current position, so they may need a move first. They
  // also leave the position at their last point.
  bool fromPosition = type32 == EMR_POLYLINETO || type32 == EMR_POLYBEZIERTO;
  if (fromPosition && (!positioned_ || dc.state.position.x != lastPosition_.x || dc.state.position.y != lastPosition_.y))
    Pair(EMR_MOVETOEX, dc.state.position.x, dc.state.position.y);
  if (fromPosition && count) {
    lastPosition_ = points[count - 1];
    positioned_ = true;
  }
  // The pen-widened box is both added to the file bounds and written as the record's own bounds.
  // With no points it stays {0,0,-1,-1}.
  RECT box = BoundsOf(dc, points, count, true);
  IncludeDevice(box);
  bool small = RecorderFits16(points, count);
  EmfRecord rec(small ? type16 : type32);
  RecorderRect(rec, box);
  rec.Dword(static_cast<DWORD>(count));
  for (std::size_t i = 0; i < count; ++i) {
    if (small) {
      rec.Short(static_cast<short>(points[i].x)).Short(static_cast<short>(points[i].y));
    } else {
      rec.Long(points[i].x).Long(points[i].y);
    }
  }
  Add(std::move(rec));
}

void EmfRecorder::PolyPolygon(DeviceContext& dc, const POINT* points, const INT* counts, int polygons) {
  // A single polygon with a non-negative count uses the plain polygon record instead.
  if (polygons == 1 && counts[0] >= 0) {
    Points(dc, EMR_POLYGON, EMR_POLYGON16, points, static_cast<std::size_t>(counts[0]));
    return;
  }
  Sync(dc);
  std::size_t total = 0;
  // Negative counts count as 0 here and in the count list below, so the listed counts always sum
  // to total. For example, {3,-1,4} gives total 7 and lists 3, 0, 4.
  for (int i = 0; i < polygons; ++i) total += static_cast<std::size_t>(std::max(counts[i], 0));
  RECT box = BoundsOf(dc, points, total, true);
  IncludeDevice(box);
  bool small = RecorderFits16(points, total);
  EmfRecord rec(small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON);
  RecorderRect(rec, box);
  rec.Dword(static_cast<DWORD>(polygons)).Dword(static_cast<DWORD>(total));
  for (int i = 0; i < polygons; ++i) rec.Dword(static_cast<DWORD>(std::max(counts[i], 0)));
  for (std::size_t i = 0; i < total; ++i) {
    if (small) {
      rec.Short(static_cast<short>(points[i].x)).Short(static_cast<short>(points[i].y));
    } else {
      rec.Long(points[i].x).Long(points[i].y);
    }
  }
  Add(std::move(rec));
}

void EmfRecorder::Path(DeviceContext& dc, DWORD type) {
  Sync(dc);
  // Path records that draw nothing are written bare and do not touch the bounds.
  if (type != EMR_FILLPATH && type != EMR_STROKEPATH && type != EMR_STROKEANDFILLPATH) {
    Add(EmfRecord(type));
    return;
  }
  RECT box{0, 0, -1, -1};
  // Path points are taken as stored, with no ToDevice conversion. An empty path leaves the box
  // inverted.
  for (const PathFigure& f : dc.path) {
    for (const POINT& p : f.points) {
      box = box.right < box.left ? RECT{p.x, p.y, p.x, p.y}
                                 : RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                        std::max(box.bottom, p.y)};
    }
  }
  // Any path that strokes widens by the pen, like BoundsOf does.
  if (box.right >= box.left && type != EMR_FILLPATH && dc.state.penData) {
    int half = static_cast<int>(DeviceLengthX(dc.state, dc.state.penData->width) / 2) + 1;
    box = RECT{box.left - half, box.top - half, box.right + half, box.bottom + half};
  }
  IncludeDevice(box);
  EmfRecord rec(type);
  RecorderRect(rec, box);
  Add(std::move(rec));
}

void EmfRecorder::StretchDib(DeviceContext& dc, int x, int y, int w, int h, int xs, int ys, int ws, int hs,
                             const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  Sync(dc);
  DibLayout layout;
  // Only RGB-colour DIBs with bits and a plain 40-byte header are recorded.
  if (usage != DIB_RGB_COLORS || !bits || !ReadDibLayout(info, usage, nullptr, layout)) return;
  if (info->bmiHeader.biSize != sizeof(BITMAPINFOHEADER)) return;
  // The header is written with its colour table (or masks) in the plain 40-byte form.
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER));
  std::memcpy(header.data(), info, sizeof(BITMAPINFOHEADER));
  // For BI_BITFIELDS, the three 4-byte masks follow the header.
  if (layout.compression == BI_BITFIELDS) {
    header.insert(header.end(), reinterpret_cast<const BYTE*>(layout.masks), reinterpret_cast<const BYTE*>(layout.masks) + 12);
  }
  // Colour entries are copied with the reserved byte forced to 0.
  for (const RGBQUAD& q : layout.colors) header.insert(header.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  if (!layout.colors.empty()) {
    DWORD used = static_cast<DWORD>(layout.colors.size());
    // Offset 32 of the header is the used-colours count, set to the number of entries written. An
    // 8-bit DIB with 256 colours gives a 1064-byte header and 256 here.
    std::memcpy(header.data() + 32, &used, 4);
  }
  POINT corners[2] = {{x, y}, {x + w - 1, y + h - 1}};
  RECT box = BoundsOf(dc, corners, 2, false);
  IncludeDevice(box);
  EmfRecord rec(EMR_STRETCHDIBITS);
  RecorderRect(rec, box);
  // The bits follow the fixed record part and the rebuilt header.
  DWORD offBits = static_cast<DWORD>(kEmfStretchDibSize + header.size());
  // Destination origin, then source rectangle, then offsets, sizes, usage and raster op, then
  // destination size last.
  rec.Long(x).Long(y).Long(xs).Long(ys).Long(ws).Long(hs);
  rec.Dword(static_cast<DWORD>(kEmfStretchDibSize)).Dword(static_cast<DWORD>(header.size()));
  rec.Dword(offBits).Dword(static_cast<DWORD>(layout.imageBytes)).Dword(usage).Dword(rop).Long(w).Long(h);
  rec.Raw(header.data(), header.size()).Raw(bits, layout.imageBytes);
  Add(std::move(rec));
}

void EmfRecorder::Blit(DeviceContext& dc, int x, int y, int w, int h, DeviceContext& src, int xs, int ys, int ws,
                       int hs, DWORD rop) {
  // Only a memory DC source with a non-empty selected bitmap can be recorded.
  BitmapData* bitmap = src.kind == DcKind::Memory ? src.state.bitmapData.get() : nullptr;
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return;
  // The whole bitmap is sent as a top-down 32-bit DIB, and the source rectangle picks the part to
  // use.
  std::vector<std::uint32_t> pixels = BitmapPixels(*bitmap);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap->width, -bitmap->height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // The source corners are mapped to bitmap pixels in 64-bit. min and abs then turn a mirrored
  // mapping into a positive rectangle; corners at x 20 and 10 give source x 10, width 10.
  POINT a = ToDevice(src.state, xs, ys), b = ToDevice(src.state, static_cast<long long>(xs) + ws,
                                                      static_cast<long long>(ys) + hs);
  StretchDib(dc, x, y, w, h, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y),
             pixels.data(), &info, DIB_RGB_COLORS, rop);
}

void EmfRecorder::AngleArc(DeviceContext& dc, int x, int y, DWORD radius, FLOAT start, FLOAT sweep) {
  Sync(dc);
  if (!positioned_ || dc.state.position.x != lastPosition_.x || dc.state.position.y != lastPosition_.y)
    Pair(EMR_MOVETOEX, dc.state.position.x, dc.state.position.y);
  // The radius is clamped to LONG only for computing the bounds; the record keeps the original
  // value.
  LONG r = static_cast<LONG>(std::min<DWORD>(radius, 0x7FFFFFFF));
  // The bounds cover the current position, since a line runs from it to the arc's start, plus the
  // circle's bounding square, saturated against overflow.
  POINT reach[3] = {dc.state.position,
                    {SaturateLong(static_cast<long long>(x) - r), SaturateLong(static_cast<long long>(y) - r)},
                    {SaturateLong(static_cast<long long>(x) + r), SaturateLong(static_cast<long long>(y) + r)}};
  IncludeDevice(BoundsOf(dc, reach, 3, true));
  // Start and sweep are stored as the raw 4-byte floats.
  Add(std::move(EmfRecord(EMR_ANGLEARC).Long(x).Long(y).Dword(radius).Raw(&start, 4).Raw(&sweep, 4)));
  // The arc's end rounds in the player just as here, but the next line states its start anyway.
  positioned_ = false;
}

void EmfRecorder::RegionFill(DeviceContext& dc, DWORD type, HRGN rgn, HBRUSH brush, int width, int height) {
  Sync(dc);
  DWORD slot = 0;
  if (brush) {
    std::shared_ptr<BrushData> data = BrushOf(brush);
    // ObjectSlot only makes sure a creation record exists for the slot; it does not select the
    // brush. With no brush, slot stays 0.
    if (!data || !(slot = ObjectSlot(brush, data))) return;  // a brush we cannot record
  }
  // The first call only asks for the size. The second must fill exactly that many bytes or nothing
  // is recorded.
  DWORD size = GetRegionData(rgn, 0, nullptr);
  if (!size) return;
  std::vector<BYTE> region(size);
  if (GetRegionData(rgn, size, reinterpret_cast<RGNDATA*>(region.data())) != size) return;
  RECT box;
  // The region's bounding box sits 16 bytes into the region data header.
  std::memcpy(&box, region.data() + 16, sizeof box);
  // The region box has exclusive right and bottom edges, hence the minus one.
  if (box.right > box.left && box.bottom > box.top) {
    POINT corners[2] = {{box.left, box.top}, {box.right - 1, box.bottom - 1}};
    IncludeDevice(BoundsOf(dc, corners, 2, false));
  }
  EmfRecord rec(type);
  RecorderRect(rec, box);
  rec.Dword(size);
  // Only fill and frame records carry a brush slot, and only frame carries the frame width and
  // height.
  if (type == EMR_FILLRGN || type == EMR_FRAMERGN) rec.Dword(slot);
  if (type == EMR_FRAMERGN) rec.Long(width).Long(height);
  rec.Raw(region.data(), region.size());
  Add(std::move(rec));
}

void EmfRecorder::RectRegion(DeviceContext& dc, DWORD type, const RECT& rect, HBRUSH brush) {
  HBRUSH temporary = nullptr;
  // A system-colour brush is swapped for a temporary solid brush of that colour, deleted again
  // after recording.
  if (IsSystemColorBrush(brush))
    brush = temporary = CreateSolidBrush(GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(brush)) - 1));
  HRGN rgn = CreateRectRgnIndirect(&rect);
  // The frame width and height are fixed at 1 for region records built from a rectangle.
  RegionFill(dc, type, rgn, brush, 1, 1);
  DeleteObject(rgn);
  if (temporary) DeleteObject(temporary);
}

void EmfRecorder::PatBlt(DeviceContext& dc, int x, int y, int w, int h, DWORD rop) {
  Sync(dc);
  POINT corners[2] = {{x, y}, {x + w - 1, y + h - 1}};
  RECT box = BoundsOf(dc, corners, 2, false);
  IncludeDevice(box);
  // Recorded as a bit block transfer with no source. The source origin, background colour, bitmap
  // offsets and sizes are zero, and the transform is identity.
  EmfRecord rec(EMR_BITBLT);
  RecorderRect(rec, box);
  rec.Long(x).Long(y).Long(w).Long(h).Dword(rop).Long(0).Long(0);
  const FLOAT identity[6] = {1, 0, 0, 1, 0, 0};
  rec.Raw(identity, sizeof identity);
  rec.Dword(0).Dword(DIB_RGB_COLORS).Dword(0).Dword(0).Dword(0).Dword(0);
  Add(std::move(rec));
}

void EmfRecorder::TextOut(HDC hdc, DeviceContext& dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                          UINT count, const INT* dx) {
  Sync(dc);
  SIZE extent{0, 0};
  // The measured extent is only used to estimate bounds; an empty string measures as 0 by 0.
  if (count) GetTextExtentPoint32W(hdc, text, static_cast<int>(count), &extent);
  // The text may sit on either side of the reference point depending on the alignment.
  POINT corners[4] = {{x - extent.cx, y - extent.cy}, {x + extent.cx, y + extent.cy}, {x, y}, {x, y}};
  // An opaque or clipping rectangle is drawn or used by the player, so its corners join the
  // bounds.
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    corners[2] = POINT{rect->left, rect->top};
    corners[3] = POINT{rect->right, rect->bottom};
  }
  RECT box = BoundsOf(dc, corners, 4, false);
  IncludeDevice(box);
  EmfRecord rec(EMR_EXTTEXTOUTW);
  RecorderRect(rec, box);
  // The two zero scale fields follow the graphics mode.
  rec.Dword(static_cast<DWORD>(dc.state.graphicsMode)).Dword(0).Dword(0);
  // The dx array follows the UTF-16 string padded to 4 bytes. Three characters take 6 bytes, and
  // (6 + 3) & ~3 gives 8.
  DWORD offDx = dx ? static_cast<DWORD>(kEmfTextOutSize + ((count * 2 + 3) & ~3u)) : 0;
  rec.Long(x).Long(y).Dword(count).Dword(static_cast<DWORD>(kEmfTextOutSize)).Dword(options);
  RecorderRect(rec, rect ? *rect : RECT{0, 0, 0, 0});
  rec.Dword(offDx);
  rec.Raw(text, count * 2);
  while (rec.Size() % 4) rec.Short(0);
  // One INT advance per character.
  if (dx) rec.Raw(dx, count * 4);
  Add(std::move(rec));
}

std::vector<BYTE> EmfRecorder::Finish() {
  // An empty recording reports inverted bounds {0,0,-1,-1}.
  RECTL bounds = anyBounds_ ? bounds_ : RECTL{0, 0, -1, -1};
  // Zero device metrics are raised to 1 to avoid dividing by zero. Millimetres are scaled by 100
  // because the frame is in 0.01 mm units.
  long long pxX = std::max<LONG>(device_.pixels.cx, 1), pxY = std::max<LONG>(device_.pixels.cy, 1);
  long long mmX = std::max<LONG>(device_.millimeters.cx, 1) * 100LL, mmY = std::max<LONG>(device_.millimeters.cy, 1) * 100LL;
  RECTL frame;
  // An explicitly set frame takes precedence over one derived from the drawn bounds.
  if (frame_) {
    frame = *frame_;
  } else if (anyBounds_) {
    // Right and bottom of the frame lie one pixel past the last pixel drawn.
    frame = RECTL{RecorderScale(bounds.left, mmX, pxX), RecorderScale(bounds.top, mmY, pxY),
                  RecorderScale(bounds.right + 1LL, mmX, pxX), RecorderScale(bounds.bottom + 1LL, mmY, pxY)};
  } else {
    frame = RECTL{0, 0, 0, 0};
  }
  // The handle count comes from nextSlot_, capped to fit the 16-bit header field.
  std::vector<BYTE> bytes = writer_.Finish(bounds, frame, device_, static_cast<WORD>(std::min<DWORD>(nextSlot_, 0xFFFF)));
  if (!path_.empty()) {
    // When a path is set, failure to open, write or close returns an empty vector. On success the
    // bytes are returned as well as saved.
    std::FILE* f = std::fopen(ToUtf8(path_).c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) return {};
  }
  return bytes;
}

}  // namespace zurerer::gdi::emf

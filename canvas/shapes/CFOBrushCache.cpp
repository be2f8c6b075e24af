/*
 * Builds GDI brushes for fill types and keeps one lazily made brush per (fill type, colour) pair
 * in a single cache reached through a function-local pointer slot. FOGetBrushCache creates the
 * cache on its first call. FODestroyBrushCache deletes it, so each entry deletes its brush, and
 * clears the slot so a later call builds a new cache.
 */
#include "canvas/shapes/CFOBrushCache.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"

namespace {
CFOBrushCache*& BrushCacheSlot() {
  static CFOBrushCache* cache = nullptr;
  return cache;
}
}  // namespace

HBRUSH FOCreateFillTypeBrush(int fillType, COLORREF color) {
  // Compared unsigned: a negative type from a damaged document is simply unknown.
  const unsigned type = static_cast<unsigned>(fillType);
  if (type == 0) {
    const LOGBRUSH brush{BS_HOLLOW, color, 0};
    return CreateBrushIndirect(&brush);
  }
  if (type <= 2) return CreateSolidBrush(color);
  // Types 3-35 become pattern indices 0-32 and types 36-41 hatch styles 0-5; for example type 10
  // takes pattern bitmap 7 and type 38 hatch style 2.
  if (type <= 35) return CreatePatternBrush(FOGetPatternBitmap(static_cast<int>(type) - 3));
  if (type <= 41) return CreateHatchBrush(static_cast<int>(type) - 36, color);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

CFOBrushEntry::~CFOBrushEntry() {
  if (m_hBrush != nullptr) DeleteObject(m_hBrush);
}

HBRUSH CFOBrushEntry::GetBrush() {
  if (m_hBrush == nullptr) m_hBrush = FOCreateFillTypeBrush(m_nFillType, m_crColor);
  return m_hBrush;
}

// A linear search: the first entry matching both fill type and colour gives its brush, and a new
// pair appends an entry whose brush is made at once.
HBRUSH CFOBrushCache::GetBrush(int fillType, COLORREF color) {
  for (auto& entry : m_entries)
    if (entry->Matches(fillType, color)) return entry->GetBrush();
  m_entries.push_back(std::make_unique<CFOBrushEntry>(fillType, color));
  return m_entries.back()->GetBrush();
}

CFOBrushCache* FOGetBrushCache() {
  CFOBrushCache*& cache = BrushCacheSlot();
  if (cache == nullptr) cache = new CFOBrushCache();
  return cache;
}

void FODestroyBrushCache() {
  CFOBrushCache*& cache = BrushCacheSlot();
  delete cache;
  cache = nullptr;
}

/*
 * Implements the pen cache and the wide-dash tables. A lazily built process-wide cache hands out
 * pens from entries that each create their pen once and delete it with the entry.
 */
#include "canvas/shapes/CFOPenCache.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"

namespace {
// Widths beyond this come only from damaged documents; the pen is made no wider than this so a
// crafted value cannot ask the rasteriser for a giant stroke.
constexpr int kPenCacheMaxWidth = 4096;

CFOPenCache*& PenCacheSlot() {
  static CFOPenCache* cache = nullptr;
  return cache;
}
}  // namespace

// For width 3, a dash is {6, 12} and a dot is {1, 9}; the dot's single-unit mark stays 1.
int FOGetPenDashes(int style, int width, DWORD dashes[6]) {
  const DWORD w = static_cast<DWORD>(width);
  switch (style) {
    case PS_DASH:
      dashes[0] = 2 * w; dashes[1] = 4 * w;
      return 2;
    case PS_DOT:
      dashes[0] = 1; dashes[1] = 3 * w;
      return 2;
    case PS_DASHDOT:
      dashes[0] = 2 * w; dashes[1] = 4 * w; dashes[2] = 1; dashes[3] = 4 * w;
      return 4;
    case PS_DASHDOTDOT:
      dashes[0] = 2 * w; dashes[1] = 3 * w; dashes[2] = 1; dashes[3] = 3 * w; dashes[4] = 1; dashes[5] = 3 * w;
      return 6;
    default:
      return 0;
  }
}

CFOPenEntry::~CFOPenEntry() {
  if (m_hPen != nullptr) DeleteObject(m_hPen);
}

HPEN CFOPenEntry::GetPen() {
  if (m_hPen != nullptr) return m_hPen;
  // A width of -1 is drawn as 1 and widths are clamped to 4096, but the entry still matches by its
  // requested width.
  const int width = std::min(m_nWidth == -1 ? 1 : m_nWidth, kPenCacheMaxWidth);
  DWORD dashes[6];
  const int count = FOGetPenDashes(m_nStyle, width, dashes);
  // Null, solid, hairline or unpatterned pens use CreatePen. A wider styled pen becomes a
  // geometric pen with the scaled dash array, since GDI's built-in styles apply only to one-pixel
  // pens.
  if (m_nStyle == PS_NULL || m_nStyle == PS_SOLID || width <= 1 || count == 0) {
    m_hPen = CreatePen(m_nStyle, width, m_crColor);
  } else {
    const LOGBRUSH brush{BS_SOLID, m_crColor, 0};
    m_hPen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_MITER, static_cast<DWORD>(width),
                          &brush, static_cast<DWORD>(count), dashes);
  }
  return m_hPen;
}

HPEN CFOPenCache::GetPen(int style, int width, COLORREF color) {
  for (auto& entry : m_entries)
    if (entry->Matches(style, width, color)) return entry->GetPen();
  m_entries.push_back(std::make_unique<CFOPenEntry>(style, width, color));
  return m_entries.back()->GetPen();
}

CFOPenCache* FOGetPenCache() {
  CFOPenCache*& cache = PenCacheSlot();
  // The cache is built on first request. After FODestroyPenCache, every pen it handed out is
  // deleted and the next call starts an empty cache.
  if (cache == nullptr) cache = new CFOPenCache();
  return cache;
}

void FODestroyPenCache() {
  CFOPenCache*& cache = PenCacheSlot();
  delete cache;
  cache = nullptr;
}

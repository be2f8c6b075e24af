// The process-wide brush cache, keyed by (fill type, colour): 0 hollow, 1-2 solid, 3-35 the 8 x 8
// pattern bitmaps, 36-41 hatches, anything else the stock null brush.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CFOBrushEntry {
 public:
  CFOBrushEntry(int fillType, COLORREF color) : m_nFillType(fillType), m_crColor(color) {}
  ~CFOBrushEntry();
  CFOBrushEntry(const CFOBrushEntry&) = delete;
  CFOBrushEntry& operator=(const CFOBrushEntry&) = delete;

  BOOL Matches(int fillType, COLORREF color) const { return m_nFillType == fillType && m_crColor == color; }
  HBRUSH GetBrush();

 private:
  HBRUSH m_hBrush = nullptr;
  int m_nFillType;
  COLORREF m_crColor;
};

class CFOBrushCache {
 public:
  CFOBrushCache() = default;
  ~CFOBrushCache() = default;
  CFOBrushCache(const CFOBrushCache&) = delete;
  CFOBrushCache& operator=(const CFOBrushCache&) = delete;

  HBRUSH GetBrush(int fillType, COLORREF color);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<std::unique_ptr<CFOBrushEntry>> m_entries;
};

CFOBrushCache* FOGetBrushCache();
void FODestroyBrushCache();

// A new brush for a fill type (the caller deletes it); the rule of the cache entries and of the
// property objects' own brush makers.
HBRUSH FOCreateFillTypeBrush(int fillType, COLORREF color);

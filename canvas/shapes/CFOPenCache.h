// The process-wide pen cache: thousands of shapes with the same look share one pen. Entries are
// keyed by (style, width, colour), created on first request and live until the cache is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CFOPenEntry {
 public:
  CFOPenEntry(int style, int width, COLORREF color) : m_nStyle(style), m_nWidth(width), m_crColor(color) {}
  virtual ~CFOPenEntry();
  CFOPenEntry(const CFOPenEntry&) = delete;
  CFOPenEntry& operator=(const CFOPenEntry&) = delete;

  BOOL Matches(int style, int width, COLORREF color) const {
    return m_nStyle == style && m_nWidth == width && m_crColor == color;
  }
  // The pen, created on first use; it belongs to the entry.
  HPEN GetPen();

 private:
  HPEN m_hPen = nullptr;
  int m_nStyle;
  int m_nWidth;
  COLORREF m_crColor;
};

class CFOPenCache {
 public:
  CFOPenCache() = default;
  ~CFOPenCache() = default;
  CFOPenCache(const CFOPenCache&) = delete;
  CFOPenCache& operator=(const CFOPenCache&) = delete;

  // Linear search from the head; a miss appends an entry at the tail.
  HPEN GetPen(int style, int width, COLORREF color);
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<std::unique_ptr<CFOPenEntry>> m_entries;
};

CFOPenCache* FOGetPenCache();
void FODestroyPenCache();

// The dash array of a wide styled pen (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot) of width w: an
// entry of 1 is not scaled. Returns the number of entries written (at most 6), 0 for other styles.
int FOGetPenDashes(int style, int width, DWORD dashes[6]);

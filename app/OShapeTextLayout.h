// The caption of the program's picture and text shapes laid out in lines: cut at the delimiters
// (a multi-line shape) or kept whole (a single-line one), measured once and placed by the shape's
// alignments. It stays valid until the shape moves or is scaled.
#pragma once

#include <vector>

#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

class CFODrawShape;

class OShapeTextLayout {
 public:
  // Measures the shape's caption with the DC's font. Empty pieces between delimiters give no line.
  void Layout(HDC dc, const CFODrawShape& shape, const char16_t* delimiters);
  // Each line with TextOut, one line height below the last, in the laid-out alignment.
  void DrawLines(HDC dc) const;
  void Invalidate() { m_bStale = true; }
  bool IsStale() const { return m_bStale; }

  const std::vector<CString>& GetLines() const { return m_lines; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  int GetTotalHeight() const { return m_nTotalHeight; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  UINT GetAlignment() const { return m_nAlign; }

 private:
  std::vector<CString> m_lines;
  int m_nTotalHeight = 0;
  int m_nMaxWidth = 0;
  UINT m_nAlign = 0;
  int m_nLineHeight = 0;
  int m_nX = 0;
  int m_nY = 0;
  bool m_bStale = true;
};

/*
 * Splits a shape's caption into lines, measures them with the DC's current font, and fixes a start
 * point and a TextOut alignment from the shape's alignment properties. DrawLines replays that
 * result until Invalidate marks it stale. Callers test IsStale and call Layout before drawing.
 */
#include "app/OShapeTextLayout.h"

#include <algorithm>

#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"

void OShapeTextLayout::Layout(HDC dc, const CFODrawShape& shape, const char16_t* delimiters) {
  m_lines.clear();
  const CString caption = shape.GetCaption();
  // A single-line shape keeps its caption whole as one line, delimiters included, even when the
  // caption is empty.
  if (!FOShapeBool(&shape, P_ID_MULTI_LINE)) {
    m_lines.push_back(caption);
  } else {
    const std::u16string& text = caption.str();
    std::size_t start = 0;
    // The loop runs while start is at most text.size(), so the last piece is read, and an npos
    // from find_first_of is clamped to the end. For "a\r\nb" the pieces are "a", "" and "b"; the
    // empty one is skipped, which leaves two lines.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
      if (end > start) m_lines.emplace_back(std::u16string_view(text).substr(start, end - start));
      start = end + 1;
    }
  }
  m_nTotalHeight = 0;
  m_nMaxWidth = 0;
  m_nAlign = 0;
  for (const CString& line : m_lines) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, line, line.GetLength(), &size);
    m_nTotalHeight += size.cy;
    // The last line's height becomes the step between all lines.
    m_nLineHeight = size.cy;
    m_nMaxWidth = std::max<int>(m_nMaxWidth, size.cx);
  }
  const CRect r = shape.GetBoundRect();
  switch (FOShapeInt(&shape, P_ID_VERT_ALIGN)) {
    // Vertical alignment 1 centres the block: for bounds 0..100 with two 16-pixel lines, y =
    // (0+100-32)/2 = 34. Alignment 2 puts the block against the bottom, and any other value puts
    // it at the top.
    case 1: m_nY = (r.top + r.bottom - m_nTotalHeight) / 2; break;
    case 2: m_nY = r.bottom - m_nTotalHeight; break;
    default: m_nY = r.top; break;
  }
  switch (FOShapeInt(&shape, P_ID_HORZ_ALIGN)) {
    case 1:
      // m_nX is the anchor that TA_CENTER or TA_RIGHT lines up each line against, so lines of
      // different widths share a centre or a right edge.
      m_nAlign = TA_CENTER;
      m_nX = (r.left + r.right) / 2;
      break;
    case 2:
      m_nAlign = TA_RIGHT;
      m_nX = r.right;
      break;
    default:
      m_nAlign = TA_LEFT;
      m_nX = r.left;
      break;
  }
  m_bStale = false;
}

void OShapeTextLayout::DrawLines(HDC dc) const {
  // The alignment stays set on the DC; callers must restore it themselves.
  SetTextAlign(dc, m_nAlign);
  int y = m_nY;
  for (const CString& line : m_lines) {
    TextOutW(dc, m_nX, y, line, line.GetLength());
    y += m_nLineHeight;
  }
}

/*
 * Builds and runs the more-colours palette. LoadColors computes the hexagon geometry and colours
 * from the client rectangle, using FOHslToRgb for the rings, and fills the grey row's colours.
 * AdjustLayout calls it, carves out the optional button strip and lets LayoutCells place the grey
 * row. Drawing marks the cell matching the current colour, and the mouse and key handlers turn
 * cells into select or cancel reports through the base class.
 */
#include "canvas/view/CFODropPaletteControl.h"

#include <cmath>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/FOPickerSupport.h"

namespace {

// Wraps the hue by one turn, then gives the channel on the HSL ramp. It rises from m1 to m2 over 0
// to 60 degrees, holds m2 up to 180, falls back over 180 to 240 and stays at m1 beyond that.
double HslChannel(double m1, double m2, double hue) {
  if (hue < 0) hue += 360;
  else if (hue > 360) hue -= 360;
  if (hue < 60) return m1 + (m2 - m1) * hue * 0.016666668;
  if (hue < 180) return m2;
  if (hue < 240) return m1 + (m2 - m1) * (240 - hue) * 0.016666668;
  return m1;
}

// Truncates, so 1.0 maps to 255 and 0.999 to 254.
BYTE HslByte(double value) { return static_cast<BYTE>(static_cast<int>(value * 255)); }

}  // namespace

COLORREF FOHslToRgb(double hue, double lightness, double saturation) {
  if (saturation == 0) {
    const BYTE v = HslByte(lightness);
    return RGB(v, v, v);
  }
  // Example: lightness 0.5 and saturation 1 give m2 = 1 and m1 = 0. At hue 0, red reads hue 120
  // (m2, so 255), green reads hue 0 (0), and blue reads hue -120, wrapped to 240 (m1, so 0), which
  // makes pure red.
  const double m2 = lightness > 0.5 ? lightness + saturation - lightness * saturation : lightness * (1 + saturation);
  const double m1 = 2 * lightness - m2;
  return RGB(HslByte(HslChannel(m1, m2, hue + 120)), HslByte(HslChannel(m1, m2, hue)),
             HslByte(HslChannel(m1, m2, hue - 120)));
}

CFODropPaletteControl::CFODropPaletteControl() : CFODropColorPaletteControl(kCells) {
  m_crCurrent = RGB(0, 0, 0);
  m_strLabel = u"Custom...";
  m_nMargin = 5;
}

void CFODropPaletteControl::LoadColors() {
  CRect area = m_rcClient;
  // 30 pixels at the bottom are left out, then the longer side is cut evenly to a centred square:
  // 240 by 200 loses 20 on each side.
  area.bottom -= 30;
  if (area.Width() > area.Height()) {
    const int cut = area.Width() - area.Height();
    area.left += cut / 2;
    area.right -= cut - cut / 2;
  } else {
    const int cut = area.Height() - area.Width();
    area.top += cut / 2;
    area.bottom -= cut - cut / 2;
  }
  // s is the hexagon size, so 13 rows of cells span the square: a height of 200 gives 200 / 13 + 1
  // = 16.
  const int s = area.Height() / 13 + 1;
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  m_cells[0].m_crColor = RGB(255, 255, 255);
  m_cells[0].SetHexagon(cx, cy, s);
  static const double kDirections[6][2] = {{-0.5, 0.8660254}, {-1, 0}, {-0.5, -0.8660254},
                                           {0.5, -0.8660254}, {1, 0},  {0.5, 0.8660254}};
  size_t cell = 1;
  // Ring k starts k cells right of the centre and walks k steps in each of six directions. Each
  // ring therefore holds 6k cells, and the six rings fill cells 1 to 126.
  for (int k = 1; k <= 6; ++k) {
    int x = cx + k * s, y = cy;
    // Lightness falls outwards, from about 0.96 on ring 1 to about 0.24 on ring 6.
    const double lightness = (7 - k) / 7.0 + 0.1;
    for (const auto& direction : kDirections) {
      // Steps are truncated to whole pixels: 0.866 * 16 gives 13.
      const int dx = static_cast<int>(direction[0] * s), dy = static_cast<int>(direction[1] * s);
      for (int step = 0; step < k; ++step) {
        // The hue is the cell's angle from the centre, truncated to whole degrees in -180 to 180;
        // HslChannel wraps the negative ones.
        const double hue = static_cast<int>(std::atan2(static_cast<double>(y - cy), static_cast<double>(x - cx)) *
                                            180.0 / 3.14159265358979323846);
        m_cells[cell].SetHexagon(x, y, s);
        m_cells[cell].m_crColor = FOHslToRgb(hue, lightness, 1.0);
        ++cell;
        x += dx;
        y += dy;
      }
    }
  }
  // The hidden cell gets an empty rectangle and the button face colour.
  CFOColorCellObj& hidden = m_cells[kHiddenCell];
  hidden.m_crColor = FOGetGlobalData().clrBtnFace;
  hidden.m_rect.SetRectEmpty();
  hidden.m_bHexagon = FALSE;
  // Greys run 240, 225 and so on down to 30 in cells 128 to 142, with black in 143.
  for (int i = 0; i < 15; ++i) {
    const BYTE g = static_cast<BYTE>(240 - 15 * i);
    m_cells[static_cast<size_t>(128 + i)].m_crColor = RGB(g, g, g);
  }
  m_cells[143].m_crColor = RGB(0, 0, 0);
}

void CFODropPaletteControl::AdjustLayout() {
  // The hexagons are placed here from m_rcClient; LayoutCells only places the grey row.
  LoadColors();
  CRect inner = m_rcClient;
  inner.DeflateRect(m_nMargin, m_nMargin);
  // With a button, the button takes the bottom 18 pixels and a 4-pixel separator sits above it.
  // The cells lose 24 pixels, leaving a 2-pixel gap.
  if (m_bHasButton) {
    m_rcSeparator = CRect(inner.left, inner.bottom - 22, inner.right, inner.bottom - 18);
    m_rcButton = m_rcSavedButton = CRect(inner.left, inner.bottom - 18, inner.right, inner.bottom);
    inner.bottom -= 24;
  } else {
    m_rcSeparator.SetRectEmpty();
    m_rcButton.SetRectEmpty();
    m_rcSavedButton.SetRectEmpty();
  }
  m_rcCells = inner;
  LayoutCells(inner);
}

void CFODropPaletteControl::LayoutCells(const CRect& area) {
  const int width = area.Width(), height = area.Height();
  // The grey row takes the bottom ninth; with a height of 180 it starts 160 below the top.
  // Dividing i * width by 16 spreads the remainder over the cells.
  const int top = area.top + 8 * height / 9, bottom = area.top + height;
  for (int i = 0; i < 16; ++i) {
    CFOColorCellObj& cell = m_cells[static_cast<size_t>(128 + i)];
    cell.m_rect = CRect(area.left + i * width / 16, top, area.left + (i + 1) * width / 16, bottom);
    cell.m_bHexagon = FALSE;
  }
}

void CFODropPaletteControl::OnDraw(CDC* dc) {
  CFOGlobalData& data = FOGetGlobalData();
  HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), data.fontMenu);
  dc->FillSolidRect(&m_rcClient, data.clrBtnFace);
  // Frame type 14 adds a double 3D frame.
  if (m_nFrameType == 14) {
    CRect frame = m_rcClient;
    dc->Draw3dRect(&frame, data.clrBtnShadow, data.clrBtnHilite);
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, data.clrBtnHilite, data.clrBtnShadow);
  }
  for (size_t i = 0; i < m_cells.size(); ++i)
    if (i != kHiddenCell) m_cells[i].OnDraw(dc);
  // FindLastCell picks the marked cell. When the colour matches no cell, the more button is told
  // so; a colour held only by the hidden cell gets no mark.
  const int selected = FindLastCell(m_crCurrent);
  if (selected >= 0 && selected != kHiddenCell) m_cells[static_cast<size_t>(selected)].DrawSelected(dc);
  if (m_bHasButton) DrawMoreButton(dc, selected < 0);
  if (oldFont != nullptr) ::SelectObject(dc->GetSafeHdc(), oldFont);
}

BOOL CFODropPaletteControl::TrackCellAt(int x, int y) {
  if (!CFODropColorPaletteControl::TrackCellAt(x, y)) return FALSE;
  // Outside a popup every tracked cell is reported at once.
  if (!m_bPopup) OnSelectColor(m_crCurrent, 0);
  return TRUE;
}

void CFODropPaletteControl::OnLButtonUp(int x, int y) {
  m_bButtonLit = FALSE;
  const int hit = CellAt(x, y);
  // A release over no cell chooses nothing.
  if (hit >= 0) OnSelectColor(m_cells[static_cast<size_t>(hit)].m_crColor, 0);
}

void CFODropPaletteControl::OnDoubleClick(int x, int y) {
  const int hit = CellAt(x, y);
  if (hit < 0) return;
  // The old and new marks are invalidated before the double click is reported.
  const int old = FindLastCell(m_crCurrent);
  m_crCurrent = m_cells[static_cast<size_t>(hit)].m_crColor;
  InvalidateCell(old);
  InvalidateCell(hit);
  OnSelectColor(m_crCurrent, FO_PICKER_DOUBLE_CLICK);
}

void CFODropPaletteControl::OnKeyDown(UINT key) {
  // Keys move from the first cell with the current colour, or from cell 0 when none has it; the
  // index wraps at both ends.
  int index = FindFirstCell(m_crCurrent);
  if (index < 0) index = 0;
  int next;
  switch (key) {
    case VK_LEFT:
    case VK_UP: next = index > 0 ? index - 1 : kCells - 1; break;
    case VK_RIGHT:
    case VK_DOWN: next = (index + 1) % kCells; break;
    case VK_TAB: {
      // Tab moves focus to the previous tab stop of the host window's parent.
      CWnd* parent = m_pWnd != nullptr ? m_pWnd->GetParent() : nullptr;
      CWnd* previous = parent != nullptr ? parent->GetNextDlgTabItem(m_pWnd, TRUE) : nullptr;
      if (previous != nullptr) previous->SetFocus();
      return;
    }
    case VK_RETURN:
      // Return and Escape answer only in a popup.
      if (m_bPopup) OnSelectColor(m_crCurrent, 0);
      return;
    case VK_ESCAPE:
      if (m_bPopup) OnCancelColor(m_crCurrent, 0);
      return;
    default: return;
  }
  const COLORREF color = m_cells[static_cast<size_t>(next)].m_crColor;
  // The new colour becomes current and is posted as an OK, so the arrows report each step.
  SetCurrentColor(color);
  PostToWindow(WM_FO_SELECTCOLOROK, color, 0);
}

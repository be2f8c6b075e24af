/*
 * Keeps a grid of colour cells for a drop-down or popup palette, with an optional button for more
 * colours. Init stores the window, colour and area, and AdjustLayout fills the cells from the
 * standard table and places cells, separator and button, which OnDraw then paints. The mouse and
 * key handlers change the current colour, repaint only the affected cells and post picker messages
 * to the window, hiding it when it is a popup. The current colour is shared by drawing, tracking
 * and keys; a colour held by no cell shows as a swatch on the button.
 */
#include "canvas/view/CFODropColorPaletteControl.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/FOPickerSupport.h"
#include "platform/gdi/text/Text.h"
#include "res/resource.h"
#include "support/Localisation.h"

namespace {

// The 48 standard colours, column by column: eight hues, six shades each from light to dark.
constexpr COLORREF kPaletteColors[48] = {
    RGB(255, 255, 255), RGB(224, 224, 224), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),   RGB(0, 0, 0),
    RGB(255, 192, 192), RGB(255, 128, 128), RGB(255, 0, 0),     RGB(192, 0, 0),     RGB(128, 0, 0),    RGB(64, 0, 0),
    RGB(255, 224, 192), RGB(255, 224, 128), RGB(255, 192, 0),   RGB(255, 128, 0),   RGB(128, 64, 0),   RGB(128, 64, 64),
    RGB(255, 255, 192), RGB(255, 255, 128), RGB(255, 255, 0),   RGB(192, 192, 0),   RGB(128, 128, 0),  RGB(64, 64, 0),
    RGB(192, 255, 192), RGB(128, 255, 128), RGB(0, 255, 0),     RGB(0, 192, 0),     RGB(0, 128, 0),    RGB(0, 64, 0),
    RGB(192, 255, 255), RGB(128, 255, 255), RGB(0, 255, 255),   RGB(0, 192, 192),   RGB(0, 128, 128),  RGB(0, 64, 64),
    RGB(192, 192, 255), RGB(128, 128, 255), RGB(0, 0, 255),     RGB(0, 0, 192),     RGB(0, 0, 128),    RGB(0, 0, 64),
    RGB(255, 192, 255), RGB(255, 128, 255), RGB(255, 0, 255),   RGB(192, 0, 192),   RGB(128, 0, 128),  RGB(64, 0, 64),
};

}  // namespace

// Delegates to 48 cells, matching the default 6 rows by 8 columns, and loads the button label.
CFODropColorPaletteControl::CFODropColorPaletteControl() : CFODropColorPaletteControl(48) {
  m_strLabel = LangLoadString(IDS_FO_MORE_COLORS);
}

CFODropColorPaletteControl::CFODropColorPaletteControl(int cellCount) : m_cells(static_cast<size_t>(cellCount)) {}

void CFODropColorPaletteControl::Init(CWnd* window, COLORREF color, const CRect& rect, BOOL popup) {
  m_pWnd = window;
  m_crCurrent = color;
  m_rcClient = rect;
  m_bPopup = popup;
  AdjustLayout();
}

void CFODropColorPaletteControl::LoadColors() {
  // The table runs hue by hue with six shades each, while cells run row by row, so cell k takes
  // entry column*6+row. Cell 10 (row 1, column 2) takes entry 13.
  for (int k = 0; k < 48; ++k) {
    const int row = k / m_nColumns, column = k % m_nColumns;
    m_cells[static_cast<size_t>(k)].m_crColor = kPaletteColors[column * 6 + row];
  }
}

void CFODropColorPaletteControl::AdjustLayout() {
  LoadColors();
  CRect inner = m_rcClient;
  // The sides and bottom lose the margin; the top loses only 4 pixels.
  inner.DeflateRect(m_nMargin, 4, m_nMargin, m_nMargin);
  m_rcCells = inner;
  if (m_bHasButton) {
    // With the button, an 18-pixel strip sits at the bottom with a 4-pixel separator above it, and
    // the cells stop 2 pixels higher. For rect (0,0,200,180) with margin 8, inner is
    // (8,4,192,172), separator (8,150,192,154), button (8,154,192,172), and the cells end at 148.
    m_rcSeparator = CRect(inner.left, inner.bottom - 22, inner.right, inner.bottom - 18);
    m_rcButton = m_rcSavedButton = CRect(inner.left, inner.bottom - 18, inner.right, inner.bottom);
    m_rcCells.bottom = inner.bottom - 24;
  }
  // A popup leaves room above the cells for the grip that OnDraw paints.
  if (m_bPopup) m_rcCells.top = inner.top + 10;
  LayoutCells(m_rcCells);
}

void CFODropColorPaletteControl::LayoutCells(const CRect& area) {
  const double width = area.Width(), height = area.Height();
  for (int k = 0; k < m_nRows * m_nColumns; ++k) {
    const int column = k % m_nColumns, row = k / m_nColumns;
    // Each edge comes from its index times the cell fraction, so neighbouring cells share an edge
    // and rounding does not add up. A 184-wide area gives column 3 the span from 69 to 92 past its
    // left.
    auto x = [&](int i) { return area.left + static_cast<int>(i * (1.0 / m_nColumns) * width); };
    auto y = [&](int j) { return area.top + static_cast<int>(j * (1.0 / m_nRows) * height); };
    CFOColorCellObj& cell = m_cells[static_cast<size_t>(k)];
    cell.m_rect = CRect(x(column), y(row), x(column + 1), y(row + 1));
    cell.m_bHexagon = FALSE;
  }
}

void CFODropColorPaletteControl::Relayout() { AdjustLayout(); }

int CFODropColorPaletteControl::FindLastCell(COLORREF color) const {
  for (int i = static_cast<int>(m_cells.size()) - 1; i >= 0; --i)
    if (m_cells[static_cast<size_t>(i)].m_crColor == color) return i;
  return -1;
}

int CFODropColorPaletteControl::FindFirstCell(COLORREF color) const {
  for (size_t i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].m_crColor == color) return static_cast<int>(i);
  return -1;
}

int CFODropColorPaletteControl::CellAt(int x, int y) const {
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const CFOColorCellObj& cell = m_cells[i];
    // Cells never laid out, or of zero size, are skipped unless they are hexagons.
    if (!cell.m_bHexagon && cell.m_rect.IsRectEmpty()) continue;
    if (cell.HitTest(x, y)) return static_cast<int>(i);
  }
  return -1;
}

void CFODropColorPaletteControl::InvalidateRect(const CRect& rect) {
  if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr) m_pWnd->InvalidateRect(&rect, FALSE);
}

void CFODropColorPaletteControl::InvalidateCell(int index) {
  // A negative index, such as the -1 from FindLastCell, is ignored.
  if (index < 0) return;
  CRect bounds = m_cells[static_cast<size_t>(index)].GetBounds();
  // A 2-pixel margin around the cell is repainted too.
  bounds.InflateRect(2, 2);
  InvalidateRect(bounds);
}

void CFODropColorPaletteControl::PostToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr) m_pWnd->PostMessage(message, wParam, lParam);
}

void CFODropColorPaletteControl::HideIfPopup() {
  if (m_bPopup && m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr) m_pWnd->ShowWindow(SW_HIDE);
}

void CFODropColorPaletteControl::SetCurrentColor(COLORREF color) {
  const int old = FindLastCell(m_crCurrent);
  m_crCurrent = color;
  const int now = FindLastCell(color);
  // When no cell holds the new colour, only the button is repainted, since it then shows the
  // colour as a swatch.
  if (now < 0) {
    InvalidateRect(m_rcSavedButton);
    return;
  }
  InvalidateCell(old);
  InvalidateCell(now);
}

BOOL CFODropColorPaletteControl::TrackCellAt(int x, int y) {
  const int hit = CellAt(x, y);
  if (hit >= 0) {
    const int old = FindLastCell(m_crCurrent);
    m_crCurrent = m_cells[static_cast<size_t>(hit)].m_crColor;
    InvalidateCell(old);
    InvalidateCell(hit);
    return TRUE;
  }
  // Outside every cell, a point on the button only lights it; OnLButtonUp turns the light off.
  if (m_bHasButton && m_rcButton.PtInRect(CPoint(x, y))) {
    m_bButtonLit = TRUE;
    InvalidateRect(m_rcButton);
  }
  return FALSE;
}

void CFODropColorPaletteControl::OnLButtonUp(int x, int y) {
  // The light goes off on every release, wherever the point is.
  if (m_bButtonLit) {
    m_bButtonLit = FALSE;
    InvalidateRect(m_rcButton);
  }
  const int hit = CellAt(x, y);
  if (hit >= 0) {
    OnSelectColor(m_cells[static_cast<size_t>(hit)].m_crColor, 0);
  } else if (m_bHasButton && m_rcButton.PtInRect(CPoint(x, y))) {
    // The button asks the window for more colours, passing the current colour, and then a popup
    // hides.
    PostToWindow(WM_FO_SELECTMORECOLOR, m_crCurrent, 0);
    HideIfPopup();
  }
}

void CFODropColorPaletteControl::OnSelectColor(COLORREF color, LPARAM lParam) {
  PostToWindow(WM_FO_SELECTCOLOROK, color, lParam);
  // The full saved button rect is repainted so its swatch, if one is shown, is refreshed.
  if (m_bHasButton) InvalidateRect(m_rcSavedButton);
  HideIfPopup();
}

void CFODropColorPaletteControl::OnCancelColor(COLORREF color, LPARAM lParam) {
  PostToWindow(WM_FO_SELECTCOLORCANCEL, color, lParam);
  if (m_bHasButton) InvalidateRect(m_rcSavedButton);
  HideIfPopup();
}

// Arrow keys move from the first cell holding the current colour (cell 0 when none does) and post
// the new colour as an arrow step. Escape and Return act only in a popup. Tab posts a request for
// more colours, and Shift+Tab moves the focus back one tab stop.
void CFODropColorPaletteControl::OnKeyDown(UINT key) {
  const int count = m_nRows * m_nColumns;
  int index = FindFirstCell(m_crCurrent);
  if (index < 0) index = 0;
  const int row = index / m_nColumns, column = index % m_nColumns;
  int next = index;
  switch (key) {
    case VK_ESCAPE:
    case VK_CANCEL:
      if (m_bPopup) OnCancelColor(m_crCurrent, 0);
      return;
    case VK_RETURN:
      if (m_bPopup) OnSelectColor(m_crCurrent, 0);
      return;
    case VK_TAB:
      if (::GetKeyState(VK_SHIFT) < 0) {
        CWnd* parent = m_pWnd != nullptr ? m_pWnd->GetParent() : nullptr;
        CWnd* previous = parent != nullptr ? parent->GetNextDlgTabItem(m_pWnd, TRUE) : nullptr;
        if (previous != nullptr) previous->SetFocus();
      } else if (m_bHasButton) {
        PostToWindow(WM_FO_SELECTMORECOLOR, m_crCurrent, 0);
      }
      return;
    // Left stops at cell 0; Right wraps from the last cell to the first.
    case VK_LEFT: next = index > 0 ? index - 1 : 0; break;
    case VK_RIGHT: next = (index + 1) % count; break;
    // Up from the top row jumps to the bottom row of the same column, so index 3 goes to 43. Down
    // from the bottom row returns to the top, so 43 goes to 3.
    case VK_UP: next = row > 0 ? index - m_nColumns : (m_nRows - 1) * m_nColumns + column; break;
    case VK_DOWN: next = row < m_nRows - 1 ? index + m_nColumns : column; break;
    default: return;
  }
  const COLORREF color = m_cells[static_cast<size_t>(next)].m_crColor;
  SetCurrentColor(color);
  // The arrow-step lParam marks the post as a move, not a final choice.
  PostToWindow(WM_FO_SELECTCOLOROK, color, FO_PICKER_ARROW_STEP);
}

void CFODropColorPaletteControl::OnDraw(CDC* dc) {
  CFOGlobalData& data = FOGetGlobalData();
  HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), data.fontMenu);
  CRect area = m_rcClient;
  // A 1-pixel ring in the button-face colour frames the menu-coloured interior.
  area.DeflateRect(1, 1);
  dc->FillSolidRect(&area, data.clrBtnFace);
  area.DeflateRect(1, 1);
  dc->FillSolidRect(&area, FOGetMenuBackColor());
  if (m_bPopup) {
    const CRect grip(m_rcClient.left + m_nMargin, m_rcClient.top + 4, m_rcClient.right - m_nMargin, m_rcClient.top + 11);
    dc->FillSolidRect(&grip, data.clrBtnFace);
    // The grip band sits in the 10-pixel gap that AdjustLayout leaves above the cells in a popup.
    FOFillGrip(dc, grip.left + 40, grip.top, grip.right - 40, grip.bottom);
  }
  for (CFOColorCellObj& cell : m_cells) cell.OnDraw(dc);
  const int selected = FindLastCell(m_crCurrent);
  // The selection mark is drawn after all cells, so no neighbour paints over it.
  if (selected >= 0) m_cells[static_cast<size_t>(selected)].DrawSelected(dc);
  if (m_bHasButton) {
    CRect line = m_rcSeparator;
    line.bottom -= 2;
    dc->Draw3dRect(&line, data.clrBtnShadow, RGB(255, 255, 255));
    // The button shows a swatch when the current colour is in no cell.
    DrawMoreButton(dc, selected < 0);
    if (m_bButtonLit) DrawButtonFocus(dc);
  }
  if (oldFont != nullptr) ::SelectObject(dc->GetSafeHdc(), oldFont);
}

void CFODropColorPaletteControl::DrawMoreButton(CDC* dc, BOOL custom) {
  CFOGlobalData& data = FOGetGlobalData();
  dc->FillSolidRect(&m_rcButton, m_bButtonLit ? FOGetLitColor() : FOGetMenuBackColor());
  // m_rcButton is reset from the saved rect on each draw, then narrowed beside the swatch, so hit
  // tests after a custom draw exclude the swatch.
  m_rcButton = m_rcSavedButton;
  CRect swatch;
  if (custom) {
    // The swatch takes the rightmost 21 pixels, with 2 more kept clear beside the label.
    swatch = CRect(m_rcSavedButton.right - 21, m_rcSavedButton.top, m_rcSavedButton.right, m_rcSavedButton.bottom);
    m_rcButton.right = m_rcSavedButton.right - 23;
  }
  if (!m_strLabel.IsEmpty()) {
    CRect text = m_rcButton;
    text.DeflateRect(2, 2);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(m_strLabel, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
  }
  if (custom) {
    dc->Draw3dRect(&swatch, data.clrBtnShadow, RGB(255, 255, 255));
    // Inside its 3D frame, the swatch is inset 4 pixels, filled with the current colour and
    // outlined in the shadow colour.
    swatch.DeflateRect(4, 4);
    dc->FillSolidRect(&swatch, m_crCurrent);
    HBRUSH frame = ::CreateSolidBrush(data.clrBtnShadow);
    ::FrameRect(dc->GetSafeHdc(), &swatch, frame);
    ::DeleteObject(frame);
  }
}

// Draws a black outer frame, a white frame inside it, another white frame after the inset, and a
// dotted focus rectangle on that last one.
void CFODropColorPaletteControl::DrawButtonFocus(CDC* dc) {
  CRect frame = m_rcButton;
  ::FrameRect(dc->GetSafeHdc(), &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  frame.DeflateRect(1, 1);
  ::FrameRect(dc->GetSafeHdc(), &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  frame.DeflateRect(m_nFocusInset, m_nFocusInset);
  ::FrameRect(dc->GetSafeHdc(), &frame, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  dc->DrawFocusRect(&frame);
}

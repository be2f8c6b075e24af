/*
 * Keeps the five pen-style cells, lays them out in the client rectangle given to Init and tracks
 * the current style in m_nCurrent. Tracking and the arrow keys only move the current cell and
 * repaint. A button release on a cell, or Enter in a popup, posts the choice to the window, and
 * Esc posts a cancel; a popup hides itself after posting. Layout, invalidation and posting rest on
 * the rectangle and window that Init stores.
 */
#include "canvas/view/CFOLineTypeControl.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/FOPickerSupport.h"

CFOLineTypeControl::CFOLineTypeControl() { LoadValues(); }

void CFOLineTypeControl::Init(CWnd* window, int value, const CRect& rect, BOOL popup) {
  m_pWnd = window;
  m_nCurrent = value;
  m_rcClient = rect;
  m_bPopup = popup;
  AdjustLayout();
}

void CFOLineTypeControl::LoadValues() {
  // Each cell's value is its index, 0 to 4, and it serves as the pen style.
  for (int i = 0; i < kCells; ++i) m_cells[i].SetValue(i);
}

void CFOLineTypeControl::AdjustLayout() {
  LoadValues();
  CRect inner = m_rcClient;
  // 8 pixels are left on the sides and at the bottom and 4 at the top; a popup takes 10 more at
  // the top for its grip bar.
  inner.DeflateRect(m_nMargin, 4, m_nMargin, m_nMargin);
  if (m_bPopup) inner.top += 10;
  LayoutCells(inner.left, inner.top, inner.right, inner.bottom);
}

void CFOLineTypeControl::LayoutCells(int left, int top, int right, int bottom) {
  // Each cell gets a fifth of the height, truncated: 103 pixels give cells of 20, and the last 3
  // pixels stay empty.
  const int h = static_cast<int>(0.2 * (bottom - top));
  for (int k = 0; k < kCells; ++k) m_cells[k].m_rect = CRect(left, top + k * h, right, top + (k + 1) * h);
}

void CFOLineTypeControl::Relayout() { AdjustLayout(); }

int CFOLineTypeControl::FindCell(int value) const {
  for (int i = 0; i < kCells; ++i)
    if (m_cells[i].m_nValue == value) return i;
  return -1;
}

int CFOLineTypeControl::CellAt(int x, int y) const {
  for (int i = 0; i < kCells; ++i)
    if (m_cells[i].HitTest(x, y)) return i;
  return -1;
}

void CFOLineTypeControl::InvalidateCell(int index) {
  // An index of -1, from a value that has no cell, and a missing window are both ignored.
  if (index < 0 || m_pWnd == nullptr || m_pWnd->GetSafeHwnd() == nullptr) return;
  CRect bounds = m_cells[index].m_rect;
  bounds.InflateRect(2, 2);
  m_pWnd->InvalidateRect(&bounds, FALSE);
}

void CFOLineTypeControl::SetCurrentValue(int value) {
  // The old cell is looked up before m_nCurrent changes, so both the old and the new cell are
  // repainted.
  const int old = FindCell(m_nCurrent);
  m_nCurrent = value;
  InvalidateCell(old);
  InvalidateCell(FindCell(value));
}

BOOL CFOLineTypeControl::TrackCellAt(int x, int y) {
  const int hit = CellAt(x, y);
  if (hit < 0) return FALSE;
  SetCurrentValue(m_cells[hit].m_nValue);
  return TRUE;
}

void CFOLineTypeControl::OnLButtonUp(int x, int y) {
  const int hit = CellAt(x, y);
  // Only a release over a cell chooses; the value goes out with lParam 0.
  if (hit >= 0) OnSelectValue(m_cells[hit].m_nValue, 0);
}

void CFOLineTypeControl::PostAndHide(UINT message, int value, LPARAM lParam) {
  if (m_pWnd == nullptr || m_pWnd->GetSafeHwnd() == nullptr) return;
  m_pWnd->PostMessage(message, static_cast<WPARAM>(value), lParam);
  // The message is posted, so the window receives it after this returns, when a popup is already
  // hidden.
  if (m_bPopup) m_pWnd->ShowWindow(SW_HIDE);
}

void CFOLineTypeControl::OnSelectValue(int value, LPARAM lParam) { PostAndHide(WM_FO_SELECTLINETYPEOK, value, lParam); }

void CFOLineTypeControl::OnCancelValue(int value, LPARAM lParam) {
  PostAndHide(WM_FO_SELECTLINETYPECANCEL, value, lParam);
}

void CFOLineTypeControl::OnKeyDown(UINT key) {
  int index = FindCell(m_nCurrent);
  // When the current value has no cell, the keys start from the first cell.
  if (index < 0) index = 0;
  int next = index;
  switch (key) {
    case VK_ESCAPE:
    case VK_CANCEL:
      if (m_bPopup) OnCancelValue(m_nCurrent, 0);
      return;
    case VK_RETURN:
      if (m_bPopup) OnSelectValue(m_nCurrent, 0);
      return;
    // Up and Down wrap around; Left stops at the first cell, while Right wraps from the last cell
    // to the first.
    case VK_UP: next = index > 0 ? index - 1 : kCells - 1; break;
    case VK_DOWN: next = (index + 1) % kCells; break;
    case VK_LEFT: next = index > 0 ? index - 1 : 0; break;
    case VK_RIGHT: next = (index + 1) % kCells; break;
    default: return;
  }
  SetCurrentValue(m_cells[next].m_nValue);
}

void CFOLineTypeControl::OnDraw(CDC* dc) {
  CFOGlobalData& data = FOGetGlobalData();
  CRect area = m_rcClient;
  // The outer pixel ring is left as it was, the next ring gets the button-face colour and the
  // inside gets the menu background.
  area.DeflateRect(1, 1);
  dc->FillSolidRect(&area, data.clrBtnFace);
  area.DeflateRect(1, 1);
  dc->FillSolidRect(&area, FOGetMenuBackColor());
  if (m_bPopup) {
    const CRect grip(m_rcClient.left + m_nMargin, m_rcClient.top + 4, m_rcClient.right - m_nMargin, m_rcClient.top + 11);
    dc->FillSolidRect(&grip, data.clrBtnFace);
    FOFillGrip(dc, grip.left + 40, grip.top, grip.right - 40, grip.bottom);
  }
  int selected = -1;
  for (int i = 0; i < kCells; ++i) {
    const BOOL isCurrent = m_cells[i].m_nValue == m_nCurrent;
    m_cells[i].OnDraw(dc, isCurrent);
    if (isCurrent) selected = i;
  }
  // The current cell's frames are drawn once every cell is painted; when the current value has no
  // cell, no frames are drawn.
  if (selected >= 0) m_cells[selected].DrawSelected(dc);
}

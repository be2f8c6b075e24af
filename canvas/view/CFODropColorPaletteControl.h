// The palette of 48 standard colours (six shades of eight hues) with a "More Colors..." button: it
// lays the cells out, paints them and turns the mouse and keys into the picker messages it posts to
// its window.
#pragma once

#include <vector>

#include "canvas/view/CFOColorCellObj.h"
#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/ui/CWnd.h"

class CFODropColorPaletteControl : public CObject {
 public:
  CFODropColorPaletteControl();
  ~CFODropColorPaletteControl() override = default;

  virtual void Init(CWnd* window, COLORREF color, const CRect& rect, BOOL popup);
  virtual void AdjustLayout();
  virtual void LayoutCells(const CRect& area);
  virtual void LoadColors();
  virtual void OnDraw(CDC* dc);
  virtual void Relayout();
  // The cell under the point becomes current (old and new cells repainted); otherwise the button
  // lights up under the point. TRUE when a cell was hit.
  virtual BOOL TrackCellAt(int x, int y);
  virtual void OnSelectColor(COLORREF color, LPARAM lParam);
  virtual void OnCancelColor(COLORREF color, LPARAM lParam);
  virtual void DrawMoreButton(CDC* dc, BOOL custom);
  virtual void DrawButtonFocus(CDC* dc);
  // The release of a press: a cell under the point is chosen; the button asks for more colours.
  virtual void OnLButtonUp(int x, int y);
  virtual void OnKeyDown(UINT key);

  // Makes the colour current, repainting the old and new cells (the button when no cell has it).
  void SetCurrentColor(COLORREF color);
  COLORREF GetCurrentColor() const { return m_crCurrent; }
  // The index of the last cell holding the colour, or -1.
  int FindLastCell(COLORREF color) const;
  // The index of the first cell holding the colour, or -1.
  int FindFirstCell(COLORREF color) const;
  // The first cell under the point, or -1.
  int CellAt(int x, int y) const;
  const std::vector<CFOColorCellObj>& GetCells() const { return m_cells; }
  CRect GetButtonRect() const { return m_rcButton; }
  CRect GetSeparatorRect() const { return m_rcSeparator; }
  CRect GetClientRect() const { return m_rcClient; }
  BOOL IsButtonLit() const { return m_bButtonLit; }
  void SetHasButton(BOOL has) { m_bHasButton = has; }

 protected:
  explicit CFODropColorPaletteControl(int cellCount);
  void InvalidateCell(int index);
  void InvalidateRect(const CRect& rect);
  void PostToWindow(UINT message, WPARAM wParam, LPARAM lParam);
  void HideIfPopup();

  std::vector<CFOColorCellObj> m_cells;
  CRect m_rcCells;
  CRect m_rcClient;
  CRect m_rcButton;
  CRect m_rcSavedButton;
  CRect m_rcSeparator;
  COLORREF m_crCurrent = RGB(0, 0, 0);
  CWnd* m_pWnd = nullptr;
  BOOL m_bPopup = FALSE;
  BOOL m_bButtonLit = FALSE;
  CString m_strLabel;
  int m_nRows = 6;
  int m_nColumns = 8;
  BOOL m_bHasButton = TRUE;
  int m_nMargin = 8;
  int m_nFocusInset = 1;
};

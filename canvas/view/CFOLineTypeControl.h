// The pen-style picker's control: five stacked cells, one per pen style (solid, dash, dot, dash-dot,
// dash-dot-dot); the mouse and the keys move the current style and a choice or a cancel is posted to
// the picker window.
#pragma once

#include "canvas/view/CFOLineTypeCellObj.h"
#include "framework/core/CObject.h"
#include "framework/ui/CWnd.h"

class CFOLineTypeControl : public CObject {
 public:
  CFOLineTypeControl();
  ~CFOLineTypeControl() override = default;

  virtual void Init(CWnd* window, int value, const CRect& rect, BOOL popup);
  virtual void AdjustLayout();
  virtual void LayoutCells(int left, int top, int right, int bottom);
  virtual void LoadValues();
  virtual void OnDraw(CDC* dc);
  virtual void Relayout();
  virtual BOOL TrackCellAt(int x, int y);
  virtual void OnSelectValue(int value, LPARAM lParam);
  virtual void OnCancelValue(int value, LPARAM lParam);
  virtual void OnLButtonUp(int x, int y);
  virtual void OnKeyDown(UINT key);

  // Makes the value current and repaints the old and new cell; notifies nobody.
  void SetCurrentValue(int value);
  int GetCurrentValue() const { return m_nCurrent; }
  int CellAt(int x, int y) const;
  const CFOLineTypeCellObj& GetCell(int index) const { return m_cells[index]; }
  CRect GetClientRect() const { return m_rcClient; }
  static constexpr int kCells = 5;

 private:
  int FindCell(int value) const;
  void InvalidateCell(int index);
  void PostAndHide(UINT message, int value, LPARAM lParam);

  CFOLineTypeCellObj m_cells[kCells];
  CRect m_rcClient;
  int m_nCurrent = 0;
  CWnd* m_pWnd = nullptr;
  BOOL m_bPopup = FALSE;
  int m_nMargin = 8;
};

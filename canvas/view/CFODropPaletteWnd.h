// The more-colours palette's child window: it passes the palette's messages on to its parent as they
// are (a double click keeps its mark).
#pragma once

#include "canvas/view/CFODropPaletteControl.h"
#include "canvas/view/CFOPickerWnd.h"

class CFODropPaletteWnd : public CFOPickerWnd {
 public:
  CFODropPaletteWnd() = default;
  ~CFODropPaletteWnd() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, COLORREF color, BOOL popup);
  CFODropPaletteControl* GetControl() const { return m_pControl; }

 protected:
  void DrawControl(CDC* dc) override;
  CRect GetLayoutRect() const override;
  void TrackControlAt(CPoint point) override;
  void ReleaseControlAt(CPoint point) override;
  void ControlKeyDown(UINT key) override;
  void DoubleClickAt(CPoint point) override;
  LRESULT OnPaletteMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaletteCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaletteMore(WPARAM wParam, LPARAM lParam);

  CFODropPaletteControl* m_pControl = nullptr;

  DECLARE_MESSAGE_MAP()
};

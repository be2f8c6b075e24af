// The window of the colour palette: it owns the palette control and passes the control's messages on
// to its owner with the owner's requester id.
#pragma once

#include "canvas/view/CFODropColorPaletteControl.h"
#include "canvas/view/CFOPickerWnd.h"

class CFODropColorPaletteWnd : public CFOPickerWnd {
 public:
  CFODropColorPaletteWnd() = default;
  ~CFODropColorPaletteWnd() override;

  // A popup (WS_POPUP | WS_VISIBLE, a tool window owned by the owner) at the rectangle; the style
  // argument is not used. FALSE when the window cannot be made.
  BOOL CreatePopup(DWORD style, const CRect& rect, CWnd* owner, UINT id, COLORREF color, BOOL popup);

  CFODropColorPaletteControl* GetControl() const { return m_pControl; }

 protected:
  void DrawControl(CDC* dc) override;
  CRect GetLayoutRect() const override;
  void TrackControlAt(CPoint point) override;
  void ReleaseControlAt(CPoint point) override;
  void ControlKeyDown(UINT key) override;

  LRESULT OnSelectColorOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectColorCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectMoreColor(WPARAM wParam, LPARAM lParam);

  CFODropColorPaletteControl* m_pControl = nullptr;

  DECLARE_MESSAGE_MAP()
};

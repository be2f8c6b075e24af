// The swatch of the more-colours dialog: the new colour in its upper half over the colour the dialog
// started with in its lower half.
#pragma once

#include "framework/ui/controls/CButton.h"

class CFOColorButton : public CButton {
 public:
  CFOColorButton() = default;

  // Routes the dialog's button control of that id through this object.
  BOOL Attach(UINT id, CWnd* parent);
  void SetNewColor(COLORREF color);
  void SetCurrentColor(COLORREF color);
  COLORREF GetNewColor() const { return m_crNew; }
  COLORREF GetCurrentColor() const { return m_crCurrent; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  virtual void DrawFrame(CDC* dc, const CRect& rect, int style);
  virtual void DrawHalves(CDC* dc, const CRect& rect, COLORREF color);

 protected:
  UINT OnGetDlgCode();
  void OnSysColorChange();

  COLORREF m_crCurrent = RGB(255, 255, 255);
  COLORREF m_crNew = RGB(255, 255, 255);

  DECLARE_MESSAGE_MAP()
};

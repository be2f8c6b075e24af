// The "More Colors" dialog: a honeycomb of colours with a row of greys, a screen colour picker (drag
// from the picker icon and read the pixel under the mouse), the standard colour dialog behind
// "Custom...", the colour as decimal RGB and hexadecimal text, and a swatch of the new colour over
// the one the dialog started with.
#pragma once

#include "canvas/view/CFOColorButton.h"
#include "canvas/view/CFODropPaletteWnd.h"
#include "framework/ui/CDialog.h"
#include "framework/ui/controls/CStatic.h"

class CFOMoreColorsDlg : public CDialog {
 public:
  explicit CFOMoreColorsDlg(CWnd* parent = nullptr);
  ~CFOMoreColorsDlg() override;

  // The colour in (set before DoModal) and out.
  COLORREF m_color = RGB(255, 255, 255);

  virtual void RealizeDialogPalette(BOOL force);
  virtual void EndPicking();

  BOOL IsPicking() const { return m_bPicking; }
  CFODropPaletteWnd& GetPaletteWnd() { return m_wndPalette; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Runs the standard colour dialog in place of this one and ends with its answer.
  void RunStandardDialog();
  void UpdateTexts();
  // The colour under a point of the screen becomes the dialog's colour.
  void TakeScreenColor(CPoint screenPoint);

  LRESULT OnSelectColorOK(WPARAM wParam, LPARAM lParam);
  void OnCustom();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnSysColorChange();
  void OnDestroy();

  CStatic m_wndPicker;
  CFODropPaletteWnd m_wndPalette;
  CFOColorButton m_wndSwatch;
  HPALETTE m_hPalette = nullptr;
  BOOL m_bPicking = FALSE;
  HICON m_hEmptyPickerIcon = nullptr;
  HICON m_hPickerIcon = nullptr;
  HCURSOR m_hPickerCursor = nullptr;
  HCURSOR m_hSavedCursor = nullptr;
  BOOL m_bFollowColorChanges = TRUE;

  DECLARE_MESSAGE_MAP()
};

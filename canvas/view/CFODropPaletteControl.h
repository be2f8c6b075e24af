// The more-colours palette: a honeycomb of 127 hexagonal cells (white in the middle, six rings of hues
// that darken outwards), a hidden cell of the button face, and a row of 15 greys and black. Being no
// popup, it reports every cell the mouse crosses at once, so its dialog follows the mouse live.
#pragma once

#include "canvas/view/CFODropColorPaletteControl.h"

// A colour from hue (degrees), lightness and saturation (0 to 1).
COLORREF FOHslToRgb(double hue, double lightness, double saturation);

class CFODropPaletteControl : public CFODropColorPaletteControl {
 public:
  CFODropPaletteControl();

  void AdjustLayout() override;
  void LayoutCells(const CRect& area) override;
  void LoadColors() override;
  void OnDraw(CDC* dc) override;
  BOOL TrackCellAt(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnKeyDown(UINT key) override;
  // A double click chooses the cell under the point with the double-click mark, which ends the dialog.
  void OnDoubleClick(int x, int y);

  void SetFrameType(int type) { m_nFrameType = type; }
  static constexpr int kCells = 144;
  static constexpr int kHiddenCell = 127;

 private:
  int m_nFrameType = 2;
};

// The colour dialog as an object: the starting colour and flags, DoModal and the chosen colour.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/dialogs/CommonDialogs.h"

class CColorDialog : public CObject {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  // With a starting colour CC_RGBINIT is added. The custom colours start white and live as long as
  // the object.
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  // IDOK with the chosen colour in GetColor(), IDCANCEL with the colour unchanged.
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

  CHOOSECOLORW m_cc{};

 private:
  COLORREF m_custom[16];
  CWnd* m_pParentWnd;
};

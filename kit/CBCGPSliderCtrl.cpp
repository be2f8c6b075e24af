/*
 * Destroys the slider's window, if one exists, when the object goes away.
 */
#include "kit/CBCGPSliderCtrl.h"

IMPLEMENT_DYNAMIC(CBCGPSliderCtrl, CSliderCtrl)

CBCGPSliderCtrl::~CBCGPSliderCtrl() {
  if (m_hWnd) DestroyWindow();
}

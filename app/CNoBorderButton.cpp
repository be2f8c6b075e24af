#include "app/CNoBorderButton.h"

// Turns off the kit's text drawing and overrides border and text painting to do nothing, so only
// the image is drawn.
CNoBorderButton::CNoBorderButton() { m_bDrawText = FALSE; }

void CNoBorderButton::OnDrawBorder(CDC*, CRect&, UINT) {}

void CNoBorderButton::OnDrawText(CDC*, const CRect&, const CString&, UINT, UINT) {}

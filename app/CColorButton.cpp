/*
 * Draws the pen-colour swatch. The three empty overrides suppress the base button's background,
 * border and caption, so OnDraw alone paints the control. It reads the pen colour from the
 * application options on every paint.
 */
#include "app/CColorButton.h"

#include "app/CAppContext.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CPen.h"
#include "support/CatchProtocol.h"

void CColorButton::OnFillBackground(CDC*, const CRect&) {}

void CColorButton::OnDrawBorder(CDC*, CRect&, UINT) {}

void CColorButton::OnDrawText(CDC*, const CRect&, const CString&, UINT, UINT) {}

void CColorButton::OnDraw(CDC* pDC, const CRect& rect, UINT) {
  zurerer::RunGuarded(u"CColorButton", u"OnDraw", [&] {
    CRect swatch = rect;
    swatch.OffsetRect(rect.left, rect.top);
    pDC->FillSolidRect(&swatch, RGB(0xC0, 0xC0, 0xC0));
    swatch.DeflateRect(1, 1);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brush(GetAppContext()->m_option.m_crPen);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&swatch);
    // The old pen and brush are selected back before the local CPen and CBrush are destroyed at
    // the end of the lambda.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  });
}

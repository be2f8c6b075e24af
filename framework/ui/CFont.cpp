/*
 * Creates fonts and attaches them to a CFont, which owns each handle from then on. The point-size
 * paths turn tenths of a point into the DC's logical units and end in CreateFontIndirect, so every
 * path meets the same attach rule.
 */
#include "framework/ui/CFont.h"

#include <cstdlib>

#include "framework/ui/CDC.h"
#include "platform/base/WideString.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"

namespace {

// A font object holding a font already keeps it: the new one is freed, not leaked.
BOOL FontAttachNew(CFont* font, HFONT made) {
  if (font->Attach(made)) return TRUE;
  // A null handle means creation failed, and there is nothing to free.
  if (made) ::DeleteObject(made);
  return FALSE;
}

}  // namespace

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
  if (!lpLogFont) return FALSE;
  return FontAttachNew(this, ::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename) {
  return FontAttachNew(this, ::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
  LOGFONTW logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Here lfHeight carries tenths of a point, not pixels; CreatePointFontIndirect converts it.
  logFont.lfHeight = nPointSize;
  if (lpszFaceName) ::lstrcpynW(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return FALSE;
  // The information context exists only when no DC was given, and it is deleted as soon as the
  // height is known.
  HDC display = pDC ? nullptr : ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = pDC ? pDC->m_hAttribDC : display;
  // Tenths of a point to device pixels (truncated), then to the DC's logical units.
  POINT height = {0, ::GetDeviceCaps(dc, LOGPIXELSY) * lpLogFont->lfHeight / 720};
  // Converting the origin as well and subtracting gives a distance that is independent of the
  // mapping's offset.
  POINT origin = {0, 0};
  ::DPtoLP(dc, &height, 1);
  ::DPtoLP(dc, &origin, 1);
  if (display) ::DeleteDC(display);
  LOGFONTW logFont = *lpLogFont;
  // Example: 120 (12 pt) at 96 pixels per inch gives 96*120/720 = 16 pixels, so under a one-to-one
  // mapping lfHeight becomes -16. abs keeps the value right where the y axis points up, and the
  // minus sign asks for character height in the LOGFONT convention.
  logFont.lfHeight = -std::abs(height.y - origin.y);
  return CreateFontIndirect(&logFont);
}

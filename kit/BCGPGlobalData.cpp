/*
 * Keeps the kit's shared colours, fonts and screen depth in one object that GetGlobalData makes on
 * first use. The constructor reads the system colours and builds every font from the stock GUI
 * font. UpdateFonts releases the old fonts through CleanUp before it makes new ones.
 * BCGCBProCleanUp releases the visual manager, the toolbar images and the fonts at the program's
 * end.
 */
#include "kit/BCGPGlobalData.h"

#include <set>
#include <string>

#include "framework/ui/CWnd.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"

BCGPGLOBAL_DATA::BCGPGLOBAL_DATA() {
  UpdateSysColors();
  UpdateFonts();
  // An information context answers for the display without a screen DC, which would copy the
  // whole screen for its drawing.
  HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  // Without an information context, m_nBitsPerPixel keeps its default of 32.
  if (display) {
    m_nBitsPerPixel = ::GetDeviceCaps(display, BITSPIXEL);
    ::DeleteDC(display);
  }
}

void BCGPGLOBAL_DATA::UpdateSysColors() {
  // The bar and button colours come from the same system entries, so after this call the two sets
  // always match.
  clrBtnFace = clrBarFace = ::GetSysColor(COLOR_BTNFACE);
  clrBtnText = clrBarText = ::GetSysColor(COLOR_BTNTEXT);
  clrBtnShadow = clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBtnHilite = clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrBtnDkShadow = clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  clrBtnLight = clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
  clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
  clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  clrHotText = ::GetSysColor(COLOR_HOTLIGHT);
  clrInfoBk = ::GetSysColor(COLOR_INFOBK);
  clrInfoText = ::GetSysColor(COLOR_INFOTEXT);
  clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
  clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
}

void BCGPGLOBAL_DATA::UpdateFonts() {
  // Releasing first lets this run again after a settings change without holding on to the earlier
  // fonts.
  CleanUp();
  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  fontRegular.CreateFontIndirect(&lf);
  fontTooltip.CreateFontIndirect(&lf);
  LOGFONTW bold = lf;
  bold.lfWeight = FW_BOLD;
  fontBold.CreateFontIndirect(&bold);
  LOGFONTW underline = lf;
  underline.lfUnderline = TRUE;
  fontUnderline.CreateFontIndirect(&underline);
}

CString BCGPGLOBAL_DATA::RegisterWindowClass(LPCWSTR prefix) {
  // This set holds the names registered through this method for the whole program. A failed
  // registration is not recorded, so a later call tries again, and until it succeeds each call
  // gets an empty string.
  static std::set<std::u16string> registered;
  CString name(prefix);
  if (registered.count(name.str()) == 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc)) return CString();
    registered.insert(name.str());
  }
  return name;
}

void BCGPGLOBAL_DATA::CleanUp() {
  fontRegular.DeleteObject();
  fontBold.DeleteObject();
  fontUnderline.DeleteObject();
  fontTooltip.DeleteObject();
}

BCGPGLOBAL_DATA& GetGlobalData() {
  // This function-local static is built on the first call, once the program is running, and is
  // destroyed at exit.
  static BCGPGLOBAL_DATA data;
  return data;
}

void BCGCBProCleanUp() {
  CBCGPVisualManager::DestroyInstance();
  CBCGPToolBar::ResetAllImages();
  GetGlobalData().CleanUp();
}

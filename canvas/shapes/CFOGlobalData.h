// Process-wide state of the canvas: the global data object (system colours, blends, palette, menu
// fonts, texture and pattern bitmaps, switches), the default property block every new shape takes
// its look from, and the active view and document accessors.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CView;
class CDocument;

class CFOGlobalData {
 public:
  CFOGlobalData();
  ~CFOGlobalData();
  CFOGlobalData(const CFOGlobalData&) = delete;
  CFOGlobalData& operator=(const CFOGlobalData&) = delete;

  // Loads the 30 texture bitmaps (once) and creates the group frame pen.
  void LoadResources();
  // Rereads the colour depth and the system colours, recomputes the blends, rebuilds the palette and
  // reseeds the runtime's random generator.
  void UpdateSysColors();
  void UpdateShadowPen();
  void CreatePatternBrushes();

 private:
  // The version flags, read once at construction.
  void ReadVersion();
  // The menu font and its bold twin from the system's non-client metrics.
  void CreateMenuFonts();

 public:

  // System colours, in the order the canvas reads them.
  COLORREF clrBtnFace = 0, clrBtnHilite = 0, clrBtnShadow = 0, clrBtnText = 0, clr3DDkShadow = 0;
  COLORREF clrBtnShadow2 = 0, clrBtnHilite2 = 0, clr3DLight = 0, clrBtnFace2 = 0;
  COLORREF clrActiveCaption = 0, clrInactiveCaption = 0, clrInactiveCaptionText = 0;
  COLORREF clrDesktop = 0, clrAppWorkspace = 0;
  HFONT fontMenu = nullptr;
  HFONT fontMenuBold = nullptr;
  COLORREF clrWindowFrame = 0, clrHighlight = 0, clrWindowText = 0, clrGrayText = 0, clrHighlightText = 0;

  HBITMAP textures[30] = {};
  BOOL bTexturesLoaded = FALSE;
  int nBitsPerPixel = 0;
  BOOL bWin32s = FALSE, bWin95 = FALSE, bWin98 = FALSE, bAfterWin95 = FALSE, bWinNT = FALSE, bWinNT4 = FALSE,
       bWin2000 = FALSE, bWinXP = FALSE;
  int nViewMargin = 6;
  int nPopupFlag = 0;
  BOOL bFlatLook = TRUE;
  COLORREF clrLightBlend = 0;
  COLORREF clrDarkFace = 0;
  HPALETTE palette = nullptr;
  HBITMAP patterns[41] = {};
  HPEN penGroupFrame = nullptr;
  HPEN penPickerCell = nullptr;
  HBRUSH brushPickerStripes[2] = {};
  BOOL bCenterPort = TRUE;

};

// The one global data object, built on first use.
CFOGlobalData& FOGetGlobalData();

void FOLoadGlobalResources();
int FOGetPopupFlag();

// The 8 x 8 monochrome pattern of a pattern index 0-40 (fill types 3-35 use type - 3), created on
// first use and kept for the run; NULL for an index outside the table.
HBITMAP FOGetPatternBitmap(int index);
// The rows of a pattern, top row first, most significant bit the leftmost pixel.
const BYTE* FOGetPatternRows(int index);

// The default property block: eleven 32-bit values, all zero until the application sets them.
struct FODefaultProperties {
  COLORREF crLine;
  COLORREF crFill;
  COLORREF crText;
  int nLineWidth;
  int nUnused;
  int nPenStyle;
  int nFillType;
  COLORREF crPattern;
  BOOL bShadow;
  int nStartArrow;
  int nEndArrow;
};
static_assert(sizeof(FODefaultProperties) == 44, "eleven 32-bit values");

void FOSetDefaultProperties(COLORREF crLine, COLORREF crFill, COLORREF crText, int nLineWidth, int nUnused,
                            int nPenStyle, int nFillType, COLORREF crPattern, BOOL bShadow, int nStartArrow,
                            int nEndArrow);
void FOGetDefaultProperties(FODefaultProperties* block);

// Canvas constants read once at start-up.
COLORREF FOGetCanvasButtonFaceColor();
COLORREF FOGetCanvasButtonShadowColor();

CView* FOGetActiveView();
CDocument* FOGetActiveDocument();

/*
 * Holds one process-wide CFOGlobalData, built on the first call to FOGetGlobalData; its
 * constructor sets the version flags, creates the menu fonts and reads the system colours and
 * palette. Textures, the group frame pen, the picker pen and the stripe brushes are made only when
 * LoadResources, UpdateShadowPen and CreatePatternBrushes are called, and stay null until then.
 * Pattern bitmaps are made one at a time on request and cached in the same object, whose
 * destructor deletes every GDI handle it holds. A separate static block holds the default shape
 * properties, replaced whole by FOSetDefaultProperties and copied out by FOGetDefaultProperties.
 */
#include "canvas/shapes/CFOGlobalData.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ctime>

#include "canvas/shapes/FOResources.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/base/Diagnostics.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WinUser.h"

namespace {

const BYTE kGlobalPatternRows[41][8] = {
    {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11}, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE}, {0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF},
    {0xFF, 0xFF, 0xEE, 0xFF, 0xFF, 0xFF, 0xBB, 0xFF}, {0xFB, 0xFF, 0xBF, 0xFF, 0xFA, 0xFF, 0xAF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},
    {0x55, 0xCC, 0x99, 0x44, 0x55, 0xCC, 0x99, 0x44}, {0x44, 0x99, 0xCC, 0x55, 0x44, 0x99, 0xCC, 0x55},
    {0x55, 0x55, 0x99, 0x99, 0x55, 0x55, 0x99, 0x99}, {0x55, 0x00, 0x99, 0x00, 0x55, 0x00, 0x99, 0x00},
    {0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF}, {0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD},
    {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77}, {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE},
    {0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE}, {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0xBB, 0x55, 0xEE},
    {0x88, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF},
    {0xFE, 0xFF, 0xFB, 0xFF, 0xEF, 0xFF, 0xBF, 0xFF}, {0xF7, 0xFF, 0xFD, 0xFF, 0x7F, 0xFF, 0xDF, 0xFF},
    {0x88, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF}, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE}, {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
    {0xF7, 0xFB, 0xFD, 0xFE, 0x7F, 0xBF, 0xDF, 0xEF}, {0x00, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
    {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3},
    {0xF3, 0xF9, 0xFC, 0x7E, 0x3F, 0x9F, 0xCF, 0xE7}, {0xE7, 0xCF, 0x9F, 0x3F, 0x7E, 0xFC, 0xF9, 0xF3},
    {0x00, 0x00, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11},
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},
    {0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51}, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF},
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF},
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF},
};

// Texture index 0-29 to its bitmap resource id.
const UINT kGlobalTextureIds[30] = {14000, 14001, 14002, 14003, 14004, 14005, 14006, 14007, 14008, 14009,
                                    14010, 14011, 14012, 14013, 14014, 14015, 14016, 14017, 14018, 14019,
                                    14020, 28021, 28022, 28023, 28079, 28080, 28081, 28082, 28083, 28084};

// A function-local static, so the block exists on first use whatever the order of static
// initialisation.
FODefaultProperties& GlobalDefaultBlock() {
  static FODefaultProperties block{};
  return block;
}

// Row byte i goes to bytes[2 * i] and its zero pad to bytes[2 * i + 1], giving 16 bytes for the 8
// x 8, 1-bit bitmap.
HBITMAP GlobalMonoBitmap(const BYTE rows[8]) {
  // Each row padded to 16 bits.
  BYTE bytes[16];
  for (int i = 0; i < 8; ++i) {
    bytes[2 * i] = rows[i];
    bytes[2 * i + 1] = 0;
  }
  return CreateBitmap(8, 8, 1, 1, bytes);
}

// Scales each channel by a per-mille factor, truncating. Example: (192, 192, 192) with 730, 760
// and 890 gives (140, 145, 170).
COLORREF GlobalChannelScale(COLORREF c, int r, int g, int b) {
  return RGB(GetRValue(c) * r / 1000, GetGValue(c) * g / 1000, GetBValue(c) * b / 1000);
}

}  // namespace

const BYTE* FOGetPatternRows(int index) {
  // Valid indexes are 0-40, one for each of the table's 41 rows.
  if (index < 0 || index > 40) return nullptr;
  return kGlobalPatternRows[index];
}

CFOGlobalData::CFOGlobalData() {
  ReadVersion();
  CreateMenuFonts();
  UpdateSysColors();
}

void CFOGlobalData::ReadVersion() {
  // The system always reports itself as NT 5.1, so the flags are that version's.
  const DWORD platformId = 2, major = 5, minor = 1;  // VER_PLATFORM_WIN32_NT
  bWinNT = platformId == 2;
  bWinNT4 = bWinNT && major == 4;
  bWin2000 = bWinNT && major == 5 && minor == 0;
  bWinXP = bWinNT && major == 5 && minor == 1;
}

void CFOGlobalData::CreateMenuFonts() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // If the metrics cannot be read, both menu fonts stay null.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
  HDC screen = CreateCompatibleDC(nullptr);
  // The character set comes from a screen-compatible DC, falling back to DEFAULT_CHARSET when none
  // can be made.
  const int charset = screen != nullptr ? GetTextCharsetInfo(screen, nullptr, 0) : DEFAULT_CHARSET;
  if (screen != nullptr) DeleteDC(screen);

  LOGFONTW font{};
  font.lfHeight = metrics.lfMenuFont.lfHeight;
  font.lfWeight = metrics.lfMenuFont.lfWeight;
  font.lfItalic = metrics.lfMenuFont.lfItalic;
  font.lfCharSet = static_cast<BYTE>(charset);
  std::copy(std::begin(metrics.lfMenuFont.lfFaceName), std::end(metrics.lfMenuFont.lfFaceName),
            std::begin(font.lfFaceName));
  // The last character is forced to zero, so the face name is always terminated.
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  fontMenu = CreateFontIndirectW(&font);
  // The bold twin reuses the same LOGFONT with only the weight changed.
  font.lfWeight = FW_BOLD;
  fontMenuBold = CreateFontIndirectW(&font);
}

CFOGlobalData::~CFOGlobalData() {
  // Deletes a handle of any GDI type and nulls it, so a second pass over the same handle does
  // nothing.
  auto drop = [](auto& handle) {
    if (handle != nullptr) DeleteObject(handle);
    handle = nullptr;
  };
  drop(fontMenu);
  drop(fontMenuBold);
  for (HBITMAP& b : textures) drop(b);
  for (HBITMAP& b : patterns) drop(b);
  drop(palette);
  drop(penGroupFrame);
  drop(penPickerCell);
  for (HBRUSH& b : brushPickerStripes) drop(b);
}

void CFOGlobalData::UpdateSysColors() {
  // A memory DC compatible with the screen answers for the screen.
  HDC screen = CreateCompatibleDC(nullptr);
  nBitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
  if (screen != nullptr) DeleteDC(screen);

  clrBtnFace = GetSysColor(COLOR_BTNFACE);
  clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
  clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
  clrBtnText = GetSysColor(COLOR_BTNTEXT);
  clr3DDkShadow = GetSysColor(COLOR_3DDKSHADOW);
  clrBtnShadow2 = clrBtnShadow;
  clrBtnHilite2 = clrBtnHilite;
  clr3DLight = GetSysColor(COLOR_3DLIGHT);
  clrBtnFace2 = clrBtnFace;
  clrActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
  clrInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
  clrInactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  clrDesktop = GetSysColor(COLOR_BACKGROUND);
  clrAppWorkspace = GetSysColor(COLOR_APPWORKSPACE);
  clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
  clrHighlight = GetSysColor(COLOR_HIGHLIGHT);
  clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
  clrGrayText = GetSysColor(COLOR_GRAYTEXT);
  clrHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);

  const COLORREF window = GetSysColor(COLOR_WINDOW), info = GetSysColor(COLOR_INFOBK);
  // Three parts window colour to one part info-tip colour, per channel. Example: window (255, 255,
  // 255) and info (255, 255, 225) give (255, 255, 247).
  clrLightBlend = RGB((3 * GetRValue(window) + GetRValue(info)) / 4, (3 * GetGValue(window) + GetGValue(info)) / 4,
                      (3 * GetBValue(window) + GetBValue(info)) / 4);
  clrDarkFace = GlobalChannelScale(clrBtnFace, 730, 760, 890);

  // The previous palette is deleted before rebuilding, so repeated calls do not accumulate
  // palettes.
  if (palette != nullptr) DeleteObject(palette);
  // LOGPALETTE declares one entry; the 251 that follow it give room for 252 in all.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[251];
  } entries{};
  entries.header.palVersion = 0x300;
  entries.header.palNumEntries = 252;
  PALETTEENTRY* table = entries.header.palPalEntry;
  // Seven red levels times six green and six blue levels fill exactly 252 entries, indexes 0-251.
  // Red steps by 255 / 6 (0, 42, 85, 127, 170, 212, 255); green and blue step by 51 from 0 to 255.
  for (int r = 0; r <= 6; ++r)
    for (int g = 0; g <= 5; ++g)
      for (int b = 0; b <= 5; ++b) {
        PALETTEENTRY& e = table[36 * r + 6 * g + b];
        e.peRed = static_cast<BYTE>(255 * r / 6);
        e.peGreen = static_cast<BYTE>(51 * g);
        e.peBlue = static_cast<BYTE>(51 * b);
        e.peFlags = 0;
      }
  palette = CreatePalette(&entries.header);

  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void CFOGlobalData::LoadResources() {
  if (bTexturesLoaded) return;
  // The flag is set before loading, so a bitmap that fails to load is not retried on a later call.
  bTexturesLoaded = TRUE;
  for (int i = 0; i < 30; ++i) textures[i] = FOLoadResourceBitmap(kGlobalTextureIds[i]);
  // The pen is created once and kept for the run.
  if (penGroupFrame == nullptr) penGroupFrame = CreatePen(PS_DOT, 0, RGB(0, 255, 0));
}

void CFOGlobalData::UpdateShadowPen() {
  if (penPickerCell != nullptr) DeleteObject(penPickerCell);
  // Takes clrBtnShadow as read by the last UpdateSysColors.
  penPickerCell = CreatePen(PS_SOLID, 1, clrBtnShadow);
}

void CFOGlobalData::CreatePatternBrushes() {
  static const BYTE stripes[2][8] = {{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
                                     {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}};
  for (int i = 0; i < 2; ++i) {
    // Each call replaces both brushes, deleting the old ones first.
    if (brushPickerStripes[i] != nullptr) DeleteObject(brushPickerStripes[i]);
    HBITMAP bitmap = GlobalMonoBitmap(stripes[i]);
    brushPickerStripes[i] = CreatePatternBrush(bitmap);
    // Only the brush is kept; the temporary bitmap handle is released.
    DeleteObject(bitmap);
  }
}

// A function-local static, built on the first call and destroyed at process exit, when its
// destructor frees the GDI handles.
CFOGlobalData& FOGetGlobalData() {
  static CFOGlobalData data;
  return data;
}

void FOLoadGlobalResources() { FOGetGlobalData().LoadResources(); }

int FOGetPopupFlag() { return FOGetGlobalData().nPopupFlag; }

HBITMAP FOGetPatternBitmap(int index) {
  if (index < 0 || index > 40) return nullptr;
  HBITMAP& bitmap = FOGetGlobalData().patterns[index];
  // Created on the first request and kept in the global object until its destructor deletes it.
  if (bitmap == nullptr) bitmap = GlobalMonoBitmap(kGlobalPatternRows[index]);
  return bitmap;
}

void FOSetDefaultProperties(COLORREF crLine, COLORREF crFill, COLORREF crText, int nLineWidth, int nUnused,
                            int nPenStyle, int nFillType, COLORREF crPattern, BOOL bShadow, int nStartArrow,
                            int nEndArrow) {
  // All eleven values are replaced at once; there is no partial update.
  GlobalDefaultBlock() = FODefaultProperties{crLine, crFill, crText, nLineWidth, nUnused, nPenStyle,
                                             nFillType, crPattern, bShadow, nStartArrow, nEndArrow};
}

void FOGetDefaultProperties(FODefaultProperties* block) {
  // A null block is ignored.
  if (block != nullptr) *block = GlobalDefaultBlock();
}

COLORREF FOGetCanvasButtonFaceColor() {
  // Read once, on the first call; later system colour changes are not seen here, unlike in
  // UpdateSysColors.
  static const COLORREF color = GetSysColor(COLOR_BTNFACE);
  return color;
}

COLORREF FOGetCanvasButtonShadowColor() {
  static const COLORREF color = GetSysColor(COLOR_BTNSHADOW);
  return color;
}

namespace {
// The main window when it is a frame; code below the application also runs without one.
CFrameWnd* GlobalMainFrame() { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }
}  // namespace

// Our frames hold their views directly (there are no child frames), so the main frame's active view
// is also the active frame's.
CView* FOGetActiveView() {
  CFrameWnd* frame = GlobalMainFrame();
  // Null when there is no main window or it is not a frame.
  return frame != nullptr ? frame->GetActiveView() : nullptr;
}

CDocument* FOGetActiveDocument() {
  CFrameWnd* frame = GlobalMainFrame();
  return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

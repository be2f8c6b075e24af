/*
 * Runs the magnifier as a borderless topmost popup. A timer redraws it from the screen device
 * context at the pointer while it is shown. vSetActive records whether the control centre wants
 * it, and vShow shows the window only when both vShow and vSetActive allow it. The mouse
 * acceleration values are saved when the window is shown and restored when it is hidden or
 * destroyed. PlaceFor does the placement arithmetic without windows, and UpdateZoomWindow applies
 * it on every tick. On palette displays, a palette copied from the system is selected into both
 * DCs so the copy keeps its colours.
 */
#include "tools/CZoomWnd.h"

#include <algorithm>
#include <vector>

#include "framework/ui/AfxMsgMap.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

BEGIN_MESSAGE_MAP(CZoomWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_WM_PALETTECHANGED()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Whether a magnifier window is shown, from its last show or hide message.
BOOL g_bMagnifierShown = FALSE;

}  // namespace

CZoomWnd::CZoomWnd()
    : m_bWantedVisible(FALSE),
      m_anSavedMouse{0, 0, 0},
      m_bAccelerationOff(FALSE),
      m_hPalette(nullptr),
      m_nInterval(kDefaultInterval),
      m_nSourceWidth(kDefaultSourceWidth),
      m_nSourceHeight(kDefaultSourceHeight),
      m_nFactor(kDefaultFactor) {}

CZoomWnd::~CZoomWnd() {
  // OnDestroy has already deleted and cleared the palette when the window existed, so this delete
  // only covers a palette left without a window.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  if (m_hPalette) DeleteObject(m_hPalette);
}

BOOL CZoomWnd::Create() {
  if (::IsWindow(GetSafeHwnd())) return TRUE;
  const LPCWSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS, nullptr, nullptr, nullptr);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // The window starts with zero size next to the pointer; UpdateZoomWindow gives it its real size
  // and place on the first update.
  if (!CreateEx(0, windowClass, u"", WS_POPUP | WS_BORDER, cursor.x - 10 + m_nSourceWidth,
                cursor.y - 10 + m_nSourceHeight, 0, 0, nullptr, nullptr))
    return FALSE;
  vShow(FALSE);
  return TRUE;
}

void CZoomWnd::vSetParams(int nSourceWidth, int nSourceHeight, int nInterval, int nFactor) {
  m_nSourceWidth = nSourceWidth;
  m_nSourceHeight = nSourceHeight;
  m_nFactor = nFactor;
  // The timer restarts only when the interval changes and the window exists; before creation,
  // OnCreate starts it with the stored interval.
  if (nInterval != m_nInterval) {
    m_nInterval = nInterval;
    if (::IsWindow(GetSafeHwnd())) {
      KillTimer(kTimerId);
      SetTimer(kTimerId, static_cast<UINT>(m_nInterval));
    }
  }
}

void CZoomWnd::vSetActive(BOOL bActive) {
  m_bWantedVisible = bActive;
  if (!bActive) vShow(FALSE);
}

void CZoomWnd::vShow(BOOL bShow) {
  // Shows only when the caller asks and vSetActive allowed it; every other case hides and gives
  // the acceleration back.
  if (bShow && m_bWantedVisible) {
    ShowWindow(SW_SHOWNOACTIVATE);
    vAccelerationOff();
  } else {
    ShowWindow(SW_HIDE);
    vAccelerationOn();
  }
}

CZoomWnd::Placement CZoomWnd::PlaceFor(POINT cursor, int nScreenWidth, int nScreenHeight, int nSourceWidth,
                                       int nSourceHeight, int nFactor) {
  Placement p{};
  // The source area is kept on screen. Example on 1920 x 1080, 200 x 60, factor 2, pointer at
  // (1900, 1070): source (1720, 1020), window first at (1920, 1080).
  p.source.x = std::max(0, std::min(cursor.x - 10, nScreenWidth - nSourceWidth));
  p.source.y = std::max(0, std::min(cursor.y - 10, nScreenHeight - nSourceHeight));
  p.window.x = p.source.x + nSourceWidth;
  p.window.y = p.source.y + nSourceHeight;
  const int maxX = nScreenWidth - 2 - nFactor * nSourceWidth;
  const int maxY = nScreenHeight - 2 - nFactor * nSourceHeight;
  // In the example, maxX is 1518 and maxY is 958; x is clamped to 1518 and, since y is also too
  // low, the window moves above the source, to 1020 - 120 - 2 = 898.
  if (p.window.x > maxX) {
    p.window.x = maxX;
    if (p.window.y > maxY) p.window.y = p.source.y - nFactor * nSourceHeight - 2;
  }
  if (p.window.y > maxY) p.window.y = maxY;
  return p;
}

void CZoomWnd::UpdateZoomWindow() {
  HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  if (!display) return;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  const Placement p = PlaceFor(cursor, GetDeviceCaps(display, HORZRES), GetDeviceCaps(display, VERTRES),
                               m_nSourceWidth, m_nSourceHeight, m_nFactor);
  const int zoomedWidth = m_nFactor * m_nSourceWidth;
  const int zoomedHeight = m_nFactor * m_nSourceHeight;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, p.window.x, p.window.y, zoomedWidth + 2, zoomedHeight + 2, SWP_NOACTIVATE);
  HDC window = ::GetDC(m_hWnd);
  HPALETTE oldWindowPalette = nullptr;
  HPALETTE oldDisplayPalette = nullptr;
  // On palette displays, the same palette goes into both DCs before the copy; both old palettes
  // are put back before the DCs are released.
  if (m_hPalette) {
    oldWindowPalette = SelectPalette(window, m_hPalette, FALSE);
    oldDisplayPalette = SelectPalette(display, m_hPalette, FALSE);
    RealizePalette(display);
  }
  // COLORONCOLOR drops whole rows and columns when stretching, so the enlarged pixels stay sharp.
  SetStretchBltMode(window, COLORONCOLOR);
  StretchBlt(window, 0, 0, zoomedWidth, zoomedHeight, display, p.source.x, p.source.y, m_nSourceWidth,
             m_nSourceHeight, SRCCOPY);
  if (oldWindowPalette) SelectPalette(window, oldWindowPalette, FALSE);
  if (oldDisplayPalette) SelectPalette(display, oldDisplayPalette, FALSE);
  ::ReleaseDC(m_hWnd, window);
  DeleteDC(display);
}

void CZoomWnd::vMakePalette() {
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  // Only palette devices get a palette. Its size is 2 to the power of the bit depth: 8 bits give
  // 256 entries, copied from the system palette.
  if (GetDeviceCaps(display, RASTERCAPS) & RC_PALETTE) {
    const int entries = 1 << (GetDeviceCaps(display, BITSPIXEL) & 0x1F);
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(entries));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries);
    GetSystemPaletteEntries(display, 0, static_cast<UINT>(entries), palette->palPalEntry);
    m_hPalette = CreatePalette(palette);
  }
  ::DeleteDC(display);
}

void CZoomWnd::vAccelerationOff() {
  // The guard keeps a second call from overwriting the saved values with the zeros it has just
  // set.
  if (m_bAccelerationOff) return;
  SystemParametersInfoW(SPI_GETMOUSE, 0, m_anSavedMouse, 0);
  int off[3] = {0, 0, 0};
  // Turns the mouse acceleration off while the magnifier shows, after the current values were
  // saved for vAccelerationOn.
  SystemParametersInfoW(SPI_SETMOUSE, 0, off, 0);
  m_bAccelerationOff = TRUE;
}

void CZoomWnd::vAccelerationOn() {
  if (!m_bAccelerationOff) return;
  SystemParametersInfoW(SPI_SETMOUSE, 0, m_anSavedMouse, 0);
  m_bAccelerationOff = FALSE;
}

int CZoomWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetTimer(kTimerId, static_cast<UINT>(m_nInterval));
  vMakePalette();
  return 0;
}

void CZoomWnd::OnTimer(UINT_PTR nIDEvent) {
  // Timer ticks while the window is hidden do nothing.
  if (g_bMagnifierShown) UpdateZoomWindow();
  CWnd::OnTimer(nIDEvent);
}

void CZoomWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  g_bMagnifierShown = bShow;
  // The window is drawn at once when shown, without waiting for the first tick.
  if (bShow) UpdateZoomWindow();
}

void CZoomWnd::OnPaletteChanged(CWnd* pFocusWnd) {
  CWnd::OnPaletteChanged(pFocusWnd);
  // The palette is rebuilt from the system palette each time the system palette changes.
  vMakePalette();
}

// Closing destroys the window, which is all the default would do.
void CZoomWnd::OnClose() { DestroyWindow(); }

void CZoomWnd::OnDestroy() {
  CWnd::OnDestroy();
  // Stops the timer, frees the palette and restores the mouse acceleration, so a window destroyed
  // while shown does not leave the acceleration off.
  KillTimer(kTimerId);
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  vAccelerationOn();
}

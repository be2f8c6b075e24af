// The one switch through which every presentation tool starts, pauses, resumes and ends: the
// spotlight, curtain, full-screen zoom, magnifier, lights-off and meeting-clock windows, the
// pointer and the drawing view's tools. It keeps the tool number (0-14, 15 none) and the mode
// (0 nothing, 1 meeting clock, 2 drawing over the desktop, 3 an effect window, 4 drawing on a
// board), matches global key presses against the hot keys and draws Ctrl-lines on the screen.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/Threads.h"
#include "platform/base/WinTypes.h"

class CSpotLightWnd;
class CCurtainWnd;
class CZoomWnd;
class CFullZoomWnd;
class CClockWnd;
class CLightWnd;
class CEffectWnd;

class CControlCenter {
 public:
  static constexpr int kDesktopPane = 1000;
  static constexpr int kNoTool = 15;

  CControlCenter();
  ~CControlCenter();
  CControlCenter(const CControlCenter&) = delete;
  CControlCenter& operator=(const CControlCenter&) = delete;

  // Makes the six effect-window objects (no windows yet); vEnd destroys their windows and deletes
  // them, and frees the pointer picture and cursor.
  BOOL bInit();
  void vEnd();

  BOOL bDraw(int nTool);
  int nGetToolMode(int nTool) const;
  BOOL bEndTool();
  int vChangePane(int nPaneId);
  BOOL bSwitchMode();
  BOOL bStopDraw();
  BOOL bStopHelper(BOOL bPause);
  BOOL bStopZoom(BOOL bPause);
  BOOL bOnZoom();
  BOOL bOnLight();
  void vSetPictureTool();
  BOOL bStartCountDown();
  BOOL bStopCountDown();
  void vStopMusic();
  void vUpdateClock();

  // Global input, forwarded by the panel from the hook messages.
  LRESULT OnHookKeydown(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookMouseMove(WPARAM wParam, LPARAM lParam);
  BOOL bOnPointer();
  // Makes the pointer cursor from the options' pointer picture when needed and hands it to the
  // global input bridge; 0 while the pointer is off.
  BOOL vChangePointer();
  // A cursor of the picture whose pixels of the transparent colour show the screen through.
  HCURSOR hCreateCursor(HBITMAP hPicture, COLORREF crTransparent, int nHotX, int nHotY);

  BOOL m_bCtrlDown;
  BOOL m_bPointerOn;
  BOOL m_bZoomOn;
  int m_nPane;
  int m_nMode;
  int m_nTool;
  BOOL m_bPaused;
  HCURSOR m_hPointerCursor;
  CSpotLightWnd* m_pSpotLightWnd;
  CCurtainWnd* m_pCurtainWnd;
  CZoomWnd* m_pZoomWnd;
  CFullZoomWnd* m_pFullZoomWnd;
  CClockWnd* m_pClockWnd;
  CLightWnd* m_pLightWnd;
  HBITMAP m_hPointerBitmap;
  CRITICAL_SECTION m_csWindows;

 private:
  void vRunHotKeyAction(WORD wAction);
  void vDrawScreenLine(POINT ptFrom, POINT ptTo);
  // Creates, shows or (when visible) ends one of the spotlight, curtain and full-screen zoom windows.
  void vToggleEffectWindow(CEffectWnd* pWnd);

  CString m_strLastPointerPath;
  BOOL m_bLineActive;
  POINT m_ptLineAnchor;
};

// Builds the AND mask (white where the picture has the transparent colour) and the colour picture
// (black there) of a cursor; both NULL when the picture cannot be read.
void vCreateMaskBitmaps(HBITMAP hPicture, COLORREF crTransparent, HBITMAP& hMask, HBITMAP& hColour);

// The control centre of the process.
CControlCenter& ControlCenter();

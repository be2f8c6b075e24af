// The magnifier: a small window beside the pointer that shows the area around it enlarged,
// refreshed from the live screen by timer 132 while it is shown. It never takes the focus, and the
// mouse acceleration is off while it shows.
#pragma once

#include "tools/CEffectWnd.h"

class CZoomWnd : public CEffectWnd {
 public:
  static constexpr UINT_PTR kTimerId = 132;
  // What the window uses until the control centre sets its parameters.
  static constexpr int kDefaultSourceWidth = 200;
  static constexpr int kDefaultSourceHeight = 60;
  static constexpr int kDefaultInterval = 100;
  static constexpr int kDefaultFactor = 2;

  CZoomWnd();
  ~CZoomWnd() override;

  BOOL Create() override;
  void vSetParams(int nSourceWidth, int nSourceHeight, int nInterval, int nFactor);
  void vSetActive(BOOL bActive);
  void vShow(BOOL bShow);
  void UpdateZoomWindow();

  // Where the magnifier goes for a pointer position on a screen of that size: the source area's
  // top-left corner and the window's.
  struct Placement {
    POINT source;
    POINT window;
  };
  static Placement PlaceFor(POINT cursor, int nScreenWidth, int nScreenHeight, int nSourceWidth, int nSourceHeight,
                            int nFactor);

 protected:
  int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  void OnTimer(UINT_PTR nIDEvent);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnPaletteChanged(CWnd* pFocusWnd);
  void OnClose();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  void vMakePalette();
  void vAccelerationOff();
  void vAccelerationOn();

  BOOL m_bWantedVisible;
  int m_anSavedMouse[3];
  BOOL m_bAccelerationOff;
  HPALETTE m_hPalette;
  int m_nInterval;
  int m_nSourceWidth;
  int m_nSourceHeight;
  int m_nFactor;
};

/*
 * Coordinates the presentation tools as one program-wide object. bInit must run first: it
 * allocates the spotlight, curtain, magnifier, full-zoom, clock and light windows that the other
 * methods dereference, and vEnd destroys and frees them. m_nTool holds the tool picked last.
 * m_nMode holds what is running: 1 for the clock, 2 for desktop drawing, 4 for board drawing, 3
 * for the other tools, 0 for none. m_bPaused and m_bZoomOn are read by the pause, resume and
 * magnifier paths. Drawing itself is handed to ToolNeighbours.
 */
#include "tools/CControlCenter.h"

#include <utility>

#include "app/CAppContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"
#include "tools/CClockWnd.h"
#include "tools/CCurtainWnd.h"
#include "tools/CFullZoomWnd.h"
#include "tools/CLightWnd.h"
#include "app/CBeginMeetingData.h"
#include "tools/ActiveLecture.h"
#include "tools/CSpotLightWnd.h"
#include "tools/CToolNeighbours.h"
#include "tools/CZoomWnd.h"

namespace {

// Set while bDraw toggles the full-screen zoom window: its creation captures the screen and
// dispatches messages meanwhile, and a second request arriving then is ignored.
BOOL g_bFullZoomBusy = FALSE;

constexpr int kSpotLightTool = 0;
constexpr int kCurtainTool = 1;
constexpr int kFullZoomTool = 2;
constexpr int kPictureTool = 7;
constexpr int kClearAllTool = 12;
constexpr int kMoveTool = 14;

// Runs an operation under the catch protocol; the control centre's reports carry no class name.
template <typename Fn>
void Guarded(LPCWSTR pszMethod, Fn&& fn) {
  // The control centre's reports carry an empty class name.
  zurerer::RunGuarded(u"", pszMethod, std::forward<Fn>(fn));
}


BOOL HasWindow(const CWnd* pWnd) { return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()); }

void DestroyIfAny(CWnd* pWnd) {
  if (HasWindow(pWnd)) pWnd->DestroyWindow();
}

}  // namespace

// A function-local static, built on the first call.
CControlCenter& ControlCenter() {
  static CControlCenter center;
  return center;
}

CControlCenter::CControlCenter()
    : m_bCtrlDown(FALSE),
      m_bPointerOn(FALSE),
      m_bZoomOn(FALSE),
      m_nPane(kDesktopPane),
      m_nMode(0),
      m_nTool(kNoTool),
      m_bPaused(FALSE),
      m_hPointerCursor(nullptr),
      m_pSpotLightWnd(nullptr),
      m_pCurtainWnd(nullptr),
      m_pZoomWnd(nullptr),
      m_pFullZoomWnd(nullptr),
      m_pClockWnd(nullptr),
      m_pLightWnd(nullptr),
      m_hPointerBitmap(nullptr),
      m_bLineActive(FALSE),
      m_ptLineAnchor{0, 0} {
  // The section guards the toggling of effect windows in bDraw.
  InitializeCriticalSection(&m_csWindows);
}

CControlCenter::~CControlCenter() { DeleteCriticalSection(&m_csWindows); }

BOOL CControlCenter::bInit() {
  Guarded(u"bInit", [&] {
    m_pSpotLightWnd = new CSpotLightWnd;
    m_pCurtainWnd = new CCurtainWnd;
    m_pZoomWnd = new CZoomWnd;
    m_pFullZoomWnd = new CFullZoomWnd;
    m_pClockWnd = new CClockWnd;
    m_pLightWnd = new CLightWnd;
  });
  return TRUE;
}

namespace {

template <typename T>
void EndWindowObject(T*& pWnd) {
  // The window is destroyed before its object is deleted, and the pointer is nulled, so a second
  // vEnd finds nothing to do.
  DestroyIfAny(pWnd);
  delete pWnd;
  pWnd = nullptr;
}

}  // namespace

void CControlCenter::vEnd() {
  Guarded(u"vEnd", [&] {
    if (m_hPointerBitmap) DeleteObject(m_hPointerBitmap);
    m_hPointerBitmap = nullptr;
    if (m_hPointerCursor) DestroyCursor(m_hPointerCursor);
    m_hPointerCursor = nullptr;
    EndWindowObject(m_pSpotLightWnd);
    EndWindowObject(m_pCurtainWnd);
    EndWindowObject(m_pZoomWnd);
    EndWindowObject(m_pFullZoomWnd);
    EndWindowObject(m_pClockWnd);
    EndWindowObject(m_pLightWnd);
  });
}

int CControlCenter::nGetToolMode(int nTool) const {
  // Tools 3 to 14 draw: mode 2 on the desktop pane, 4 on a board. Every other number, negative
  // ones included, gives 3; bDraw(2) is mode 3.
  if (nTool >= 3 && nTool <= kMoveTool) return m_nPane == kDesktopPane ? 2 : 4;
  return 3;
}

void CControlCenter::vToggleEffectWindow(CEffectWnd* pWnd) {
  // Three states: with no window, it is created and focused; a hidden (paused) window is shown; a
  // visible one is destroyed and the tool ends. If Create fails, nothing happens and the tool
  // stays recorded.
  if (!HasWindow(pWnd)) {
    if (pWnd->Create()) pWnd->SetForegroundWindow();
  } else if (!pWnd->IsWindowVisible()) {
    pWnd->ShowWindow(SW_SHOW);
    pWnd->SetForegroundWindow();
  } else {
    pWnd->DestroyWindow();
    bEndTool();
  }
}

BOOL CControlCenter::bDraw(int nTool) {
  Guarded(u"bDraw", [&] {
    const int nMode = nGetToolMode(nTool);
    m_bPaused = FALSE;
    // Picking any tool stops a running clock.
    if (m_nMode == 1) bStopCountDown();
    // Another tool closes the spotlight, curtain and full zoom. The same tool passes through, so
    // vToggleEffectWindow can close its window.
    if (nTool != m_nTool) bStopHelper(FALSE);
    if (nMode == 2) {
      ToolNeighbours().vSavePenWidth();
      ToolNeighbours().vSwitchViewState(nTool == kClearAllTool && m_nPane == kDesktopPane ? 1 : 3);
    } else if (nMode == 4) {
      ToolNeighbours().vSavePenWidth();
      ToolNeighbours().vSwitchViewState(3);
    }
    m_nTool = nTool;
    m_nMode = nMode;
    // A tool outside 0 to 14 is still recorded in m_nTool and m_nMode, but nothing is toggled.
    if (nTool < 0 || nTool > kMoveTool) return;
    switch (nTool) {
      case kSpotLightTool:
      case kCurtainTool:
        EnterCriticalSection(&m_csWindows);
        vToggleEffectWindow(nTool == kSpotLightTool ? static_cast<CEffectWnd*>(m_pSpotLightWnd) : m_pCurtainWnd);
        LeaveCriticalSection(&m_csWindows);
        break;
      case kFullZoomTool:
        // Critical sections re-enter on the same thread, so only this flag stops a nested bDraw,
        // dispatched during the screen capture, from toggling the window again.
        if (g_bFullZoomBusy) return;
        g_bFullZoomBusy = TRUE;
        EnterCriticalSection(&m_csWindows);
        vToggleEffectWindow(m_pFullZoomWnd);
        LeaveCriticalSection(&m_csWindows);
        g_bFullZoomBusy = FALSE;
        break;
      // vSetPictureTool acts only when m_nTool is the picture tool, which it was just set to
      // above.
      case kPictureTool: vSetPictureTool(); break;
      case kClearAllTool:
        ToolNeighbours().vClearAll();
        // Only with the pointer on is the whole desktop redrawn after clearing.
        if (m_bPointerOn) {
          const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
          RedrawWindow(GetDesktopWindow(), &screen, nullptr,
                       RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        break;
      case kMoveTool: ToolNeighbours().vGroupAllShapes(); break;
      default: ToolNeighbours().vSetViewTool(nTool); break;
    }
  });
  return TRUE;
}

BOOL CControlCenter::bEndTool() {
  Guarded(u"bEndTool", [&] {
    m_bCtrlDown = FALSE;
    // Leaving a desktop drawing tool returns the view to state 2. The mode is cleared only after
    // this check.
    if (m_nMode == 2 && m_nPane == kDesktopPane) ToolNeighbours().vSwitchViewState(2);
    m_nMode = 0;
    m_nTool = kNoTool;
    ToolNeighbours().vShowLineStyle(kNoTool);
  });
  return TRUE;
}

int CControlCenter::vChangePane(int nPaneId) {
  Guarded(u"vChangePane", [&] {
    m_bPaused = FALSE;
    // Changing pane ends the clock and the effect windows. The magnifier is stopped only when
    // moving to a board.
    bStopCountDown();
    bStopHelper(FALSE);
    if (nPaneId == kDesktopPane) {
      ToolNeighbours().vSwitchViewState(2);
      m_nMode = 2;
    } else {
      bStopZoom(FALSE);
      ToolNeighbours().vSwitchViewState(3);
      m_nMode = 4;
    }
    m_nPane = nPaneId;
  });
  return nPaneId;
}

BOOL CControlCenter::bSwitchMode() {
  Guarded(u"bSwitchMode", [&] {
    // Pausing hides the spotlight and curtain, deactivates the magnifier and hides the clock. The
    // full zoom is destroyed even then, because bStopHelper always destroys it.
    if (!m_bPaused) {
      ToolNeighbours().vPauseMusic();
      ToolNeighbours().vSwitchViewState(1);
      bStopHelper(TRUE);
      bStopZoom(TRUE);
      if (HasWindow(m_pClockWnd)) m_pClockWnd->ShowWindow(SW_HIDE);
      m_bPaused = TRUE;
      return;
    }
    ToolNeighbours().vResumeMusic();
    // Resume restores by mode: the drawing view, or the spotlight in preference to the curtain.
    if (m_nMode == 2 || m_nMode == 4) {
      ToolNeighbours().vSwitchViewState(3);
    } else if (m_nMode == 3) {
      if (HasWindow(m_pSpotLightWnd)) m_pSpotLightWnd->ShowWindow(SW_SHOW);
      else if (HasWindow(m_pCurtainWnd)) m_pCurtainWnd->ShowWindow(SW_SHOW);
    }
    if (m_bZoomOn && HasWindow(m_pZoomWnd)) {
      m_pZoomWnd->vSetActive(TRUE);
      m_pZoomWnd->vShow(TRUE);
    }
    if (m_bPointerOn) vChangePointer();
    if (m_nMode == 1 && HasWindow(m_pClockWnd)) m_pClockWnd->ShowWindow(SW_SHOW);
    m_bPaused = FALSE;
  });
  return TRUE;
}

BOOL CControlCenter::bStopDraw() {
  Guarded(u"bStopDraw", [&] { ToolNeighbours().vSwitchViewState(1); });
  return TRUE;
}

BOOL CControlCenter::bStopHelper(BOOL bPause) {
  Guarded(u"bStopHelper", [&] {
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pSpotLightWnd), static_cast<CWnd*>(m_pCurtainWnd)}) {
      if (!HasWindow(pWnd)) continue;
      if (bPause) pWnd->ShowWindow(SW_HIDE);
      else pWnd->DestroyWindow();
    }
    DestroyIfAny(m_pFullZoomWnd);
  });
  return TRUE;
}

BOOL CControlCenter::bStopZoom(BOOL bPause) {
  Guarded(u"bStopZoom", [&] {
    if (!HasWindow(m_pZoomWnd)) return;
    if (bPause) m_pZoomWnd->vSetActive(FALSE);
    else m_pZoomWnd->DestroyWindow();
  });
  return TRUE;
}

BOOL CControlCenter::bOnZoom() {
  Guarded(u"bOnZoom", [&] {
    const BOOL bWasOn = m_bZoomOn;
    // The flag flips before anything is done, so turning it off destroys the window, and turning
    // it on reuses or creates one.
    m_bZoomOn = !m_bZoomOn;
    if (bWasOn) {
      DestroyIfAny(m_pZoomWnd);
      return;
    }
    m_bPaused = FALSE;
    if (HasWindow(m_pZoomWnd)) {
      m_pZoomWnd->vSetActive(TRUE);
    } else {
      m_pZoomWnd->Create();
      m_pZoomWnd->vSetActive(TRUE);
      // The parameters are set only when the window is new; an existing window keeps its own.
      m_pZoomWnd->vSetParams(200, 60, 100, 2);
    }
    m_pZoomWnd->vShow(TRUE);
  });
  return TRUE;
}

BOOL CControlCenter::bOnLight() {
  Guarded(u"bOnLight", [&] {
    // Three states: a visible light window is destroyed, a hidden one is shown, and a missing one
    // is created; shown or created windows are focused.
    if (HasWindow(m_pLightWnd)) {
      if (m_pLightWnd->IsWindowVisible()) {
        m_pLightWnd->DestroyWindow();
        return;
      }
      m_pLightWnd->ShowWindow(SW_SHOW);
    } else if (!m_pLightWnd->Create()) {
      return;
    }
    m_pLightWnd->SetForegroundWindow();
  });
  return TRUE;
}

void CControlCenter::vSetPictureTool() {
  Guarded(u"vSetPictureTool", [&] {
    m_bPaused = FALSE;
    if (m_nTool == kPictureTool) ToolNeighbours().vSetViewPictureTool(CString(AppOptions().m_strPictureFile));
  });
}

BOOL CControlCenter::bStartCountDown() {
  Guarded(u"bStartCountDown", [&] {
    m_nMode = 1;
    // A clock hidden by the user is shown again with its count intact; otherwise a full restart
    // follows.
    if (HasWindow(m_pClockWnd) && !m_pClockWnd->IsWindowVisible()) {
      m_pClockWnd->ShowWindow(SW_SHOW);
      return;
    }
    // Drawing, the effect windows and the magnifier are all stopped before the clock starts.
    bStopDraw();
    bStopHelper(FALSE);
    bStopZoom(FALSE);
    if (!HasWindow(m_pClockWnd)) m_pClockWnd->Create();
    m_pClockWnd->vRestart();
    m_bZoomOn = FALSE;
    m_nMode = 1;
    m_nTool = kNoTool;
    m_bPaused = FALSE;
  });
  return TRUE;
}

BOOL CControlCenter::bStopCountDown() {
  Guarded(u"bStopCountDown", [&] {
    // vStop itself calls bEndTool; the mode is zeroed here again for the case where no window
    // existed.
    if (HasWindow(m_pClockWnd)) m_pClockWnd->vStop();
    m_nMode = 0;
    ToolNeighbours().vSetStartCaption(CString(u"Start"));
  });
  return TRUE;
}

void CControlCenter::vStopMusic() {
  Guarded(u"vStopMusic", [&] {
    const CBeginMeetingData* pMeeting = ActiveMeetingSettings();
    // The music pauses only when the lecture's settings ask for it.
    if (pMeeting && pMeeting->m_bStopMusic) ToolNeighbours().vPauseMusic();
  });
}

void CControlCenter::vUpdateClock() {
  Guarded(u"vUpdateClock", [&] {
    // Without a clock window, nothing is restyled.
    if (HasWindow(m_pClockWnd)) m_pClockWnd->vUpdateData();
  });
}

/*
 * Forwards the control centre's requests to the drawing view, the control panel's music pane, pen
 * panel and meeting pane. Each forwarder looks up its target at call time and does nothing when
 * the target is missing, so a call made before the view or panel exists is dropped.
 * ToolNeighbours() hands out either an installed replacement or the program's own instance.
 */
#include "tools/CToolNeighbours.h"

#include "app/CZurererView.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "tools/CDlgControl.h"

namespace {

// The drawing view of the lecture, or NULL while there is none.
CZurererView* DrawingView() { return dynamic_cast<CZurererView*>(FOGetActiveView()); }

}  // namespace

void CToolNeighbours::vSwitchViewState(int nState) {
  if (CZurererView* view = DrawingView()) view->bSwitchState(nState);
}
void CToolNeighbours::vSetViewTool(int nTool) {
  if (CZurererView* view = DrawingView()) view->SetTool(nTool);
}
void CToolNeighbours::vSetViewPictureTool(const CString& strFile) {
  if (CZurererView* view = DrawingView()) view->SetPictureTool(strFile);
}
void CToolNeighbours::vClearAll() {
  if (CZurererView* view = DrawingView()) view->ClearAll();
}
void CToolNeighbours::vGroupAllShapes() {
  if (CZurererView* view = DrawingView()) view->GroupAllShapes();
}

namespace {

// The music pane, or NULL while there is no panel.
CMusicWnd* MusicPane() {
  // The pane counts only once its window is created, so a panel whose music pane has no window yet
  // is treated like no panel.
  CDlgControl* panel = ControlPanel();
  return panel != nullptr && panel->m_wndMusic.m_hWnd != nullptr ? &panel->m_wndMusic : nullptr;
}

}  // namespace

void CToolNeighbours::vPauseMusic() {
  if (CMusicWnd* music = MusicPane()) music->vPause();
}
void CToolNeighbours::vResumeMusic() {
  if (CMusicWnd* music = MusicPane()) music->vResume();
}
void CToolNeighbours::vPressPlay() {
  if (CMusicWnd* music = MusicPane()) music->m_dlgMusic.OnPlayButton();
}

void CToolNeighbours::vSavePenWidth() {
  if (CDlgControl* panel = ControlPanel()) panel->m_wndTools.m_dlgPen.SaveData();
}
void CToolNeighbours::vShowLineStyle(int nTool) {
  if (CDlgControl* panel = ControlPanel()) panel->m_wndTools.m_dlgPen.vShowLineStyle(nTool);
}

void CToolNeighbours::vSetStartCaption(const CString& strCaption) {
  // The meeting pane gets a flag, not the text: true only for exactly "Start", so "Continue" or
  // any other caption passes false.
  if (CDlgControl* panel = ControlPanel()) panel->m_dlgMeeting.vSetStartCaption(strCaption == u"Start");
}

namespace {

// A function-local static, so the slot is NULL from first use whatever the order in which statics
// are initialised.
CToolNeighbours*& InstalledNeighbours() {
  static CToolNeighbours* installed = nullptr;
  return installed;
}

}  // namespace

CToolNeighbours& ToolNeighbours() {
  // The program's instance is the base class itself, so its calls go to the real windows above.
  static CToolNeighbours program;
  CToolNeighbours* installed = InstalledNeighbours();
  return installed ? *installed : program;
}

// Only the pointer is stored; the caller keeps the object alive while it is installed, and NULL
// falls back to the program's instance.
void SetToolNeighbours(CToolNeighbours* pNeighbours) { InstalledNeighbours() = pNeighbours; }

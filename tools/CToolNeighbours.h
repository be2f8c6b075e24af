// What the control centre asks of the windows around it: the drawing view's show states and tools,
// the pen panel, the music pane and the meeting pane's Start button. The control centre makes every
// such call through the one object installed here, so the calls into those windows stay in one place.
#pragma once

#include "framework/core/CString.h"

class CToolNeighbours {
 public:
  virtual ~CToolNeighbours() = default;

  // The drawing view: show state 1 hidden, 2 see-through over the live desktop, 3 opaque over a
  // capture of the screen.
  virtual void vSwitchViewState(int nState);
  virtual void vSetViewTool(int nTool);
  virtual void vSetViewPictureTool(const CString& strPath);
  virtual void vClearAll();
  virtual void vGroupAllShapes();
  // The pen panel: its width committed to the options; the line-style button for a tool (15: none).
  virtual void vSavePenWidth();
  virtual void vShowLineStyle(int nTool);
  // The music pane: pause (only while playing), resume (only after such a pause), its Play button.
  virtual void vPauseMusic();
  virtual void vResumeMusic();
  virtual void vPressPlay();
  // The meeting pane's Start button caption ("Start" or "Continue").
  virtual void vSetStartCaption(const CString& strCaption);
};

// The neighbours the control centre talks to. A test installs its own; NULL restores the program's.
CToolNeighbours& ToolNeighbours();
void SetToolNeighbours(CToolNeighbours* pNeighbours);

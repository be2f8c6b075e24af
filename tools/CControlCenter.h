// The control centre, as far as the drawing view and its frame need it today: the Ctrl flag of the
// tools pane, the pointer tool's cursor, the shown pane and the three steps the drawing layer asks
// of it (Clear All, show a board, end the tool). The tools, modes and effect windows come with the
// presentation tools.
#pragma once

#include "platform/base/WinTypes.h"

class CControlCenter {
 public:
  // Tool 12, Clear All: the drawing view empties its shown board. Other tools do nothing yet.
  BOOL bDraw(int nTool);
  // Shows a board for drawing: it becomes current, the view is bound to it, and the drawing layer
  // is shown see-through for the desktop layer (1000) and frozen for any other board.
  void vChangePane(int nPaneId);
  // Ends the running tool: the desktop layer is shown see-through.
  BOOL bEndTool();

  BOOL m_bCtrlDown = FALSE;     // Ctrl was held when the tool was chosen in the tools pane
  BOOL m_bPointerOn = FALSE;    // the pointer tool is on
  HCURSOR m_hPointerCursor = nullptr;
  int m_nPane = 1000;           // id of the board shown for drawing
};

// The one control centre of the process.
CControlCenter& ControlCenter();

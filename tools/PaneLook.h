// What the panel's panes share of the program's look: the background the visual manager fills and
// the tip box over the top 60 pixels of a pane.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

class CDC;
class CWnd;

namespace zurerer {

// The pane's client area filled as the visual manager fills dialogs; always TRUE (erased).
BOOL FillPaneBackground(CDC& dc, CWnd& pane);
// The tip text in the rectangle (0, 0, client width, 60) shrunk by 5 pixels on every side.
void DrawPaneTip(CDC& dc, CWnd& pane, const CString& strText);

}  // namespace zurerer

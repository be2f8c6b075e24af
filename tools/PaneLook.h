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
// The height of the tip band at the top of a pane.
constexpr int kPaneTipHeight = 60;
// The tip text in the tip band (0, 0, client width, kPaneTipHeight) shrunk by 5 pixels on every side.
void DrawPaneTip(CDC& dc, CWnd& pane, const CString& strText);

}  // namespace zurerer

/*
 * Fills a pane's whole client area as the visual manager fills dialogs, and draws the tip text
 * into the top band shrunk by 5 pixels.
 */
#include "tools/PaneLook.h"

#include "framework/ui/CDC.h"
#include "framework/ui/CWnd.h"
#include "kit/CBCGPVisualManager.h"

namespace zurerer {

BOOL FillPaneBackground(CDC& dc, CWnd& pane) {
  CRect client;
  pane.GetClientRect(&client);
  CBCGPVisualManager::GetInstance()->OnFillDialogBackground(&dc, &pane, client);
  // Always reports the background as erased.
  return TRUE;
}

void DrawPaneTip(CDC& dc, CWnd& pane, const CString& strText) {
  CRect client;
  pane.GetClientRect(&client);
  CRect tip(0, 0, client.Width(), kPaneTipHeight);
  tip.DeflateRect(5, 5);
  CBCGPVisualManager::GetInstance()->DrawTipText(&dc, tip, strText);
}

}  // namespace zurerer

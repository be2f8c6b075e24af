/*
 * Lays out and draws the page list's thumbnails in a grid that leaves out the first page, and
 * turns the mouse into selection. CalcItemPosition stores each page's cell rectangle in its page
 * properties. DrawItems later reads those rectangles back to decide what to paint, so positions
 * must be calculated before drawing. A press takes the capture so that later moves keep selecting.
 * A double-click makes the page under the pointer current in the manager and the control centre,
 * and moves the panel to its tools tab.
 */
#include "tools/CBoardListWnd.h"

#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

BEGIN_MESSAGE_MAP(CBoardListWnd, CFOPageListWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CBoardListWnd::CalcItemPosition() {
  // Without a window, the last client rectangle is kept and the scroll offset is 0.
  if (m_hWnd != nullptr) GetClientRect(&m_rcClient);
  const int pos = m_hWnd != nullptr ? GetScrollPos(SB_VERT) : 0;
  const int margin = GetLeftMargin();
  // One scroll-bar width on the right is left free of cells.
  m_rcClient.right -= GetSystemMetrics(SM_CXHSCROLL);
  if (m_pages.IsEmpty()) return;
  const int cellHeight = m_nItemHeight + 2 * GetCaptionSize().cy;
  int index = 0;
  // index is increased in the loop header, so the skipped first page still counts and the second
  // page gets cell 0.
  for (POSITION p = m_pages.GetHeadPosition(); p != nullptr; ++index) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(p));
    if (m_bSkipFirst && index == 0) continue;  // keeps whatever rectangle it had
    const int cell = m_bSkipFirst ? index - 1 : index;
    // With 3 columns, cell 3 (the fifth page) is column 0, row 1, with top m_nGap + 5 + cellHeight
    // less the scroll offset.
    const int column = cell % m_nColumns, row = cell / m_nColumns;
    const int left = margin + (m_nItemWidth + m_nGap) * column;
    const int top = m_nGap + 5 + row * cellHeight - pos;
    if (CFOPageProperties* props = page->GetPageProperties())
      props->SetListRect(CRect(left, top, left + m_nItemWidth, top + cellHeight));
  }
}

void CBoardListWnd::DrawItems(CDC* dc, const CRect& rcPaint) {
  PrepareItemDC(dc);
  // DrawItem gets each page's 1-based place in the list, so with the first page skipped, drawing
  // starts at 2.
  int index = 1;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++index) {
    auto* page = static_cast<CFOMultiPageModel*>(m_pages.GetNext(pos));
    if (m_bSkipFirst && index == 1) continue;
    const CFOPageProperties* props = page->GetPageProperties();
    if (props == nullptr) continue;
    CRect item = props->GetListRect();
    // The rectangle is grown by 2 so that pages whose edges touch the paint area are redrawn too.
    item.InflateRect(2, 2);
    CRect meet;
    if (meet.IntersectRect(&item, &rcPaint)) page->DrawItem(dc, index);
  }
  RestoreItemDC(dc);
}

void CBoardListWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (CWnd::GetFocus() != this) SetFocus();
  // The capture makes OnMouseMove keep selecting while the button is held.
  SetCapture();
  OnMouseMove(flags, point);
}

// Selecting is not opening: the board becomes current only on a double-click.
void CBoardListWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
  if (CWnd::GetCapture() != this) return;
  DeviceToLogical(&point);
  SelectPageAt(point.x, point.y);
}

void CBoardListWnd::OnLButtonDblClk(UINT /*flags*/, CPoint point) {
  DeviceToLogical(&point);
  // The double-click selects as well as opens.
  CFOMultiPageModel* page = SelectPageAt(point.x, point.y);
  if (page == nullptr || page->GetPageProperties() == nullptr) return;
  const int id = page->GetPageProperties()->GetPageId();
  if (m_pManager != nullptr) m_pManager->SetCurrentPageById(id);
  ControlCenter().vChangePane(id);
  if (CDlgControl* panel = ControlPanel()) panel->m_tab.SetCurSel(CDlgControl::kTools);
}

// The canvas view's auto-scroll: while shapes are dragged, or data from another program is dragged
// over the view, a pointer resting near an edge scrolls the view one step every tick of timer 3092.
// Drawing new shapes never scrolls. Each tick brings the window up to date before the drag outlines
// are drawn again, so no paint lands between an outline and its erase.
#include <algorithm>

#include "canvas/boards/CFODataModel.h"
#include "canvas/view/CFODrawView.h"

namespace {
// The selection drag that moves shapes; its outlines follow the pointer across a scroll.
constexpr int kStateMoving = 59;

// -band, +band or 0 per axis for a point near the edges of an area.
CSize EdgeStep(const CRect& area, CPoint point, int band) {
  CSize step(0, 0);
  if (point.x <= area.left + band) step.cx = -band;
  else if (point.x >= area.right - band) step.cx = band;
  if (point.y <= area.top + band) step.cy = -band;
  else if (point.y >= area.bottom - band) step.cy = band;
  return step;
}

bool IsNoStep(CSize step) { return step.cx == 0 && step.cy == 0; }
}  // namespace

CRect CFODrawView::GetVisibleLogicalRect() {
  CRect area;
  GetClientRect(&area);
  DeviceToLogicalRect(&area);
  area.NormalizeRect();
  return area;
}

// Scrolls by the step times the zoom, within the scroll range; TRUE when the position changed.
static BOOL ScrollViewBy(CFODrawView* view, CSize step, double scale) {
  const CPoint before = view->GetDeviceScrollPosition();
  const int x = std::clamp(before.x + static_cast<int>(step.cx * scale), 0, std::max(0, view->GetScrollLimit(SB_HORZ)));
  const int y = std::clamp(before.y + static_cast<int>(step.cy * scale), 0, std::max(0, view->GetScrollLimit(SB_VERT)));
  if (x == before.x && y == before.y) return FALSE;
  // The buffer repaints what shows: the window's pixels are not scrolled.
  view->SetScrollPos(SB_HORZ, x);
  view->SetScrollPos(SB_VERT, y);
  return TRUE;
}

BOOL CFODrawView::GetScrollStep(CPoint point, CSize& step) {
  step = CSize(0, 0);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return FALSE;
  step = EdgeStep(client, point, kAutoScrollBand);
  if (IsNoStep(step)) return FALSE;
  const CRect before = GetVisibleLogicalRect();
  ScrollViewBy(this, step, m_dScale);
  const CRect after = GetVisibleLogicalRect();
  return !::EqualRect(&after, &before);
}

void CFODrawView::UpdateAutoScroll(CPoint point, BOOL dragging) {
  if (!dragging) {
    if (m_bAutoScroll) KillTimer(kAutoScrollTimer);
    m_bAutoScroll = FALSE;
    return;
  }
  const CRect visible = GetVisibleLogicalRect();
  CPoint logical = point;
  DeviceToLogicalPoint(&logical);
  if (visible.PtInRect(logical) && !IsNoStep(EdgeStep(visible, logical, kAutoScrollBand)) &&
      SetTimer(kAutoScrollTimer, kAutoScrollPeriod) == kAutoScrollTimer)
    m_bAutoScroll = TRUE;
}

void CFODrawView::StopAutoScroll() {
  KillTimer(kAutoScrollTimer);
  if (!m_bAutoScroll) return;
  m_bAutoScroll = FALSE;
  InvalidateAll(FALSE, FALSE);
}

void CFODrawView::OnTimer(UINT_PTR nIDEvent) {
  static bool ticking = false;
  if (ticking || nIDEvent != kAutoScrollTimer) {
    CScrollView::OnTimer(nIDEvent);
    return;
  }
  ticking = true;
  CRect client;
  GetClientRect(&client);
  if (m_nActionState == kStateDropDragging && m_dropTarget.m_hWnd != nullptr) {
    CPoint logical = m_ptLastMouse;
    DeviceToLogicalPoint(&logical);
    const CSize step = EdgeStep(GetVisibleLogicalRect(), logical, kAutoScrollBand);
    if (!IsNoStep(step) && ScrollViewBy(this, step, m_dScale)) {
      InvalidateDeviceRect(client, TRUE, FALSE);
      // The outlines stay under the pointer: they move on by the step.
      RunFeedbackStep(m_sizeDragOffset + step, [this](CDC* dc, CSize offset) { m_actors.MoveActors(dc, offset.cx, offset.cy); });
    }
  } else {
    CPoint before(0, 0), after(0, 0);
    DeviceToLogicalPoint(&before);
    CSize step;
    if (GetScrollStep(m_ptLastMouse, step)) {
      DeviceToLogicalPoint(&after);
      const CSize logicalStep = after - before;
      m_ptStart = m_ptStartLog;
      LogicalToDevicePoint(&m_ptStart);
      InvalidateDeviceRect(client, TRUE, FALSE);
      if (m_nActionState == kStateMoving) {
        RunFeedbackStep(m_sizeDragOffset + logicalStep,
                        [this](CDC* dc, CSize offset) { m_actors.MoveActors(dc, offset.cx, offset.cy); });
      } else {
        // The paint draws the outlines again where they are; the next mouse step moves them.
        UpdateWindow();
      }
    }
  }
  ticking = false;
  CScrollView::OnTimer(nIDEvent);
}

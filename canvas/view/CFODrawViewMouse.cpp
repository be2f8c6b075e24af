// The drawing tools of the canvas view: the mouse handlers and the tool state machine that turns
// presses, drags, clicks, double-clicks and right releases into new shapes, the point pipeline
// (grid, then the snap points of nearby shapes), and the inverting feedback of a drag. The
// selection states of the same handlers are in CFODrawViewSelect.cpp.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/FOViewInput.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CDC.h"
#include "platform/base/IntMath.h"

namespace {

// The free line keeps no point within this many units (x and y) of a point it already has.
constexpr int kFreePointFilter = 4;
// The line tool's type that takes its line ends from the default properties makes a plain line.
constexpr int kLineWithEndsType = 25;
constexpr int kPlainLineType = 24;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arming, finishing, capture

void CFODrawView::ArmTool(int shapeType, int armedState, UINT cursorId) {
  // The tool's pressed and drag states are taken as armedState plus one and plus two, so those ids
  // must follow it; a constraint left from an earlier tool is cleared.
  m_nCreateShapeType = shapeType;
  m_nActionState = armedState;
  m_bConstrain = FALSE;
  SetToolCursor(cursorId);
}

void CFODrawView::EndFreeLine() {
  // Fewer than two points make no line: they are dropped and the tool stays armed for a new
  // stroke. After a line is made, the shapes then selected are invalidated through a copy of the
  // selection list.
  if (m_arPoints.GetSize() > 1 && m_pModel != nullptr) {
    m_pModel->CreateFreeLineShape(m_nCreateShapeType, &m_arPoints, FALSE);
    FinishTool();
    CFOCompList selection;
    selection.AddTailList(&m_listSelection);
    InvalidateShapes(&selection);
  } else {
    m_arPoints.RemoveAll();
    m_nActionState = kStateFreeArmed;
  }
}

void CFODrawView::FinishTool() {
  m_bConstrain = FALSE;
  m_nCreateShapeType = 0;
  m_nActionState = kStateIdle;
  SetSystemCursor(IDC_ARROW);
}

void CFODrawView::StartCapture() {
  // Focus comes with the capture, so Shift and Ctrl presses during the drag reach the view's key
  // handlers.
  SetCapture();
  SetFocus();
}

void CFODrawView::EndCapture() {
  // ReleaseCapture sends WM_CAPTURECHANGED to this window before returning; the flag lets
  // OnCaptureChanged tell this release from a lost mouse, so the drag is not cancelled.
  if (::GetCapture() != m_hWnd) return;
  m_bEndingCapture = TRUE;
  ::ReleaseCapture();
  m_bEndingCapture = FALSE;
}

// Another window took the mouse (a grab by another program, a popup, the window hidden): no
// release will come. A free line ends as a release would; every other drag goes back to its
// armed or idle state, and no feedback stays on the screen.
void CFODrawView::OnCaptureChanged(CWnd* pWnd) {
  if (m_bEndingCapture || pWnd == this) return;
  CancelDrag();
}

void CFODrawView::CancelDrag() {
  // A window on its way out shows nothing to erase any more.
  if (::IsWindowVisible(m_hWnd)) {
    EraseToolFeedback();
    EraseDragOutlines();
  }
  // Reset even when nothing was erased: DrawToolFeedback toggles this kind, so one left set would
  // make the next figure count as an erase.
  m_feedbackKind = FeedbackKind::None;
  m_actors.Clear();
  // Tools go back to their armed state for a new press; drags of shapes end their feedback and
  // tracked list and go idle with the handles shown.
  switch (m_nActionState) {
    case kStateFreeDraw:
      EndFreeLine();
      break;
    case kStateEllipsePressed:
    case kStateEllipseDrag: m_nActionState = kStateEllipseArmed; break;
    case kStateRectPressed:
    case kStateRectDrag: m_nActionState = kStateRectArmed; break;
    case kStateLinePressed:
    case kStateLineDrag: m_nActionState = kStateLineArmed; break;
    case kStatePolyFirst:
    case kStatePolyCollect:
      m_arPoints.RemoveAll();
      m_nActionState = kStatePolyArmed;
      break;
    case kStateBandPressed:
    case kStateBandDrag:
    case kStateResizePressed:
    case kStateResizeDrag:
    case kStateMovePressed:
    case kStateMoveDrag:
    case kStatePointPressed:
    case kStatePointDrag:
      EndDragFeedback();
      ReleaseTracked();
      ShowTrackHandles();
      FinishTool();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// The point pipeline

CPoint CFODrawView::ToLogical(CPoint point) {
  DeviceToLogicalPoint(&point);
  return point;
}

CPoint CFODrawView::ToClient(CPoint point) {
  LogicalToDevicePoint(&point);
  return point;
}

void CFODrawView::SnapToGrid(CPoint& point) const {
  const CFOFormProperties* form = m_pModel != nullptr ? m_pModel->GetFormProperties() : nullptr;
  if (form == nullptr || !form->IsSnapToGrid()) return;
  // Rounds to the nearest grid line, a half step going up, with FloorDiv flooring toward minus
  // infinity so negatives round alike: with step 10, 14 gives 10, 15 gives 20, -6 gives -10 and -5
  // gives 0. A step of zero or less leaves the axis unchanged.
  auto align = [](LONG value, int step) {
    if (step <= 0) return value;
    const long long v = value, s = step;
    const long long down = zurerer::FloorDiv(v, s) * s;
    return static_cast<LONG>(v - down >= (s + 1) / 2 ? down + s : down);
  };
  point.x = align(point.x, form->GetGridWidth());
  point.y = align(point.y, form->GetGridHeight());
}

BOOL CFODrawView::SnapPoint(CPoint& logical, const CPoint& client, BOOL grid, CFOCompList* exclude, BOOL allShapes) {
  // logical is set from client even with no board. The grid applies only when asked for and shown;
  // a shape snap point found outside exclude then replaces the result. TRUE means only that a
  // shape point was found, never a grid snap.
  logical = ToLogical(client);
  if (m_pModel == nullptr) return FALSE;
  const CFOFormProperties* form = m_pModel->GetFormProperties();
  if (grid && form != nullptr && form->IsShowGrid()) SnapToGrid(logical);
  if (!m_bSnapToShapes) return FALSE;
  CPoint snapped;
  if (!m_pModel->FindSnapPoint(exclude, snapped, logical, allShapes)) return FALSE;
  logical = snapped;
  return TRUE;
}

BOOL CFODrawView::ClampToCanvas(const CPoint& /*anchor*/, POINT* points, int count) {
  // With keep-inside on, each point is clamped to 0 through the canvas size: on an 800 by 600
  // canvas, (-5, 700) becomes (0, 600). The result is TRUE either way.
  if (m_pModel == nullptr || !m_pModel->IsKeepInside()) return TRUE;
  const CSize canvas = m_pModel->GetCanvasSize();
  for (int i = 0; i < count; ++i) {
    points[i].x = std::clamp<LONG>(points[i].x, 0, canvas.cx);
    points[i].y = std::clamp<LONG>(points[i].y, 0, canvas.cy);
  }
  return TRUE;
}

void CFODrawView::ConstrainToSquare(CPoint& point) const {
  // Moves the point to a square's corner on the larger distance from m_ptStart, keeping
  // directions: from (100,100), (130,90) gives (130,70). A zero distance counts as negative, so
  // (100,120) gives (80,120).
  const LONG dx = point.x - m_ptStart.x, dy = point.y - m_ptStart.y;
  const LONG side = std::max(std::abs(dx), std::abs(dy));
  point.x = m_ptStart.x + (dx > 0 ? side : -side);
  point.y = m_ptStart.y + (dy > 0 ? side : -side);
}

void CFODrawView::UpdateToolCursor(const CPoint& point, UINT toolCursor) {
  CPoint logical = ToLogical(point), snapped;
  const BOOL found = m_bSnapToShapes && m_pModel != nullptr &&
                     m_pModel->FindSnapPoint(&m_listSelection, snapped, logical, TRUE);
  SetCursorById(found ? FO_CURSOR_ANCHOR : toolCursor);
}

// ---------------------------------------------------------------------------------------------
// Inverting feedback

void CFODrawView::PrepareFeedbackDC(CDC* dc) {
  const bool band = m_nActionState == kStateBandPressed || m_nActionState == kStateBandDrag;
  // R2_NOTXORPEN makes a second identical drawing restore the pixels, and the hollow brush leaves
  // outlines only.
  dc->SelectObject(band ? &m_penRubberBand : &m_penFeedback);
  dc->SetROP2(R2_NOTXORPEN);
  dc->SelectStockObject(HOLLOW_BRUSH);
}

// The client point after the canvas clamp against the start of the shape.
CPoint CFODrawView::ClampedFeedbackPoint(int x, int y) {
  CPoint logical = ToLogical(CPoint(x, y));
  ClampToCanvas(m_ptStartLog, &logical, 1);
  return ToClient(logical);
}

void CFODrawView::PaintToolFeedback(CDC* dc, FeedbackKind kind, CPoint point) {
  const int saved = dc->SaveDC();
  // Feedback points are client coordinates, so the mapping becomes one unit per pixel with zero
  // origins, whatever OnPrepareDC set; RestoreDC undoes this and is skipped when SaveDC failed
  // with 0.
  dc->SetMapMode(MM_TEXT);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  PrepareFeedbackDC(dc);
  switch (kind) {
    case FeedbackKind::Rect:
    case FeedbackKind::Ellipse:
    case FeedbackKind::Band: {
      CRect rect(m_ptStart, point);
      rect.NormalizeRect();
      // Rectangle and Ellipse leave out the right and bottom edges, so the box grows by one to
      // cover the pointer's pixel.
      rect.right += 1;
      rect.bottom += 1;
      if (kind == FeedbackKind::Ellipse) {
        dc->Ellipse(&rect);
      } else {
        dc->Rectangle(&rect);
      }
      if (kind != FeedbackKind::Band) m_rcFeedback = rect;
      break;
    }
    case FeedbackKind::Line: {
      const POINT line[2] = {m_ptStart, point};
      dc->Polyline(line, 2);
      break;
    }
    case FeedbackKind::Poly: {
      if (!m_feedbackChain.empty()) dc->Polyline(m_feedbackChain.data(), static_cast<int>(m_feedbackChain.size()));
      break;
    }
    case FeedbackKind::None: break;
  }
  if (saved != 0) dc->RestoreDC(saved);
}

// Draws one feedback figure in inverting ink; the same figure drawn again erases it. A pending
// paint is let through first, so that no paint lands between a figure and its erase.
void CFODrawView::DrawToolFeedback(FeedbackKind kind, int x, int y) {
  if (m_hWnd == nullptr) return;
  CRect pending;
  if (GetUpdateRect(&pending, FALSE)) UpdateWindow();
  m_ptFeedback = CPoint(x, y);
  // The band point is not clamped, so a band can reach past the canvas; other figures stop at its
  // edge.
  CPoint point = kind == FeedbackKind::Band ? m_ptFeedback : ClampedFeedbackPoint(x, y);
  if (kind == FeedbackKind::Poly) {
    const int count = static_cast<int>(m_arPoints.GetSize());
    // The chain is the stored points, the last clamped in this copy only, turned to client
    // coordinates, then the pointer. It is rebuilt from m_arPoints each call, so a figure must be
    // erased before m_arPoints changes.
    m_feedbackChain.assign(m_arPoints.GetData(), m_arPoints.GetData() + count);
    if (count > 0) ClampToCanvas(m_ptStartLog, &m_feedbackChain.back(), 1);
    if (count > 0) LogicalToDevice(m_feedbackChain.data(), count);
    m_feedbackChain.push_back(point);
  }
  m_feedbackPoint = point;
  if (CDC* dc = GetDC()) {
    PaintToolFeedback(dc, kind, point);
    ReleaseDC(dc);
  }
  // The first drawing records the kind and the second, its erase, clears it; each draw must follow
  // the erase of the figure before it.
  m_feedbackKind = m_feedbackKind == FeedbackKind::None ? kind : FeedbackKind::None;
}

void CFODrawView::EraseToolFeedback() {
  if (m_feedbackKind == FeedbackKind::None) return;
  DrawToolFeedback(m_feedbackKind, m_ptFeedback.x, m_ptFeedback.y);
}

void CFODrawView::RedrawToolFeedback(CDC* dc) {
  // Paints the shown figure from the stored point without toggling m_feedbackKind, so it stays
  // tracked for its next erase.
  if (m_feedbackKind != FeedbackKind::None) PaintToolFeedback(dc, m_feedbackKind, m_feedbackPoint);
}

void CFODrawView::DrawLineFeedback(int x, int y) { DrawToolFeedback(FeedbackKind::Line, x, y); }
void CFODrawView::DrawPolyFeedback(int x, int y) { DrawToolFeedback(FeedbackKind::Poly, x, y); }
void CFODrawView::DrawRectFeedback(int x, int y) { DrawToolFeedback(FeedbackKind::Rect, x, y); }
void CFODrawView::DrawEllipseFeedback(int x, int y) { DrawToolFeedback(FeedbackKind::Ellipse, x, y); }
void CFODrawView::DrawRubberBand(int x, int y) { DrawToolFeedback(FeedbackKind::Band, x, y); }

// ---------------------------------------------------------------------------------------------
// Shapes while the board is not in design mode

void CFODrawView::RunModeMouse(UINT message, UINT flags, CPoint point) {
  if (m_pModel == nullptr) return;
  // Only the shape under the pointer gets the message, in logical coordinates; with none hit
  // nothing happens. Any message not listed arrives as a move.
  const CPoint logical = ToLogical(point);
  CFODrawShape* shape = m_pModel->HitTestShape(logical);
  if (shape == nullptr) return;
  shape->SetParentWnd(this);
  switch (message) {
    case WM_LBUTTONDOWN:
      shape->OnLButtonDown(flags, logical);
      m_pRunPressShape = shape;
      InvalidateShape(shape);
      break;
    case WM_LBUTTONUP:
      shape->OnLButtonUp(flags, logical);
      InvalidateShape(shape);
      break;
    case WM_LBUTTONDBLCLK: shape->OnLButtonDblClk(flags, logical); break;
    case WM_RBUTTONDOWN: shape->OnRButtonDown(flags, logical); break;
    case WM_RBUTTONUP: shape->OnRButtonUp(flags, logical); break;
    case WM_RBUTTONDBLCLK: shape->OnRButtonDblClk(flags, logical); break;
    default: shape->OnMouseMove(flags, logical); break;
  }
}

// ---------------------------------------------------------------------------------------------
// Presses

void CFODrawView::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!IsDesignMode()) {
    RunModeMouse(WM_LBUTTONDOWN, nFlags, point);
    return;
  }
  m_bPressedOnSelection = FALSE;
  if (m_bOrderMode) {
    AssignShapeOrder(point);
    return;
  }
  const int state = m_nActionState;
  // While a polyline collects points, the start stays at its first vertex.
  if (state != kStatePolyCollect) {
    m_ptStart = point;
    m_ptStartLog = ToLogical(point);
  }
  switch (state) {
    case kStateIdle: OnSelectButtonDown(nFlags, point, 1); break;
    case kStateEllipseArmed:
    case kStateRectArmed:
    case kStateLineArmed:
      // The start snaps to shapes but not to the grid; the grid comes with the first move, in
      // settleStart.
      SnapPoint(m_ptStartLog, point, FALSE, &m_listSelection, TRUE);
      m_nActionState = state + 1;
      break;
    case kStateFreeArmed: {
      CPoint logical;
      // The grid applies only while Ctrl is held; the mouse is taken at the press because the
      // stroke's points come from moves.
      SnapPoint(logical, point, FOKeyHeld(nFlags, MK_CONTROL), &m_listSelection, TRUE);
      m_arPoints.RemoveAll();
      m_arPoints.Add(logical);
      SetCursorById(FO_CURSOR_PENCIL);
      StartCapture();
      m_ptLastFree = ToClient(logical);
      m_nActionState = kStateFreeDraw;
      break;
    }
    case kStatePolyArmed: {
      CPoint logical;
      SnapPoint(logical, point, TRUE, &m_listSelection, TRUE);
      m_arPoints.RemoveAll();
      m_arPoints.Add(logical);
      // The figure runs from the snapped vertex to the raw press point; the first move erases it
      // and redraws from the settled start.
      DrawPolyFeedback(point.x, point.y);
      m_nActionState = kStatePolyFirst;
      break;
    }
    case kStatePolyCollect: {
      CPoint logical;
      SnapPoint(logical, point, TRUE, &m_listSelection, TRUE);
      EraseToolFeedback();
      if (FOKeyHeld(nFlags, MK_SHIFT) || m_bConstrain) ConstrainToAxis(m_arPoints[m_arPoints.GetSize() - 1], logical);
      m_arPoints.Add(logical);
      const CPoint client = ToClient(logical);
      DrawPolyFeedback(client.x, client.y);
      break;
    }
    default: break;
  }
}

void CFODrawView::OnRButtonDown(UINT nFlags, CPoint point) {
  if (!IsDesignMode()) {
    RunModeMouse(WM_RBUTTONDOWN, nFlags, point);
    return;
  }
  // A right press selects only when no tool is active.
  if (m_nActionState == kStateIdle) OnSelectButtonDown(nFlags, point, 2);
}

// ---------------------------------------------------------------------------------------------
// Moves

void CFODrawView::OnMouseMove(UINT nFlags, CPoint point) {
  // m_ptLastMouse keeps the last position for the key handlers to replay.
  if (point.x == m_ptLastMouse.x && point.y == m_ptLastMouse.y) return;
  m_ptLastMouse = point;
  HandleMouseMove(nFlags, point);
}

void CFODrawView::HandleMouseMove(UINT flags, CPoint point) {
  if (!IsDesignMode()) {
    RunModeMouse(WM_MOUSEMOVE, flags, point);
    return;
  }
  // Read first because tracking may turn a point press into its drag state, which then scrolls on
  // this same move.
  const int before = m_nActionState;
  TrackToolMove(flags, point);
  // Only the drags of shapes already on the board scroll the view near its edge; drawing never.
  const bool dragging = before == kStateResizeDrag || before == kStateMoveDrag || before == kStatePointDrag ||
                        (before == kStatePointPressed && m_nActionState == kStatePointDrag);
  UpdateAutoScroll(point, dragging);
}

void CFODrawView::TrackToolMove(UINT flags, CPoint point) {
  const bool constrain = FOKeyHeld(flags, MK_SHIFT) || m_bConstrain;
  // The current point through the pipeline, in logical and client coordinates, with the cursor.
  auto follow = [&](BOOL grid, UINT cursor, CPoint& logical) {
    const BOOL snapped = SnapPoint(logical, point, grid, &m_listSelection, TRUE);
    SetCursorById(snapped ? FO_CURSOR_ANCHOR : cursor);
    return ToClient(logical);
  };
  // The start point of a drag after the grid, the snap points and the canvas clamp.
  auto settleStart = [&]() {
    const CPoint client = ToClient(m_ptStartLog);
    SnapPoint(m_ptStartLog, client, TRUE, &m_listSelection, TRUE);
    ClampToCanvas(m_ptStartLog, &m_ptStartLog, 1);
    m_ptStart = ToClient(m_ptStartLog);
  };
  switch (m_nActionState) {
    case kStateIdle: UpdateHoverCursor(flags, point); break;
    case kStateEllipseArmed:
    case kStateRectArmed:
    case kStateLineArmed:
    case kStatePolyArmed: UpdateToolCursor(point, m_nToolCursorId); break;
    case kStateFreeArmed: UpdateToolCursor(point, FO_CURSOR_PENCIL); break;
    case kStateEllipsePressed:
    case kStateRectPressed:
      // First move after a press: capture, settle the start, go to the drag state and draw a
      // zero-size figure, then fall through so this move erases it and draws to the pointer,
      // keeping draws and erases paired.
      StartCapture();
      settleStart();
      m_nActionState += 1;
      DrawToolFeedback(m_nActionState == kStateEllipseDrag ? FeedbackKind::Ellipse : FeedbackKind::Rect, m_ptStart.x,
                       m_ptStart.y);
      [[fallthrough]];
    case kStateEllipseDrag:
    case kStateRectDrag: {
      CPoint logical;
      CPoint client = follow(TRUE, m_nToolCursorId, logical);
      const FeedbackKind kind = m_nActionState == kStateEllipseDrag ? FeedbackKind::Ellipse : FeedbackKind::Rect;
      EraseToolFeedback();
      // The square comes after snapping, so Shift can move the corner off the snap point.
      if (constrain) ConstrainToSquare(client);
      DrawToolFeedback(kind, client.x, client.y);
      break;
    }
    case kStateLinePressed:
      settleStart();
      StartCapture();
      m_nActionState = kStateLineDrag;
      DrawLineFeedback(m_ptStart.x, m_ptStart.y);
      [[fallthrough]];
    case kStateLineDrag: {
      CPoint logical;
      CPoint client = follow(TRUE, m_nToolCursorId, logical);
      EraseToolFeedback();
      if (constrain) ConstrainToAxis(m_ptStart, client);
      DrawLineFeedback(client.x, client.y);
      break;
    }
    case kStateFreeDraw:
      // Points come only while the view holds the mouse; a lost capture ends the stroke through
      // CancelDrag.
      if (::GetCapture() != m_hWnd) break;
      AddFreePoint(flags, point);
      break;
    case kStatePolyFirst:
      StartCapture();
      settleStart();
      EraseToolFeedback();
      m_nActionState = kStatePolyCollect;
      DrawPolyFeedback(m_ptStart.x, m_ptStart.y);
      [[fallthrough]];
    case kStatePolyCollect: {
      CPoint logical;
      follow(TRUE, m_nToolCursorId, logical);
      EraseToolFeedback();
      // The constraint works in logical coordinates against the last vertex.
      if (constrain && m_arPoints.GetSize() > 0) ConstrainToAxis(m_arPoints[m_arPoints.GetSize() - 1], logical);
      const CPoint client = ToClient(logical);
      DrawPolyFeedback(client.x, client.y);
      break;
    }
    default: TrackSelectionMove(flags, point); break;
  }
}

// One point of a free-hand stroke: the old feedback is erased, the point kept unless it lies
// near a point the stroke has, and the stroke drawn on to it.
void CFODrawView::AddFreePoint(UINT flags, CPoint point) {
  CPoint logical;
  const BOOL snapped = SnapPoint(logical, point, FOKeyHeld(flags, MK_CONTROL), &m_listSelection, TRUE);
  SetCursorById(snapped ? FO_CURSOR_ANCHOR : FO_CURSOR_PENCIL);
  EraseToolFeedback();
  if ((FOKeyHeld(flags, MK_SHIFT) || m_bConstrain) && m_arPoints.GetSize() > 0) {
    ConstrainToAxis(m_arPoints[m_arPoints.GetSize() - 1], logical);
  }
  bool near = false;
  // Every stored point is checked, so a retraced stroke adds nothing: with (10,10) stored, (13,14)
  // is dropped and (15,10) kept. The feedback still runs to the pointer.
  for (int i = 0; i < m_arPoints.GetSize() && !near; ++i) {
    const POINT& p = m_arPoints[i];
    near = std::abs(static_cast<long long>(p.x) - logical.x) <= kFreePointFilter &&
           std::abs(static_cast<long long>(p.y) - logical.y) <= kFreePointFilter;
  }
  if (!near) m_arPoints.Add(logical);
  const CPoint client = ToClient(logical);
  DrawPolyFeedback(client.x, client.y);
  m_ptLastFree = client;
}

// ---------------------------------------------------------------------------------------------
// Releases and double-clicks

void CFODrawView::OnLButtonUp(UINT nFlags, CPoint point) {
  StopAutoScroll();
  if (!IsDesignMode()) {
    RunModeMouse(WM_LBUTTONUP, nFlags, point);
    return;
  }
  const bool constrain = FOKeyHeld(nFlags, MK_SHIFT) || m_bConstrain;
  switch (m_nActionState) {
    case kStateEllipsePressed:
    case kStateRectPressed: {
      // A press released without a move makes a zero-size shape at the release point, with no grid
      // or snap.
      EndCapture();
      CRect rect(ToLogical(point), ToLogical(point));
      rect.NormalizeRect();
      m_pModel->CreateAndAddShape(m_nCreateShapeType, rect, CString());
      FinishTool();
      break;
    }
    case kStateEllipseDrag:
    case kStateRectDrag: {
      EndCapture();
      EraseToolFeedback();
      CPoint client = point;
      if (constrain) ConstrainToSquare(client);
      CPoint end;
      // The end gets grid and shape snap after the square constraint, and both corners are clamped
      // to the canvas.
      SnapPoint(end, client, TRUE, &m_listSelection, TRUE);
      POINT corners[2] = {m_ptStartLog, end};
      ClampToCanvas(m_ptStartLog, corners, 2);
      CRect rect(corners[0], corners[1]);
      rect.NormalizeRect();
      m_pModel->CreateAndAddShape(m_nCreateShapeType, rect, CString());
      FinishTool();
      break;
    }
    case kStateLinePressed:
      EndCapture();
      // A press and release without a move makes no line; the tool stays armed.
      m_nActionState = kStateLineArmed;
      break;
    case kStateLineDrag: {
      EndCapture();
      EraseToolFeedback();
      CPoint client = point;
      if (constrain) ConstrainToAxis(m_ptStart, client);
      CPoint end;
      SnapPoint(end, client, TRUE, &m_listSelection, TRUE);
      const POINT line[2] = {m_ptStartLog, end};
      // Type 25 is made as the plain type with the flag that takes the ends from the defaults.
      if (m_nCreateShapeType == kLineWithEndsType) {
        m_pModel->CreateLineShape(kPlainLineType, line, 2, TRUE);
      } else {
        m_pModel->CreateLineShape(m_nCreateShapeType, line, 2, FALSE);
      }
      FinishTool();
      break;
    }
    case kStateFreeDraw: {
      // The release point is added last, then capture and figure end before the stroke becomes a
      // shape.
      if (::GetCapture() != m_hWnd) break;
      AddFreePoint(nFlags, point);
      EndCapture();
      EraseToolFeedback();
      EndFreeLine();
      break;
    }
    default: FinishSelectionDrag(nFlags, point); break;
  }
  // Any state ending idle, FinishSelectionDrag included, keeps no tool type or constraint.
  if (m_nActionState == kStateIdle) {
    m_nCreateShapeType = 0;
    m_bConstrain = FALSE;
  }
}

void CFODrawView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsDesignMode()) {
    RunModeMouse(WM_LBUTTONDBLCLK, nFlags, point);
    return;
  }
  // The first click already added its vertex through OnLButtonDown; the second comes here instead
  // of as a press. Under two points the polyline is dropped and the tool stays armed.
  if (m_nActionState == kStatePolyCollect) {
    EndCapture();
    EraseToolFeedback();
    if (m_arPoints.GetSize() >= 2) {
      m_pModel->CreatePolyLineShape(m_nCreateShapeType, &m_arPoints, FALSE);
      FinishTool();
      CFOCompList selection;
      selection.AddTailList(&m_listSelection);
      InvalidateShapes(&selection);
    } else {
      m_arPoints.RemoveAll();
      m_nActionState = kStatePolyArmed;
    }
    return;
  }
  if (m_nActionState == kStateIdle) OpenShapeAt(point);
}

void CFODrawView::OnRButtonUp(UINT nFlags, CPoint point) {
  if (!IsDesignMode()) {
    RunModeMouse(WM_RBUTTONUP, nFlags, point);
    return;
  }
  // A right release discards the whole polyline; when idle it sends the context-menu message at
  // once with screen coordinates.
  if (m_nActionState == kStatePolyCollect) {
    EndCapture();
    EraseToolFeedback();
    m_arPoints.RemoveAll();
    m_nActionState = kStatePolyArmed;
  } else if (m_nActionState == kStateIdle) {
    CPoint screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y));
  }
}

void CFODrawView::OnRButtonDblClk(UINT nFlags, CPoint point) {
  // In design mode a right double-click does nothing.
  if (!IsDesignMode()) RunModeMouse(WM_RBUTTONDBLCLK, nFlags, point);
}

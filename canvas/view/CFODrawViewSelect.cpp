// Selecting and tracking shapes with no drawing tool armed: the press rules (handle, point insert,
// shape, empty space), the rubber band, the move, resize and point drags, each of which ends in one
// undoable operation, the shape-order clicks, the double-click and the hover cursor.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/FOViewInput.h"
#include "framework/ui/CDC.h"

namespace {

// How near a press must come to a segment of a line for a point to be inserted.
constexpr int kSelectSegmentTolerance = 8;

// Only free-line shapes qualify. Their points become handles, insertable and removable only while
// m_bEditPoints is on, whereas line-like shapes expose their points at all times.
bool SelectHasEditablePoints(const CFODrawShape* shape) { return dynamic_cast<const CFOFreeLineShape*>(shape) != nullptr; }

// The point of a rectangle at a handle: 0 top-left clockwise to 7 left-centre.
CPoint SelectHandlePoint(const CRect& r, int handle) {
  // The centre is summed in 64 bits so that left + right cannot overflow LONG. For example, r =
  // (10, 20, 30, 60) gives cx 20 and cy 40, so handle 3 is (30, 40). Any index outside 0..7, such
  // as the anchor value 8 used for resizing, yields the centre.
  const LONG cx = static_cast<LONG>((static_cast<long long>(r.left) + r.right) / 2);
  const LONG cy = static_cast<LONG>((static_cast<long long>(r.top) + r.bottom) / 2);
  switch (handle) {
    case 0: return CPoint(r.left, r.top);
    case 1: return CPoint(cx, r.top);
    case 2: return CPoint(r.right, r.top);
    case 3: return CPoint(r.right, cy);
    case 4: return CPoint(r.right, r.bottom);
    case 5: return CPoint(cx, r.bottom);
    case 6: return CPoint(r.left, r.bottom);
    case 7: return CPoint(r.left, cy);
    default: return CPoint(cx, cy);
  }
}

// The squared distance from p to the segment a-b, and the projection of p on the segment's line.
double SelectSegmentDistance2(const POINT& p, const POINT& a, const POINT& b, CPoint& projection) {
  // The parameter t is the unclamped position along a-b. A zero-length segment gives t = 0, so the
  // distance is measured to a.
  const double abx = static_cast<double>(b.x) - a.x, aby = static_cast<double>(b.y) - a.y;
  const double apx = static_cast<double>(p.x) - a.x, apy = static_cast<double>(p.y) - a.y;
  const double length2 = abx * abx + aby * aby;
  const double t = length2 > 0 ? (apx * abx + apy * aby) / length2 : 0.0;
  // The projection uses the unclamped t, so it can lie past an end. The distance below uses t
  // clamped to 0..1. With a = (0,0), b = (10,0) and p = (14,0): t = 1.4, the projection is (14,0),
  // and the squared distance is 16, measured to b.
  projection = CPoint(static_cast<LONG>(std::lround(a.x + t * abx)), static_cast<LONG>(std::lround(a.y + t * aby)));
  const double clamped = std::clamp(t, 0.0, 1.0);
  const double dx = a.x + clamped * abx - p.x, dy = a.y + clamped * aby - p.y;
  return dx * dx + dy * dy;
}

// The first segment of the shape's points within the tolerance of p; -1 when none.
int SelectSegmentNear(const CFODrawShape* shape, const CPoint& p, CPoint& projection) {
  // Segments are tried in point order and the first within 8 units (squared limit 64) wins. The
  // projection is overwritten on every try, so it is meaningful only when the result is 0 or more.
  // A shape with fewer than two points always yields -1.
  CFOPointArray points;
  shape->GetPoints(points);
  for (int i = 0; i + 1 < points.GetSize(); ++i) {
    if (SelectSegmentDistance2(p, points[i], points[i + 1], projection) <= kSelectSegmentTolerance * kSelectSegmentTolerance) return i;
  }
  return -1;
}

// With Shift the smaller component of a drag offset becomes 0 (the x component on a tie).
void SelectKeepLargerComponent(CSize& offset) {
  // An offset of (5,-5) is a tie and becomes (0,-5), a vertical move. An offset of (7,3) becomes
  // (7,0).
  if (std::abs(offset.cx) <= std::abs(offset.cy)) {
    offset.cx = 0;
  } else {
    offset.cy = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

BOOL CFODrawView::IsLineLike(CFODrawShape* shape) const { return dynamic_cast<CFOLineShape*>(shape) != nullptr; }

// The rectangle extends the handle half-size on each side of the point. The extra 1 on right and
// bottom makes PtInRect include those edges. A 3x3 half-size at (10,10) gives (7,7,14,14), and
// doubleSize doubles both half-extents.
CRect CFODrawView::GetHandleRect(const CPoint& point, BOOL doubleSize) const {
  const int w = doubleSize ? m_szHandle.cx * 2 : m_szHandle.cx;
  const int h = doubleSize ? m_szHandle.cy * 2 : m_szHandle.cy;
  return CRect(point.x - w, point.y - h, point.x + w + 1, point.y + h + 1);
}

// The point is logical. A shape's bounds, grown by the handle size converted to logical units,
// pre-filter the search. The handles are then moved to device space and compared with the point's
// client position. The first selected shape, in selection order, with a hit wins, and index is
// written only on a hit.
CFODrawShape* CFODrawView::HitTestHandle(const CPoint& point, int& index) {
  const CPoint client = ToClient(point);
  CRect margin(0, 0, m_szHandle.cx, m_szHandle.cy);
  // Normalisation keeps the margin positive when the logical mapping flips an axis.
  DeviceToLogicalRect(&margin);
  margin.NormalizeRect();
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    bounds.NormalizeRect();
    bounds.InflateRect(margin.Width() + 1, margin.Height() + 1);
    if (!bounds.PtInRect(point)) continue;
    CFOPointArray handles;
    // In point-edit mode the spot points are tested instead of the frame handles, matching what is
    // drawn.
    if (m_bEditPoints) {
      shape->GetSpotPoints(handles);
    } else {
      shape->GetHandlePoints(handles);
    }
    const int count = static_cast<int>(handles.GetSize());
    // The device copy is converted in place while handles keeps its logical values for the -1 test
    // below.
    std::vector<POINT> device(handles.GetData(), handles.GetData() + count);
    if (count > 0) LogicalToDevice(device.data(), count);
    for (int i = 0; i < count; ++i) {
      // An x of -1 marks a handle slot that is skipped, so indices still line up with the handle
      // numbering.
      if (handles[i].x == -1) continue;
      if (GetHandleRect(device[static_cast<std::size_t>(i)], FALSE).PtInRect(client)) {
        index = i;
        return shape;
      }
    }
  }
  return nullptr;
}

void CFODrawView::CollectShapesInRect(CFOCompList& list, const CRect& rect, BOOL contain) {
  if (m_pModel == nullptr) return;
  CRect band = rect;
  band.NormalizeRect();
  // m_bContainSelect flips the meaning of contain. Shapes must lie wholly inside the band when
  // both are set or both are clear, and otherwise merely touch it. Both tests are inclusive, so
  // shared edges count. Only the model's top-level shapes are examined.
  const bool inside = m_bContainSelect ? contain != FALSE : contain == FALSE;
  const CFOCompList* shapes = m_pModel->GetShapes();
  for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(shapes->GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    bounds.NormalizeRect();
    bool take;
    if (inside) {
      take = bounds.left >= band.left && bounds.right <= band.right && bounds.top >= band.top &&
             bounds.bottom <= band.bottom;
    } else {
      take = bounds.left <= band.right && bounds.right >= band.left && bounds.top <= band.bottom &&
             bounds.bottom >= band.top;
    }
    if (take) list.AddTail(shape);
  }
}

// The handles stay drawn during drags and text edits: the view never hides them.
void CFODrawView::HideTrackHandles() {}
void CFODrawView::ShowTrackHandles() {}

// ---------------------------------------------------------------------------------------------
// Presses

void CFODrawView::OnSelectButtonDown(UINT flags, CPoint point, int button) {
  // Any running text edit ends before the press is judged. The old selection is copied so that
  // shapes dropped from it can be repainted.
  EndTextEdit(0, 0, 0);
  ShowTrackHandles();
  CFOCompList old;
  old.AddTailList(&m_listSelection);
  m_ptLastPress = ToLogical(point);
  // The press handlers are tried in this order, and the first to claim the press stops the rest. A
  // handle beats a point insert, which beats hitting a shape body.
  if (StartHandleDrag(flags, m_ptLastPress, button) || InsertPointAt(flags, m_ptLastPress) ||
      SelectShapeAt(flags, m_ptLastPress, button)) {
    return;
  }
  // The press reached empty space, so the selection is cleared unless Shift or Ctrl asks to keep
  // it.
  if (!old.IsEmpty() && !FOKeyHeld(flags, MK_SHIFT) && !FOKeyHeld(flags, MK_CONTROL)) {
    m_listSelection.RemoveAll();
    InvalidateShapes(&old);
  }
  // Only button 1 arms the rubber band, which TrackSelectionMove turns into a drag on the first
  // move.
  if (button == 1) m_nActionState = kStateBandPressed;
}

BOOL CFODrawView::StartHandleDrag(UINT flags, const CPoint& point, int button) {
  // A handle drag needs button 1, design mode, no action in progress and exactly one selected
  // shape. Once a handle is hit the press is claimed, even when a lock leaves both drag kinds
  // unarmed.
  if (button != 1 || !IsDesignMode() || m_nActionState != kStateIdle || m_listSelection.GetCount() != 1) return FALSE;
  int index = 0;
  CFODrawShape* shape = HitTestHandle(point, index);
  if (shape == nullptr) return FALSE;
  m_pHitShape = shape;
  m_nHandleIndex = index;
  const bool locked = FOShapeBool(shape, P_ID_LOCK) != FALSE;
  auto resize = [&] {
    // A lock blocks both resize and point drag, while P_ID_PROTECT_RESIZE blocks only resizing.
    if (locked || FOShapeBool(shape, P_ID_PROTECT_RESIZE)) return;
    shape->UpdateArea();
    m_nActionState = kStateResizePressed;
    HideTrackHandles();
  };
  auto pointDrag = [&] {
    if (locked) return;
    m_nActionState = kStatePointPressed;
    HideTrackHandles();
  };
  const bool pointsEditable = IsLineLike(shape) || (SelectHasEditablePoints(shape) && m_bEditPoints);
  // A shape that cannot transform is always resized. With Ctrl, a shape of more than two points
  // has the hit point deleted at once when its points are editable, and is resized otherwise.
  if (!shape->CanTransform()) {
    resize();
  } else if (FOKeyHeld(flags, MK_CONTROL) && shape->GetPointCount() > 2) {
    if (pointsEditable) {
      DoRemoveSpot(shape, index);
    } else {
      resize();
    }
  } else if (pointsEditable) {
    pointDrag();
  } else {
    resize();
  }
  return TRUE;
}

BOOL CFODrawView::InsertPointAt(UINT flags, const CPoint& point) {
  // A Ctrl press in design mode picks the first selected shape whose area lies within 8 units of
  // the point. That shape must expose editable points.
  if (!FOKeyHeld(flags, MK_CONTROL) || !IsDesignMode()) return FALSE;
  CFODrawShape* shape = nullptr;
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr && shape == nullptr;) {
    CFODrawShape* each = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (each != nullptr && each->GetArea()->PtInArea(point.x, point.y, kSelectSegmentTolerance)) shape = each;
  }
  if (shape == nullptr || !(IsLineLike(shape) || (SelectHasEditablePoints(shape) && m_bEditPoints))) return FALSE;
  CPoint projection;
  const int segment = SelectSegmentNear(shape, point, projection);
  if (segment < 0) return FALSE;
  m_pHitShape = shape;
  // The new point goes after the segment's first point. For points (0,0), (10,0), (10,10) and a
  // press at (5,3), segment 0 is found and (5,0) becomes point 1.
  if (DoAddSpot(shape, segment + 1, projection.x, projection.y) == nullptr) return FALSE;
  // Insertion happens even on a locked shape, but only an unlocked one gets the new point armed
  // for dragging at once.
  if (!FOShapeBool(shape, P_ID_LOCK)) {
    m_nHandleIndex = segment + 1;
    HideTrackHandles();
    m_nActionState = kStatePointPressed;
  }
  return TRUE;
}

// A TRUE result means something was repainted or a move was armed. A FALSE result sends the press
// on to the empty-space rules.
BOOL CFODrawView::SelectShapeAt(UINT flags, const CPoint& point, int button) {
  if (!IsDesignMode() || m_pModel == nullptr) return FALSE;
  CFODrawShape* shape = m_pModel->HitTestShape(point);
  if (shape == nullptr) return FALSE;
  const bool shift = FOKeyHeld(flags, MK_SHIFT), ctrl = FOKeyHeld(flags, MK_CONTROL);
  CFOCompList repaint;
  // note keeps each shape in the repaint list once, since a shape can change in more than one
  // step.
  auto note = [&repaint](CFODrawShape* s) {
    if (s != nullptr && repaint.Find(s) == nullptr) repaint.AddTail(s);
  };
  auto makePrimary = [&](CFODrawShape* s) {
    CFODrawShape* previous = GetPrimarySelection();
    if (previous != nullptr) FOShapeSetBool(previous, P_ID_PRIMARY_SELECT, FALSE);
    FOShapeSetBool(s, P_ID_PRIMARY_SELECT, TRUE);
    note(previous);
    note(s);
  };
  // On an already selected shape, Ctrl makes it primary. A left press with Shift, while others are
  // selected, removes it. A plain left press marks the press as being on the selection, and any
  // other button claims the press without change.
  if (!m_listSelection.IsEmpty() && m_listSelection.Find(shape) != nullptr) {
    if (ctrl) {
      makePrimary(shape);
    } else if (button == 1) {
      if (shift && m_listSelection.GetCount() > 1) {
        const bool wasPrimary = FOShapeBool(shape, P_ID_PRIMARY_SELECT) != FALSE;
        m_listSelection.RemoveAt(m_listSelection.Find(shape));
        note(shape);
        // Removing the primary shape clears its flag. The rest are repainted because
        // NormalizePrimary may mark a different one.
        if (wasPrimary) {
          FOShapeSetBool(shape, P_ID_PRIMARY_SELECT, FALSE);
          for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
            note(FOAsDrawShape(m_listSelection.GetNext(pos)));
          }
          NormalizePrimary();
        }
        m_nActionState = kStateIdle;
      } else {
        m_bPressedOnSelection = TRUE;
      }
    } else {
      return TRUE;
    }
  } else if (!m_listSelection.IsEmpty()) {
    // Shift or Ctrl extends the selection and makes the new shape primary. A plain press replaces
    // the selection with the shape alone.
    if (shift || ctrl) {
      AddToSelection(shape);
      makePrimary(shape);
    } else {
      for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
        note(FOAsDrawShape(m_listSelection.GetNext(pos)));
      }
      m_listSelection.RemoveAll();
      AddToSelection(shape);
      note(shape);
      NormalizePrimary();
    }
  } else {
    AddToSelection(shape);
    FOShapeSetBool(shape, P_ID_PRIMARY_SELECT, TRUE);
    note(shape);
  }
  BOOL result = FALSE;
  if (!repaint.IsEmpty()) {
    result = TRUE;
    InvalidateShapes(&repaint);
    if (m_pEditShape != nullptr && m_pEditShape->GetEditBox() != nullptr) m_pEditShape->GetEditBox()->UpdateWindow();
  }
  // A move is armed only for button 1, with no other action armed, on a shape that is neither
  // move-protected nor locked. The press becomes the origin of the drag offset.
  if (button == 1 && m_nActionState == kStateIdle && !FOShapeBool(shape, P_ID_PROTECT_MOVE) &&
      !FOShapeBool(shape, P_ID_LOCK)) {
    m_ptStartLog = point;
    m_nActionState = kStateMovePressed;
    HideTrackHandles();
    result = TRUE;
  }
  return result;
}

void CFODrawView::AssignShapeOrder(CPoint point) {
  if (m_pModel == nullptr) return;
  // Each click on a visible shape gives it the next order number, capped at the model's maximum.
  // With a maximum of 5, repeated clicks keep assigning 5.
  CFODrawShape* shape = m_pModel->FindShapeAt(ToLogical(point));
  if (shape != nullptr && !FOShapeBool(shape, P_ID_VISIBLE)) shape = nullptr;
  // Clicking empty space or a hidden shape resets the counter, leaves order mode and repaints
  // every shape so the order marks go away.
  if (shape == nullptr) {
    m_nOrderCounter = 0;
    m_bOrderMode = FALSE;
    InvalidateShapes(m_pModel->GetShapes());
    return;
  }
  m_nOrderCounter = std::min(m_nOrderCounter + 1, m_pModel->GetMaxShapeOrder());
  // The returned shape, when there is one, is repainted too, since its number may have changed
  // along with this shape's.
  CFODrawShape* other = m_pModel->SetShapeOrder(m_nOrderCounter, shape);
  InvalidateShape(shape);
  if (other != nullptr) InvalidateShape(other);
}

// ---------------------------------------------------------------------------------------------
// Drags

void CFODrawView::EraseDragOutlines() {
  // The step runs at the current drag offset with a drawing callback that draws nothing, and only
  // while the actors report outlines drawn.
  if (m_actors.GetDrawnCount() > 0) RunFeedbackStep(m_sizeDragOffset, [](CDC*, CSize) {});
}

void CFODrawView::ReleaseTracked() { m_listTracked.RemoveAll(); }

// Each Pressed state becomes its Drag state on the first move away from the press. The Drag state
// then handles every later move.
void CFODrawView::TrackSelectionMove(UINT flags, CPoint point) {
  switch (m_nActionState) {
    case kStateBandPressed:
      StartCapture();
      m_nActionState = kStateBandDrag;
      // A band is first drawn at the press so that the shared case below has a previous band to
      // erase.
      DrawRubberBand(m_ptStart.x, m_ptStart.y);
      [[fallthrough]];
    case kStateBandDrag: {
      EraseToolFeedback();
      CPoint end = point;
      if (FOKeyHeld(flags, MK_SHIFT)) ConstrainToSquare(end);
      DrawRubberBand(end.x, end.y);
      break;
    }
    case kStateMovePressed: {
      // A move arms only when the selection has movable shapes. Otherwise the state stays
      // MovePressed and the release is treated as a click.
      if (point.x == m_ptStart.x && point.y == m_ptStart.y) break;
      ReleaseTracked();
      GetMovableSelection(m_listTracked);
      if (m_listTracked.IsEmpty()) break;
      StartCapture();
      BeginDragFeedback(&m_listTracked);
      m_sizeDragOffset = CSize(0, 0);
      // The outlines are drawn once at zero offset before TrackMove applies the real one.
      RunFeedbackStep(CSize(0, 0), [this](CDC* dc, CSize) { m_actors.MoveActors(dc, 0, 0); });
      SetCursorById(FO_CURSOR_MOVING);
      m_nActionState = kStateMoveDrag;
      TrackMove(flags, point);
      break;
    }
    case kStateMoveDrag: TrackMove(flags, point); break;
    case kStateResizePressed: {
      if ((point.x == m_ptStart.x && point.y == m_ptStart.y) || m_pHitShape == nullptr) break;
      StartCapture();
      CRect bounds = m_pHitShape->GetBoundRect();
      bounds.NormalizeRect();
      // The origin moves from the press to the grabbed handle on the normalised bounds, in both
      // logical and client terms. TrackResize therefore measures from the handle itself.
      m_ptStartLog = SelectHandlePoint(bounds, m_nHandleIndex);
      ClampToCanvas(m_ptStartLog, &m_ptStartLog, 1);
      m_ptStart = ToClient(m_ptStartLog);
      ReleaseTracked();
      GetResizableSelection(m_listTracked);
      if (m_listTracked.IsEmpty()) {
        // With nothing resizable the state stays ResizePressed, so the release only finishes the
        // click.
        SetSystemCursor(IDC_ARROW);
        break;
      }
      BeginDragFeedback(&m_listTracked);
      m_sizeTracked = CSize(bounds.Width(), bounds.Height());
      m_ptTrack = ToLogical(point);
      // The scale starts at 1 about the centre (anchor 8), the values the release applies if no
      // later step replaces them.
      m_dLastScaleX = m_dLastScaleY = 1.0;
      m_nScaleAnchor = 8;
      SetCursorById(FO_CURSOR_TOOL);
      m_nActionState = kStateResizeDrag;
      TrackResize(flags, point);
      break;
    }
    case kStateResizeDrag: TrackResize(flags, point); break;
    case kStatePointPressed: {
      if ((point.x == m_ptStart.x && point.y == m_ptStart.y) || m_pHitShape == nullptr) break;
      StartCapture();
      ReleaseTracked();
      m_listTracked.AddTail(m_pHitShape);
      BeginDragFeedback(&m_listTracked);
      m_sizeDragOffset = CSize(0, 0);
      RunFeedbackStep(CSize(0, 0),
                      [this](CDC* dc, CSize) { m_actors.TrackOnePoint(dc, m_nHandleIndex, 0, 0); });
      CFOPointArray points;
      m_pHitShape->GetPoints(points);
      // The origin becomes the dragged point's own position, so TrackPoint's offset is where the
      // point moves. The bounds check guards against an index the shape no longer has.
      if (m_nHandleIndex >= 0 && m_nHandleIndex < points.GetSize()) m_ptStartLog = points[m_nHandleIndex];
      SetCursorById(FO_CURSOR_TOOL);
      m_nActionState = kStatePointDrag;
      TrackPoint(flags, point);
      break;
    }
    case kStatePointDrag: TrackPoint(flags, point); break;
    default: break;
  }
}

void CFODrawView::TrackMove(UINT flags, CPoint point) {
  const CPoint logical = ToLogical(point);
  int dx = logical.x - m_ptStartLog.x, dy = logical.y - m_ptStartLog.y;
  // The canvas clamp may shrink dx and dy. When it reports failure the step is skipped and the
  // previous outlines stay.
  if (m_pModel == nullptr || !m_pModel->ClampMoveToCanvas(&m_listTracked, &dx, &dy)) return;
  CSize offset(dx, dy);
  if (FOKeyHeld(flags, MK_SHIFT) || m_bConstrain) SelectKeepLargerComponent(offset);
  const CRect start = m_actors.GetStartBounds();
  const CFOFormProperties* form = m_pModel->GetFormProperties();
  // The top-left of the starting bounds, moved by the offset, is snapped. Whatever the grid moves
  // it by is added to the offset, so the group's corner lands on the grid rather than the pointer.
  if (form != nullptr && form->IsShowGrid()) {
    CPoint reference = start.TopLeft() + offset;
    const CPoint before = reference;
    SnapToGrid(reference);
    offset += reference - before;
  }
  UINT cursor = FO_CURSOR_MOVING;
  if (m_bSnapToShapes) {
    std::vector<CPoint> candidates;
    CFODrawShape* only = m_listTracked.GetCount() == 1 ? FOAsDrawShape(m_listTracked.GetHead()) : nullptr;
    // A single line snaps by its first point. Anything else tries the four corners of the starting
    // bounds.
    if (only != nullptr && IsLineLike(only) && only->GetPointCount() > 0) {
      CFOPointArray points;
      only->GetPoints(points);
      candidates.push_back(CPoint(points[0]) + offset);
    } else {
      for (int handle : {0, 2, 4, 6}) candidates.push_back(SelectHandlePoint(start, handle) + offset);
    }
    for (const CPoint& candidate : candidates) {
      CPoint snapped;
      // The first candidate with a snap target shifts the whole offset so that the candidate lands
      // exactly on it, and the cursor shows the anchor.
      if (m_pModel->FindSnapPoint(&m_listSelection, snapped, candidate, FALSE)) {
        offset += snapped - candidate;
        cursor = FO_CURSOR_ANCHOR;
        break;
      }
    }
  }
  SetCursorById(cursor);
  // An unchanged offset redraws nothing.
  if (offset.cx == m_sizeDragOffset.cx && offset.cy == m_sizeDragOffset.cy) return;
  RunFeedbackStep(offset, [this](CDC* dc, CSize o) { m_actors.MoveActors(dc, o.cx, o.cy); });
}

void CFODrawView::TrackResize(UINT flags, CPoint point) {
  CPoint logical;
  const BOOL snapped = SnapPoint(logical, point, TRUE, &m_listSelection, FALSE);
  SetCursorById(snapped ? FO_CURSOR_ANCHOR : FO_CURSOR_TOOL);
  // The snapped pointer is clamped relative to the handle origin before any scale is derived.
  ClampToCanvas(m_ptStartLog, &logical, 1);
  const bool ctrl = FOKeyHeld(flags, MK_CONTROL);
  double w = m_sizeTracked.cx, h = m_sizeTracked.cy;
  // Ctrl halves the reference size and anchors at the centre (8), so both opposite sides move. At
  // width 100, dragging handle 3 by +20 gives sx 1.2 about handle 7, or 1.4 about the centre with
  // Ctrl.
  if (ctrl) {
    w /= 2;
    h /= 2;
  }
  const double dx = static_cast<double>(logical.x) - m_ptStartLog.x;
  const double dy = static_cast<double>(logical.y) - m_ptStartLog.y;
  // A zero width or height gives no growth, so that axis keeps a scale of 1 instead of dividing by
  // zero.
  const double grow = w != 0 ? dx / w : 0.0, growDown = h != 0 ? dy / h : 0.0;
  double sx = 1.0, sy = 1.0;
  const int handle = m_nHandleIndex;
  // Left and top handles grow when dragged outward, that is by a negative delta. Handle 7 dragged
  // by -20 at width 100 gives sx 1.2.
  if (handle == 0 || handle == 6 || handle == 7) sx = 1.0 - grow;
  if (handle == 2 || handle == 3 || handle == 4) sx = 1.0 + grow;
  if (handle == 0 || handle == 1 || handle == 2) sy = 1.0 - growDown;
  if (handle == 4 || handle == 5 || handle == 6) sy = 1.0 + growDown;
  static constexpr int kOpposite[8] = {4, 5, 6, 7, 0, 1, 2, 3};
  const int anchor = ctrl || handle < 0 || handle > 7 ? 8 : kOpposite[handle];
  const bool corner = handle == 0 || handle == 2 || handle == 4 || handle == 6;
  // For corners, Shift or the aspect-ratio property gives both axes the larger magnitude with each
  // sign kept. The pair (1.2, -0.5) becomes (1.2, -1.2).
  if (corner && (FOKeyHeld(flags, MK_SHIFT) || FOShapeBool(m_pHitShape, P_ID_ASPECT_RATIO))) {
    const double larger = std::max(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(larger, sx);
    sy = std::copysign(larger, sy);
  }
  FixScaleFactors(sx, sy);
  RunFeedbackStep(CSize(0, 0), [&](CDC* dc, CSize) { m_actors.ScaleActors(dc, 0, 0, sx, sy, anchor); });
  // The last scale and anchor are kept because the release applies exactly these values.
  m_dLastScaleX = sx;
  m_dLastScaleY = sy;
  m_nScaleAnchor = anchor;
  m_ptTrack = logical;
}

void CFODrawView::TrackPoint(UINT flags, CPoint point) {
  CPoint logical;
  const BOOL snapped = SnapPoint(logical, point, TRUE, &m_listSelection, FALSE);
  SetCursorById(snapped ? FO_CURSOR_ANCHOR : FO_CURSOR_TOOL);
  // The offset runs from the point's original position to the snapped pointer, with Shift keeping
  // only the larger axis.
  CSize offset = logical - m_ptStartLog;
  if (FOKeyHeld(flags, MK_SHIFT)) SelectKeepLargerComponent(offset);
  RunFeedbackStep(offset, [this](CDC* dc, CSize o) { m_actors.TrackOnePoint(dc, m_nHandleIndex, o.cx, o.cy); });
}

// ---------------------------------------------------------------------------------------------
// Releases

void CFODrawView::FinishClick() {
  EndCapture();
  ShowTrackHandles();
  FinishTool();
}

void CFODrawView::FinishSelectionDrag(UINT flags, CPoint point) {
  switch (m_nActionState) {
    case kStateBandPressed:
    case kStateResizePressed:
    // A release without movement is just a click, whichever drag was armed.
    case kStatePointPressed: FinishClick(); break;
    case kStateMovePressed:
      // A press on the already selected shape changed nothing at press time, so the selection is
      // repainted here.
      if (m_bPressedOnSelection) InvalidateShapes(&m_listSelection);
      FinishClick();
      break;
    case kStateBandDrag: {
      EndCapture();
      CPoint end = point;
      if (FOKeyHeld(flags, MK_SHIFT)) ConstrainToSquare(end);
      EraseToolFeedback();
      CRect band(m_ptStart, end);
      DeviceToLogicalRect(&band);
      CFOCompList collected;
      // Ctrl passes contain FALSE, switching between the inside and touching tests chosen by
      // m_bContainSelect.
      CollectShapesInRect(collected, band, !FOKeyHeld(flags, MK_CONTROL));
      // A non-empty band result replaces the selection outright, even when Shift or Ctrl kept it
      // at the press. An empty result leaves the selection as it is.
      if (!collected.IsEmpty()) {
        CFOCompList repaint;
        repaint.AddTailList(&m_listSelection);
        m_listSelection.RemoveAll();
        for (POSITION pos = collected.GetHeadPosition(); pos != nullptr;) {
          CFODrawShape* shape = FOAsDrawShape(collected.GetNext(pos));
          AddToSelection(shape);
          if (repaint.Find(shape) == nullptr) repaint.AddTail(shape);
        }
        NormalizePrimary();
        InvalidateShapes(&repaint);
      }
      FinishTool();
      break;
    }
    case kStateMoveDrag: {
      EraseDragOutlines();
      EndDragFeedback();
      EndCapture();
      const CSize offset = m_sizeDragOffset;
      // Offsets of at most 1 on both axes are dropped. An offset of (1,-1) moves nothing, while
      // (2,0) becomes one MoveShapes call.
      if (std::abs(offset.cx) > 1 || std::abs(offset.cy) > 1) MoveShapes(&m_listTracked, offset.cx, offset.cy);
      FinishTool();
      ShowTrackHandles();
      ReleaseTracked();
      break;
    }
    case kStateResizeDrag:
      EraseDragOutlines();
      EndDragFeedback();
      EndCapture();
      // The resize is applied even when the scale stayed at 1.
      ResizeShape(m_dLastScaleX, m_dLastScaleY, m_nScaleAnchor);
      ShowTrackHandles();
      FinishTool();
      ReleaseTracked();
      break;
    case kStatePointDrag: {
      EndCapture();
      EraseDragOutlines();
      EndDragFeedback();
      const CSize offset = m_sizeDragOffset;
      // Any non-zero offset moves the handle's point in a single DoSizeSpot call.
      if (offset.cx != 0 || offset.cy != 0) DoSizeSpot(m_nHandleIndex, offset.cx, offset.cy);
      ShowTrackHandles();
      FinishTool();
      ReleaseTracked();
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Double-click and hover

void CFODrawView::OpenShapeAt(CPoint point) {
  if (m_pModel == nullptr) return;
  const CPoint logical = ToLogical(point);
  CFODrawShape* shape = m_pModel->HitTestShape(logical);
  if (shape == nullptr) return;
  // A static shape, or the child of a group under the point, is opened for text editing. A group
  // with no child under the point gets neither text editing nor the point toggle.
  CFOStaticShape* text = dynamic_cast<CFOStaticShape*>(shape);
  if (auto* group = dynamic_cast<CFOGroupShape*>(shape)) text = group->HitTestChild(logical.x, logical.y);
  if (text != nullptr) {
    // Double-clicking the shape already being edited keeps that edit running.
    if (text == m_pEditShape) return;
    EndTextEdit(0, 0, 0);
    SetEditShape(text);
    HideTrackHandles();
    // If editing cannot start, the edit shape is cleared so no edit stays half-open.
    if (text->StartEditing(this)) {
      InvalidateShape(text);
    } else {
      SetEditShape(nullptr);
    }
    return;
  }
  // On a free line, the double-click toggles point-edit mode. The selection is repainted so its
  // handles switch between frame handles and points.
  if (SelectHasEditablePoints(shape)) {
    m_bEditPoints = !m_bEditPoints;
    InvalidateShapes(&m_listSelection);
  }
}

void CFODrawView::UpdateHoverCursor(UINT flags, CPoint point) {
  if (m_pModel == nullptr) return;
  const CPoint logical = ToLogical(point);
  const bool ctrl = FOKeyHeld(flags, MK_CONTROL);
  // The cursor follows the press rules in the same order: handle, then Ctrl near a segment, then a
  // shape body, then the arrow.
  if (IsDesignMode() && m_nActionState == kStateIdle && m_listSelection.GetCount() == 1) {
    int index = 0;
    if (CFODrawShape* shape = HitTestHandle(logical, index)) {
      // Over a handle of a locked or resize-protected shape, the cursor is left as it is.
      if (FOShapeBool(shape, P_ID_LOCK) || FOShapeBool(shape, P_ID_PROTECT_RESIZE)) return;
      if (IsLineLike(shape) || (SelectHasEditablePoints(shape) && m_bEditPoints)) {
        // With Ctrl on a shape of more than two points the delete cursor shows, matching
        // StartHandleDrag's Ctrl removal.
        SetCursorById(ctrl && shape->GetPointCount() > 2 ? FO_CURSOR_DELETE_POINT : FO_CURSOR_POINT);
        return;
      }
      static const LPCWSTR kSizeCursors[4] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
      // Handles 0 and 4 map to the NW-SE cursor, 1 and 5 to N-S, 2 and 6 to NE-SW, and 3 and 7 to
      // W-E, following the clockwise numbering.
      SetSystemCursor(kSizeCursors[index % 4]);
      return;
    }
  }
  if (ctrl) {
    for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
      if (shape == nullptr || !(IsLineLike(shape) || (SelectHasEditablePoints(shape) && m_bEditPoints))) continue;
      CPoint projection;
      if (SelectSegmentNear(shape, logical, projection) >= 0) {
        SetCursorById(FO_CURSOR_POINT);
        return;
      }
    }
  }
  CFODrawShape* under = m_pModel->HitTestShape(logical);
  // A move-protected shape gets the plain arrow, since a press on it cannot start a move.
  if (under != nullptr && !FOShapeBool(under, P_ID_PROTECT_MOVE)) {
    SetCursorById(FO_CURSOR_OVER_SHAPE);
    return;
  }
  SetSystemCursor(IDC_ARROW);
}

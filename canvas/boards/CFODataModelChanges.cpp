// The board model's changes: list and geometry primitives that the actions call, drawing order,
// the clamp of moves to the canvas, drawing and resetting.
#include <algorithm>
#include <cmath>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOPreviewDC.h"
#include "canvas/boards/FOBoardRects.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOBackShape.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CException.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CFont.h"
#include "platform/gdi/Gdi.h"

// ---- drawing order

void CFODataModel::SendShapeToBack(CFODrawShape* shape) {
  // Moves the shape to the head, where it is drawn first and lies under all others. It is added at
  // its new place before its old node is removed, so the list holds it throughout; `pos` still
  // names the old node, because adding a node leaves the others in place. A shape that is not on
  // the board, or NULL, is ignored.
  POSITION pos = shape != nullptr ? m_shapes.Find(shape) : nullptr;
  if (pos == nullptr) return;
  m_shapes.AddHead(shape);
  m_shapes.RemoveAt(pos);
}

// Moves the shape to the tail, which is drawn last and so lies on top. As with SendShapeToBack,
// the shape is added before its old node goes.
void CFODataModel::BringShapeToFront(CFODrawShape* shape) {
  POSITION pos = shape != nullptr ? m_shapes.Find(shape) : nullptr;
  if (pos == nullptr) return;
  m_shapes.AddTail(shape);
  m_shapes.RemoveAt(pos);
}

// Swaps the shape with the one directly above it. For A,B,C with B given, B is inserted after C,
// giving A,B,C,B, and its old node is then removed, leaving A,C,B. The tail has nothing above it,
// so it stays.
void CFODataModel::BringShapeForward(CFODrawShape* shape) {
  POSITION pos = shape != nullptr ? m_shapes.Find(shape) : nullptr;
  if (pos == nullptr || pos == m_shapes.GetTailPosition()) return;
  POSITION next = pos;
  m_shapes.GetNext(next);
  m_shapes.InsertAfter(next, shape);
  m_shapes.RemoveAt(pos);
}

// Swaps the shape with the one directly below it. For A,B,C with B given, B is inserted before A,
// giving B,A,B,C, and its old node is then removed, leaving B,A,C.
void CFODataModel::SendShapeBackward(CFODrawShape* shape) {
  POSITION pos = shape != nullptr ? m_shapes.Find(shape) : nullptr;
  if (pos == nullptr || pos == m_shapes.GetHeadPosition()) return;
  POSITION previous = pos;
  m_shapes.GetPrev(previous);
  m_shapes.InsertBefore(previous, shape);
  m_shapes.RemoveAt(pos);
}

// ---- list primitives

BOOL CFODataModel::InsertShape(CFODrawShape* shape) {
  // Appends the shape on top with the order number above the highest: with orders 1 to 3 on the
  // board it gets 4. NoteMaxShapeOrder then records 4, so the next GetMaxShapeOrder call does not
  // rescan the list. Any framework exception is swallowed and gives FALSE.
  if (shape == nullptr) return FALSE;
  try {
    const int order = GetMaxShapeOrder() + 1;
    FOShapeSetInt(shape, P_ID_TAB_ORDER, order);
    shape->UpdateArea();
    m_shapes.AddTail(shape);
    NoteMaxShapeOrder(order);
    shape->ResetKeyName();
    StoreLinkNames(&m_shapes);
    SetModifiedFlag(TRUE);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// Answers how many shapes were appended. A listed shape already on the board still takes the next
// order number, but it is neither renamed nor moved in the list. For orders 1 and 2 and the list
// [X new, Y on board], X gets 3 and is appended, Y gets 4 and stays in place, and the answer is 1.
// After an exception the answer is 0, although shapes appended before it remain.
int CFODataModel::InsertShapes(CFOCompList* list) {
  if (list == nullptr) return 0;
  int appended = 0;
  try {
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
      if (shape == nullptr) continue;
      const int order = GetMaxShapeOrder() + 1;
      FOShapeSetInt(shape, P_ID_TAB_ORDER, order);
      // Even a shape that is not appended took a number above the highest, so the kept maximum
      // must follow it.
      if (IsOnBoard(shape)) {
        NoteMaxShapeOrder(order);
        continue;
      }
      // A newly added shape is renamed with a unique name for its type, so pasted or duplicated
      // shapes do not clash with names already on the board.
      FOShapeSetString(shape, P_ID_NAME, GetUniqueShapeName(static_cast<UINT>(FOShapeInt(shape, P_ID_TYPE))));
      shape->ResetKeyName();
      m_shapes.AddTail(shape);
      NoteMaxShapeOrder(order);
      ++appended;
    }
    StoreLinkNames(&m_shapes);
    SetModifiedFlag(TRUE);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  return appended;
}

// The order number is read before the node goes, and the numbers above it are then closed down.
// For orders 1 to 4, removing 2 turns 3 and 4 into 2 and 3. Answers FALSE when the shape is not on
// the board.
BOOL CFODataModel::RemoveShape(CFODrawShape* shape) {
  POSITION pos = shape != nullptr ? m_shapes.Find(shape) : nullptr;
  if (pos == nullptr) return FALSE;
  const int order = FOShapeInt(shape, P_ID_TAB_ORDER);
  m_shapes.RemoveAt(pos);
  CloseOrderGap(order);
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Counts only the shapes actually found on the board. A shape listed twice counts once, because
// the second Find fails.
int CFODataModel::RemoveShapes(CFOCompList* list) {
  if (list == nullptr) return 0;
  int removed = 0;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape != nullptr && RemoveShape(shape)) ++removed;
  }
  return removed;
}

// Lowers by one every order number above the removed one, so the numbers stay contiguous from 1.
// The modified flag is set even when no number changed.
void CFODataModel::CloseOrderGap(int order) {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    const int own = FOShapeInt(shape, P_ID_TAB_ORDER);
    if (own > order) FOShapeSetInt(shape, P_ID_TAB_ORDER, own - 1);
  }
  SetModifiedFlag(TRUE);
}

// ---- geometry primitives

namespace {

void ModelNotifyEditBox(CFODrawShape* /*shape*/) {
  // A text shape's in-place editor follows its shape through the view's editor host.
}

// Kinds 0 to 7 go clockwise from the top-left corner through the edge midpoints; any other kind
// gives the center. For (0,0,100,50), kind 3 gives (100,25). Midpoints use integer division.
CPoint ModelReferencePoint(const CRect& r, int kind) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  switch (kind) {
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

}  // namespace

// Only a shape on the board moves. After its area is rebuilt, the second rectangle takes the new
// bounds and the tracking state is reset.
BOOL CFODataModel::OffsetShape(CFODrawShape* shape, int dx, int dy) {
  if (!IsOnBoard(shape)) return FALSE;
  shape->OffsetShape(dx, dy);
  shape->UpdateArea();
  ModelNotifyEditBox(shape);
  const CRect bounds = shape->GetBoundRect();
  shape->SetSecondRect(&bounds);
  shape->ResetTrack();
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Does not check that the shapes are on the board. A null list or a zero move answers 0. Each
// shape's second rectangle is its old bounds shifted by the move: (10,10,50,40) with dx 5, dy -3
// becomes (15,7,55,37). The flag is set only when something moved.
int CFODataModel::MoveShapes(CFOCompList* list, int dx, int dy) {
  if (list == nullptr || (dx == 0 && dy == 0)) return 0;
  int moved = 0;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    CRect old = shape->GetBoundRect();
    shape->OffsetShape(dx, dy);
    shape->UpdateArea();
    ModelNotifyEditBox(shape);
    old = FOOffsetRect(old, dx, dy);
    shape->SetSecondRect(&old);
    shape->ResetTrack();
    ++moved;
  }
  if (moved != 0) SetModifiedFlag(TRUE);
  return moved;
}

// The shape interprets the point index itself; no area update is made here.
BOOL CFODataModel::OffsetShapePoint(CFODrawShape* shape, int index, int dx, int dy) {
  if (!IsOnBoard(shape)) return FALSE;
  shape->OffsetPoint(index, dx, dy);
  shape->ResetTrack();
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Defines the five anchor offsets alike: each requires the shape on the board, forwards to the
// shape's matching anchor offset, then resets tracking and sets the flag.
#define FO_MODEL_ANCHOR_PRIMITIVE(Name, Member)                         \
  BOOL CFODataModel::Name(CFODrawShape* shape, int dx, int dy) {        \
    if (!IsOnBoard(shape)) return FALSE;                                \
    shape->Member(dx, dy);                                              \
    shape->ResetTrack();                                                \
    SetModifiedFlag(TRUE);                                              \
    return TRUE;                                                        \
  }
FO_MODEL_ANCHOR_PRIMITIVE(OffsetShapeAnchor, OffsetAnchorPoint)
FO_MODEL_ANCHOR_PRIMITIVE(OffsetShapeExtAnchor, OffsetExtAnchorPoint)
FO_MODEL_ANCHOR_PRIMITIVE(OffsetShapeThirdAnchor, OffsetThirdAnchorPoint)
FO_MODEL_ANCHOR_PRIMITIVE(OffsetShapeFourAnchor, OffsetFourAnchorPoint)
FO_MODEL_ANCHOR_PRIMITIVE(OffsetShapeFiveAnchor, OffsetFiveAnchorPoint)
#undef FO_MODEL_ANCHOR_PRIMITIVE

BOOL CFODataModel::ScaleShape(CFODrawShape* shape, double sx, double sy, int reference) {
  // Factors of 1 and 1 answer FALSE without touching anything. The fixed point of the scale is
  // taken from the shape's bounds by ModelReferencePoint's kind. Board membership is not checked.
  if (shape == nullptr || (sx == 1.0 && sy == 1.0)) return FALSE;
  const CPoint at = ModelReferencePoint(shape->GetBoundRect(), reference);
  shape->Scale(sx, sy, at.x, at.y);
  ModelNotifyEditBox(shape);
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Answers TRUE once the factors are not both 1, whatever each ScaleShape answers.
BOOL CFODataModel::ScaleShapes(CFOCompList* list, double sx, double sy, int reference) {
  if (list == nullptr || (sx == 1.0 && sy == 1.0)) return FALSE;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
    if (CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos))) ScaleShape(shape, sx, sy, reference);
  return TRUE;
}

// Each shape turns about the center of its own area's bounds; the angle is in tenths of a degree,
// so 900 is a quarter turn. If rounding moved that center, the shape is shifted back: a center at
// (50,50) that lands at (51,49) is moved by (-1,+1).
BOOL CFODataModel::RotateShapes(CFOCompList* list, int angle) {
  if (list == nullptr || angle == 0) return FALSE;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    const CPoint before = FOCenterOf(shape->GetArea()->GetBoundRect());
    shape->Rotate(angle, before.x, before.y);
    shape->UpdateArea();
    const CPoint after = FOCenterOf(shape->GetArea()->GetBoundRect());
    if (after.x != before.x || after.y != before.y) {
      shape->OffsetShape(before.x - after.x, before.y - after.y);
      shape->UpdateArea();
    }
  }
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Turns about (x, y), then shifts the shape so the center of its bounds returns to where it was.
// Net effect: the shape keeps its position and only its orientation changes.
BOOL CFODataModel::RotateShape(CFODrawShape* shape, double x, double y, int angle) {
  if (shape == nullptr || angle == 0) return FALSE;
  const CPoint before = FOCenterOf(shape->GetBoundRect());
  shape->Rotate(angle, x, y);
  shape->UpdateArea();
  const CPoint after = FOCenterOf(shape->GetBoundRect());
  if (after.x != before.x || after.y != before.y) {
    shape->OffsetShape(before.x - after.x, before.y - after.y);
    shape->UpdateArea();
  }
  SetModifiedFlag(TRUE);
  return TRUE;
}

// The four trailing values are ignored. The rectangle is used as given, without normalizing, for
// both the shape and its second rectangle.
BOOL CFODataModel::SetShapeRect(CFODrawShape* shape, int left, int top, int right, int bottom, int /*a*/, int /*b*/,
                                int /*c*/, int /*d*/) {
  if (!IsOnBoard(shape)) return FALSE;
  const CRect rect(left, top, right, bottom);
  shape->SetRect(rect);
  shape->SetSecondRect(&rect);
  shape->ResetTrack();
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Each listed shape leaves the board, closing its order gap, and joins the group. AddRef and
// Release keep it alive across the removal. A listed shape that is not on the board is still added
// to the group. The group then takes a unique caption and name and is inserted on top with the
// highest order number.
BOOL CFODataModel::GroupShapes(CFOCompList* list, CFOGroupShape* group) {
  if (list == nullptr || list->IsEmpty() || group == nullptr) return FALSE;
  try {
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
      if (shape == nullptr) continue;
      shape->AddRef();
      RemoveShape(shape);
      group->AddChild(shape);
      shape->Release();
    }
    const UINT type = static_cast<UINT>(FOShapeInt(group, P_ID_TYPE));
    FOShapeSetString(group, P_ID_CAPTION, GetUniqueShapeCaption(type));
    FOShapeSetString(group, P_ID_NAME, GetUniqueShapeName(type));
    group->UpdateArea();
    InsertShape(group);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// An empty group is left as it is and answers TRUE. Otherwise the group leaves the board first,
// and its children are re-inserted one by one at the tail, in their order, each taking a new order
// number on top. The final Release balances the AddRef before RemoveShape.
BOOL CFODataModel::UngroupShape(CFOGroupShape* group) {
  if (group == nullptr) return FALSE;
  if (group->GetChildCount() == 0) return TRUE;
  try {
    group->AddRef();
    RemoveShape(group);
    // The children are taken out in their order; a copy of the list keeps the walk valid.
    CFOCompList children;
    children.AddTailList(&group->GetChildren());
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* child = FOAsDrawShape(children.GetNext(pos));
      if (child == nullptr) continue;
      child->AddRef();
      group->RemoveChild(child);
      InsertShape(child);
      child->Release();
    }
    group->Release();
    SetModifiedFlag(TRUE);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// The shape's second rectangle records its current bounds, then the canvas is resized. The frame
// shape's four corners follow the new rectangle clockwise from its top-left.
BOOL CFODataModel::SetFormRect(CFODrawShape* shape, int left, int top, int right, int bottom) {
  if (shape != nullptr) {
    const CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
  }
  ResizeCanvas(CRect(left, top, right, bottom));
  if (m_pFrameShape != nullptr) {
    POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    m_pFrameShape->SetPoints(corners, 4);
    m_pFrameShape->UpdateArea();
  }
  SetModifiedFlag(TRUE);
  return TRUE;
}

// Same steps as SetFormRect, but the canvas change goes through SetCanvasRectAndCaption, which
// also takes the caption.
BOOL CFODataModel::SetFormRectAndCaption(CFODrawShape* shape, const CString& caption, int left, int top, int right,
                                         int bottom) {
  if (shape != nullptr) {
    const CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
  }
  SetCanvasRectAndCaption(CRect(left, top, right, bottom), caption);
  if (m_pFrameShape != nullptr) {
    POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    m_pFrameShape->SetPoints(corners, 4);
    m_pFrameShape->UpdateArea();
  }
  return TRUE;
}

// One color value is reused for both the text and fill properties. The form's back brush is reset
// before its new back color is set.
BOOL CFODataModel::SetBoardColors(CFODrawShape* shape, COLORREF fill, COLORREF text) {
  if (shape != nullptr) {
    CFOPropertyValue value(CFOPropertyValue::kUnstamped);
    value.m_nType = CFOPropertyValue::TypeColor;
    value.m_crValue = text;
    shape->SetPropValue(P_ID_TEXT_COLOR, value);
    value.m_crValue = fill;
    shape->SetPropValue(P_ID_FILL_COLOR, value);
  }
  if (CFOFormProperties* form = GetFormProperties()) {
    form->SetTextColor(text);
    form->ResetBackBrush();
    form->SetBackColor(fill);
  }
  SetModifiedFlag(TRUE);
  return TRUE;
}

// With form mode on, keep-inside off, or an empty list, the move is left as it is and answers
// TRUE. Otherwise the union of the shapes' moved bounds is fitted into a canvas spanning 0 to its
// width and 0 to its height. Example: width 1000 and a moved union of (950,100)-(1050,200); dx is
// lowered by 50, so the union ends at 900-1000.
BOOL CFODataModel::ClampMoveToCanvas(const CFOCompList* list, int* dx, int* dy) const {
  if (m_bFormMode || !m_bKeepInside) return TRUE;
  if (list == nullptr || list->IsEmpty()) return TRUE;
  // In 64 bits: shapes from damaged boards may lie anywhere in the 32-bit range.
  const long long W = FOWidth64(m_rcCanvas), H = FOHeight64(m_rcCanvas);
  long long left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    const CRect r = shape->GetBoundRect();
    const long long l = static_cast<long long>(r.left) + *dx, t = static_cast<long long>(r.top) + *dy;
    const long long rr = static_cast<long long>(r.right) + *dx, b = static_cast<long long>(r.bottom) + *dy;
    left = first ? l : std::min(left, l);
    top = first ? t : std::min(top, t);
    right = first ? rr : std::max(right, rr);
    bottom = first ? b : std::max(bottom, b);
    first = false;
  }
  // Bounds taken from unnormalized rectangles can give left above right; swapping keeps the width
  // and height tests meaningful.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  long long x = *dx, y = *dy;
  const bool wider = right - left > W, higher = bottom - top > H;
  BOOL result = TRUE;
  // A union larger than the canvas both ways has its top-left corner pinned to 0,0. If it is
  // already there, FALSE means no move.
  if (wider && higher) {
    bool changed = false;
    if (top != 0) { y -= top; changed = true; }
    if (left != 0) { x -= left; changed = true; }
    result = changed ? TRUE : FALSE;
  } else if (higher) {
    if (top == 0) return FALSE;
    y -= top;
    if (W < right) x += W - right;
    if (left < 0) x -= left;
  } else if (wider) {
    if (left == 0) return FALSE;
    x -= left;
    if (H < bottom) y += H - bottom;
    if (top < 0) y -= top;
  } else {
    if (W < right) x += W - right;
    if (H < bottom) y += H - bottom;
    if (left < 0) x -= left;
    if (top < 0) y -= top;
  }
  *dx = FOClampToInt(x);
  *dy = FOClampToInt(y);
  return result;
}

// ---- connectors

void CFODataModel::RelinkShapes(CFOCompList* /*list*/) {
  // Connectors are reconnected by their stored port names; this system's boards carry none.
}

void CFODataModel::StoreLinkNames(CFOCompList* /*list*/) {}

void CFODataModel::ResetShapeKeys(CFOCompList* list) {
  if (list == nullptr) return;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
    if (CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos))) shape->ResetKeyName();
}

// ---- drawing

void CFODataModel::PrepareShapeDraw(CFODrawShape* shape) {
  // Ports are shown only with form properties present, design mode on and the board's show-ports
  // flag set.
  const CFOFormProperties* form = GetFormProperties();
  shape->SetShowPorts(form != nullptr && form->IsDesignMode() && m_bShowPorts);
}

// Draws head to tail, so later shapes cover earlier ones. Every shape's second rectangle is
// refreshed before culling, and the shape is attached to this model. A shape is skipped when its
// normalized bounds, widened by its inflate size, miss the clip, or when printing and it is
// print-protected.
void CFODataModel::DrawShapes(CDC* dc, const CRect& clip) {
  if (m_shapes.IsEmpty()) return;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
    bounds.NormalizeRect();
    if (shape->GetModel() != this) shape->SetModel(this);
    const int widen = shape->GetInflateSize();
    bounds = FOWidenRect(bounds, widen);
    if (!FORectIntersect(bounds, clip)) continue;
    if (dc->IsPrinting() && FOShapeBool(shape, P_ID_PROTECT_PRINT)) continue;
    PrepareShapeDraw(shape);
    shape->OnDraw(dc);
  }
}

// As DrawShapes, but without the empty check or reattaching shapes to this model.
void CFODataModel::DrawShapesInRect(CDC* dc, const CRect& clip) {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
    bounds.NormalizeRect();
    const int widen = shape->GetInflateSize();
    bounds = FOWidenRect(bounds, widen);
    if (!FORectIntersect(bounds, clip)) continue;
    if (dc->IsPrinting() && FOShapeBool(shape, P_ID_PROTECT_PRINT)) continue;
    PrepareShapeDraw(shape);
    shape->OnDraw(dc);
  }
}

// Draws every shape with no clip test and no print-protection check.
void CFODataModel::DrawAllShapes(CDC* dc) {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    const CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
    PrepareShapeDraw(shape);
    shape->OnDraw(dc);
  }
}

void CFODataModel::DrawShapeOrders(CDC* dc, const CRect& clip) {
  // SaveDC and RestoreDC put the caller's font and colors back after the order numbers are drawn.
  const int saved = dc->SaveDC();
  dc->SelectObject(FOGetGlobalData().fontMenu);
  dc->SetBkMode(TRANSPARENT);
  dc->SetBkColor(RGB(0, 0, 128));
  dc->SetTextColor(RGB(255, 255, 255));
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    bounds.NormalizeRect();
    const int widen = shape->GetInflateSize();
    bounds = FOWidenRect(bounds, widen);
    if (!FORectIntersect(bounds, clip)) continue;
    if (dc->IsPrinting() && FOShapeBool(shape, P_ID_PROTECT_PRINT)) continue;
    shape->OnDrawTabOrder(dc);
  }
  dc->RestoreDC(saved);
}

// FALSE without a background shape or a device context. The model is set on the background before
// every draw.
BOOL CFODataModel::DrawBack(CDC* dc, const CRect& rect) {
  if (m_pBackShape == nullptr || dc == nullptr) return FALSE;
  m_pBackShape->SetModel(this);
  m_pBackShape->DrawBack(dc, rect);
  return TRUE;
}

// The bitmap is the canvas's width and height with its origin at 0,0, whatever the canvas's left
// and top. The sizes are computed in 64 bits and clamped to int.
void CFODataModel::RenderToBitmap(CBitmap& bitmap) {
  CFOPreviewDC dc;
  const int width = FOClampToInt(FOWidth64(m_rcCanvas)), height = FOClampToInt(FOHeight64(m_rcCanvas));
  dc.PrepareBitmap(width, height, &bitmap);
  DrawBack(&dc, CRect(0, 0, width, height));
  DrawAllShapes(&dc);
}

// ---- resetting

void CFODataModel::ResetContent() {
  // The undo history is emptied before the shapes, and the observers hear only once both are
  // empty.
  ClearAll();
  m_shapes.RemoveAll();
  NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
}

// The canvas view's undoable operations and the small selection, point and scroll helpers the
// tools call. Every change is an action done through the board's undo manager; the board's
// notification then selects and repaints what it touched.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "canvas/boards/CFOAlignAction.h"
#include "canvas/boards/CFOAnchorActions.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFODirectActionMacro.h"
#include "canvas/boards/CFOGroupAction.h"
#include "canvas/boards/CFOLinkActions.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFOMultiGroupAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/CFOSpotActions.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawPortsShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CDC.h"

namespace {

bool IsDimensionLine(const CFODrawShape* shape) {
  const CRuntimeClass* runtime = shape->GetRuntimeClass();
  for (; runtime != nullptr; runtime = runtime->m_pBaseClass) {
    if (std::string_view(runtime->m_lpszClassName) == "CFODimLineShape") return true;
  }
  return false;
}

}  // namespace

// Takes ownership of the action. When there is no model or the undo manager's Do rejects the
// action, the action is deleted here and nullptr is returned. Otherwise the same pointer is
// returned, so callers can cast it back to the concrete type they built.
CFOBaseAction* CFODrawView::DoAction(CFOBaseAction* action) {
  if (action == nullptr || m_pModel == nullptr) {
    delete action;
    return nullptr;
  }
  if (!m_pModel->GetUndoManager()->Do(action, TRUE)) {
    delete action;
    return nullptr;
  }
  return action;
}

// ---------------------------------------------------------------------------------------------
// Selection bounds and filters

void CFODrawView::GetSelectionBounds(CRect& rect) const {
  // The first draw shape's bound rect becomes the result, and each later one is unioned into it.
  // Entries that FOAsDrawShape does not resolve are skipped, so a selection with no draw shapes
  // leaves the rect empty.
  rect.SetRectEmpty();
  bool first = true;
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (shape == nullptr) continue;
    const CRect bounds = shape->GetBoundRect();
    if (first) {
      rect = bounds;
      first = false;
    } else {
      rect.UnionRect(&rect, &bounds);
    }
  }
}

namespace {

// Appends to list without clearing it. Each selected draw shape for which keep returns true is
// added in selection order, so callers pass an empty list to get only the filtered shapes.
template <class Keep>
void FilterSelection(const CFOCompList& selection, CFOCompList& list, Keep keep) {
  for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(selection.GetNext(pos));
    if (shape != nullptr && keep(shape)) list.AddTail(shape);
  }
}

}  // namespace

void CFODrawView::GetMovableSelection(CFOCompList& list) const {
  FilterSelection(m_listSelection, list, [](const CFODrawShape* s) {
    // A shape is left out when it is protected against moving or when it is locked.
    return !FOShapeBool(s, P_ID_PROTECT_MOVE) && !FOShapeBool(s, P_ID_LOCK);
  });
}

void CFODrawView::GetResizableSelection(CFOCompList& list) const {
  FilterSelection(m_listSelection, list, [](const CFODrawShape* s) {
    // Resizing also excludes dimension lines and anything derived from them, even when they are
    // neither protected nor locked.
    return !FOShapeBool(s, P_ID_PROTECT_RESIZE) && !FOShapeBool(s, P_ID_LOCK) && !IsDimensionLine(s);
  });
}

void CFODrawView::GetRotatableSelection(CFOCompList& list) const {
  FilterSelection(m_listSelection, list, [](const CFODrawShape* s) {
    return !FOShapeBool(s, P_ID_PROTECT_ROTATE) && !FOShapeBool(s, P_ID_LOCK);
  });
}

void CFODrawView::GetCopyableSelection(CFOCompList& list) const {
  // Only the copy protection is checked here, so locked shapes can still be copied.
  FilterSelection(m_listSelection, list, [](const CFODrawShape* s) { return !FOShapeBool(s, P_ID_PROTECT_COPY); });
}

void CFODrawView::GetDeletableSelection(CFOCompList& list) const {
  // Only the delete protection is checked, matching the skip that DeleteShapes itself applies.
  FilterSelection(m_listSelection, list, [](const CFODrawShape* s) { return !FOShapeBool(s, P_ID_PROTECT_DELETE); });
}

void CFODrawView::ConstrainToAxis(const CPoint& start, CPoint& point) const {
  // The larger displacement wins and the other axis snaps back to the start. For start (10,10) and
  // point (14,30), |dy| = 20 >= |dx| = 4, so point becomes (10,30). An exact tie keeps the
  // vertical movement.
  if (std::abs(point.y - start.y) >= std::abs(point.x - start.x)) {
    point.x = start.x;
  } else {
    point.y = start.y;
  }
}

// ---------------------------------------------------------------------------------------------
// Undoable shape operations

CFOBaseAction* CFODrawView::MoveShapes(CFOCompList* list, int dx, int dy) {
  // A zero offset creates no action. Otherwise the result is nullptr when DoAction refuses the
  // move, and the board is still flagged as modified.
  if ((dx == 0 && dy == 0) || m_pModel == nullptr) return nullptr;
  CFOBaseAction* done = DoAction(new CFOMoveCompsAction(m_pModel, list, dx, dy));
  m_pModel->SetModifiedFlag(TRUE);
  return done;
}

CFOGroupAction* CFODrawView::GroupShapes(CFOCompList* list) {
  if (m_pModel == nullptr) return nullptr;
  // The group is created with a fixed 100..200 rectangle. It is referenced from creation until
  // SetGroupShape has handed it to the action, and then the local reference is released.
  auto* group = new CFOGroupShape;
  group->AddRef();
  group->Create(CRect(100, 100, 200, 200), CString());
  auto* action = new CFOGroupAction(m_pModel);
  action->SetGroupShape(group);
  group->Release();
  action->AddShapes(list);
  return static_cast<CFOGroupAction*>(DoAction(action));
}

CFOMultiUnGroupAction* CFODrawView::UngroupShapes(CFOCompList* list) {
  // Non-group entries in the list are skipped. Every group gets its own CFOUnGroupAction, and all
  // of them are collected into one macro that goes through the undo manager as a single action.
  if (m_pModel == nullptr || list == nullptr || list->IsEmpty()) return nullptr;
  auto* macro = new CFOMultiUnGroupAction(m_pModel);
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    auto* group = dynamic_cast<CFOGroupShape*>(list->GetNext(pos));
    if (group == nullptr) continue;
    auto* ungroup = new CFOUnGroupAction(m_pModel);
    ungroup->SetGroupShape(group);
    macro->AddAction(ungroup);
  }
  return static_cast<CFOMultiUnGroupAction*>(DoAction(macro));
}

int CFODrawView::DeleteShapes(CFOCompList* list) {
  // Builds one macro for the whole delete. For each shape that is not delete-protected, it queues
  // a break for every link on the shape's ports. If the shape is itself a link, it also queues a
  // break for each attached end. The removal action is added last, after all the breaks. The count
  // returned is 0 on every path.
  if (m_pModel == nullptr || list == nullptr || list->IsEmpty()) return 0;
  auto* macro = new CFODirectActionMacro(m_pModel);
  CFOCompList remove;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr || FOShapeBool(shape, P_ID_PROTECT_DELETE)) continue;
    remove.AddTail(shape);
    if (auto* ported = dynamic_cast<CFODrawPortsShape*>(shape)) {
      const CFOCompList& ports = ported->GetPorts();
      for (POSITION pp = ports.GetHeadPosition(); pp != nullptr;) {
        auto* port = dynamic_cast<CFOPortShape*>(ports.GetNext(pp));
        if (port == nullptr) continue;
        const CFOCompList& links = port->GetLinks();
        for (POSITION lp = links.GetHeadPosition(); lp != nullptr;) {
          auto* link = dynamic_cast<CFOLinkShape*>(links.GetNext(lp));
          if (link == nullptr) continue;
          // The third argument is TRUE when this port is not the link's end port, the same meaning
          // as the TRUE passed for the start port below.
          auto* breakLink = new CFOBreakLinkAction(m_pModel, link, link->GetToPort() != port);
          breakLink->SetPort(port);
          macro->AddAction(breakLink);
        }
      }
    }
    if (auto* link = dynamic_cast<CFOLinkShape*>(shape)) {
      if (CFOPortShape* from = link->GetFromPort()) {
        auto* breakStart = new CFOBreakLinkAction(m_pModel, link, TRUE);
        breakStart->SetPort(from);
        macro->AddAction(breakStart);
      }
      if (CFOPortShape* to = link->GetToPort()) {
        auto* breakEnd = new CFOBreakLinkAction(m_pModel, link, FALSE);
        breakEnd->SetPort(to);
        macro->AddAction(breakEnd);
      }
    }
  }
  // When every entry was protected or not a draw shape, the unused macro is deleted and the
  // selection is left as it was.
  if (remove.IsEmpty()) {
    delete macro;
    return 0;
  }
  macro->AddAction(new CFORemoveCompsAction(m_pModel, &remove));
  DoAction(macro);
  // The selection is cleared after the macro has run, whether or not the undo manager accepted it.
  DeselectAll();
  return 0;
}

void CFODrawView::FixScaleFactors(double& sx, double& sy) const {
  // Non-finite factors are replaced first, because NaN fails both comparisons below and would
  // otherwise pass through unchanged.
  if (!std::isfinite(sx)) sx = 1.0;
  if (!std::isfinite(sy)) sy = 1.0;
  // A factor strictly between -0.002 and 0.002 falls back to the last scale used. For example, sx
  // = 0.001 becomes m_dLastScaleX.
  if (sx > -0.002 && sx < 0.002) sx = m_dLastScaleX;
  if (sy > -0.002 && sy < 0.002) sy = m_dLastScaleY;
}

CFOScaleExtendAction* CFODrawView::ResizeShape(double sx, double sy, int handle) {
  // The identity test runs on the raw factors, so a pair such as (NaN, 1.0) gets past it and is
  // turned into (1.0, 1.0) by FixScaleFactors.
  if (sx == 1.0 && sy == 1.0) return nullptr;
  FixScaleFactors(sx, sy);
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return static_cast<CFOScaleExtendAction*>(DoAction(new CFOScaleExtendAction(m_pModel, m_pHitShape, sx, sy, handle)));
}

void CFODrawView::Align(int mode) {
  CFOCompList list;
  GetMovableSelection(list);
  // Alignment needs at least two movable shapes and design mode. The primary selection is the
  // reference the others line up to.
  if (list.GetCount() <= 1 || !IsDesignMode()) return;
  CFODrawShape* reference = GetPrimarySelection();
  if (reference == nullptr) return;
  auto* action = new CFOAlignAction(m_pModel);
  action->SetAlignMode(mode);
  action->AddShapes(&list);
  action->SetReferenceShape(reference);
  DoAction(action);
}

void CFODrawView::AlignLeft() { Align(CFOAlignAction::kLeft); }
void CFODrawView::AlignRight() { Align(CFOAlignAction::kRight); }
void CFODrawView::AlignTop() { Align(CFOAlignAction::kTop); }
void CFODrawView::AlignBottom() { Align(CFOAlignAction::kBottom); }

// ---------------------------------------------------------------------------------------------
// Point and anchor edits of the shape a handle drag worked on

CFOBaseAction* CFODrawView::DoSizeSpot(int index, int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  // Like the anchor edits below, this acts on m_pHitShape; index names the spot point being moved
  // by (dx, dy).
  return DoAction(new CFOSizeSpotAction(m_pModel, m_pHitShape, index, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveAnchor(int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return DoAction(new CFOMoveAnchorAction(m_pModel, m_pHitShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveExtAnchor(int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return DoAction(new CFOMoveExtAnchorAction(m_pModel, m_pHitShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveThirdAnchor(int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return DoAction(new CFOMoveThirdAnchorAction(m_pModel, m_pHitShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveFourAnchor(int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return DoAction(new CFOMoveFourAnchorAction(m_pModel, m_pHitShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveFiveAnchor(int dx, int dy) {
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  return DoAction(new CFOMoveFiveAnchorAction(m_pModel, m_pHitShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoAddSpot(CFODrawShape* shape, int index, int x, int y) {
  // The guard checks m_pHitShape, but the point goes into the shape passed in, at index, with
  // coordinates (x, y).
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  auto* action = new CFOAddSpotAction(m_pModel, shape);
  action->SetPointIndex(index);
  action->SetSpotPoint(x, y);
  return DoAction(action);
}

CFOBaseAction* CFODrawView::DoRemoveSpot(CFODrawShape* shape, int index) {
  // As in DoAddSpot, the hit shape must exist, while the point at index is removed from the shape
  // passed in.
  if (m_pHitShape == nullptr || m_pModel == nullptr) return nullptr;
  auto* action = new CFORemoveSpotAction(m_pModel, shape);
  action->SetPointIndex(index);
  return DoAction(action);
}

// ---------------------------------------------------------------------------------------------
// Drag feedback

void CFODrawView::DrawDragFeedback(CDC* dc) { m_actors.EraseActors(dc); }

void CFODrawView::RunFeedbackStep(CSize offset, const std::function<void(CDC*, CSize)>& step) {
  // Bring the window up to date first: a paint landing between an outline and its erase would
  // wipe the outline, and the erase would then leave one behind.
  CRect pending;
  if (GetUpdateRect(&pending, FALSE)) UpdateWindow();
  CDC* dc = GetDC();
  OnPrepareDC(dc);
  // The previous step's outlines are erased before step draws new ones, so only one set is on
  // screen at a time.
  DrawDragFeedback(dc);
  step(dc, offset);
  ReleaseDC(dc);
  // The bounds are read after step has drawn, so m_rcFeedback covers the outlines that are now
  // visible.
  m_rcFeedback = m_actors.GetActorsBounds();
  m_sizeDragOffset = offset;
}

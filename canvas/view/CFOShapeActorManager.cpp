/*
 * Drives drag feedback: SetShapes builds one actor per draw shape of a list and records the start
 * bounds. Each move, scale or point step resets the shapes' tracking copies, transforms them and
 * draws them. The actors drawn are kept in m_drawn, so EraseActors can draw them again to remove
 * them. A step replaces m_drawn without redrawing the old list, so the old outlines disappear only
 * if EraseActors runs first.
 */
#include "canvas/view/CFOShapeActorManager.h"

#include <algorithm>

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOShapeActorManager, CObject, 1)

namespace {

// Returns b normalised when first is set, ignoring a; otherwise the box around both. For example,
// a (0,0,10,10) and b (20,5,15,30) normalise and unite to (0,0,20,30).
CRect UnionNormalised(const CRect& a, CRect b, bool first) {
  b.NormalizeRect();
  if (first) return b;
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

// The point of a rectangle at a handle: 0 top-left clockwise to 7 left-centre, others the centre.
CPoint HandlePointOf(const CRect& r, int handle) {
  // Midpoints truncate, so left 0 and right 5 give a centre x of 2.
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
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

}  // namespace

CFOShapeActorManager::CFOShapeActorManager() = default;

CFOShapeActorManager::~CFOShapeActorManager() { Clear(); }

// Archives nothing beyond the base object; actors are not stored.
void CFOShapeActorManager::Serialize(CArchive& ar) { CObject::Serialize(ar); }

std::vector<std::unique_ptr<CFOShapeActor>> CFOShapeActorManager::MakeActors(const CFOCompList* list) {
  std::vector<std::unique_ptr<CFOShapeActor>> actors;
  if (list == nullptr) return actors;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    // Items that are not draw shapes are skipped, so there can be fewer actors than list items.
    auto* shape = dynamic_cast<CFODrawShape*>(list->GetNext(pos));
    if (shape != nullptr) actors.push_back(std::make_unique<CFOShapeActor>(shape));
  }
  return actors;
}

void CFOShapeActorManager::SetShapes(const CFOCompList* list) {
  // m_drawn points into the actors about to be replaced, so it is cleared before they go.
  m_drawn.clear();
  m_actors = MakeActors(list);
  m_rcStart.SetRectEmpty();
  bool first = true;
  for (const auto& actor : m_actors) {
    // Uses the real bound rectangles rather than the tracking ones, so the start bounds stay fixed
    // for the whole drag.
    m_rcStart = UnionNormalised(m_rcStart, actor->GetShape()->GetBoundRect(), first);
    first = false;
  }
}

void CFOShapeActorManager::SetSecondShapes(const CFOCompList* list) { m_secondActors = MakeActors(list); }

CPoint CFOShapeActorManager::GetHandlePoint() const {
  // A drag of a single port shape always reports the centre of the start bounds, whatever the
  // handle.
  if (m_actors.size() == 1 && dynamic_cast<CFOPortShape*>(m_actors.front()->GetShape()) != nullptr) {
    return HandlePointOf(m_rcStart, -1);
  }
  return HandlePointOf(m_rcStart, m_nHandle);
}

void CFOShapeActorManager::Clear() {
  // m_drawn is emptied first because it holds only pointers into m_actors.
  m_drawn.clear();
  m_actors.clear();
  m_secondActors.clear();
}

void CFOShapeActorManager::DrawAllAsDrawn(CDC* dc) {
  m_drawn.clear();
  for (const auto& actor : m_actors) m_drawn.push_back(actor.get());
  DrawActors(dc);
}

void CFOShapeActorManager::MoveActors(CDC* dc, int dx, int dy, int extra1, int extra2) {
  // A zero offset returns without drawing and leaves m_drawn as it was.
  if (dx == 0 && dy == 0) return;
  for (const auto& actor : m_actors) {
    CFODrawShape* shape = actor->GetShape();
    // Resetting first means each step applies the whole offset from the real geometry rather than
    // adding to the previous step.
    shape->ResetTrack();
    shape->TrackMove(dx, dy, extra1, extra2);
  }
  DrawAllAsDrawn(dc);
}

void CFOShapeActorManager::ScaleActors(CDC* dc, int dx, int dy, double sx, double sy, int handle) {
  // Factors of 1 in both directions return without drawing.
  if (sx == 1.0 && sy == 1.0) return;
  for (const auto& actor : m_actors) {
    CFODrawShape* shape = actor->GetShape();
    shape->UpdateArea();
    shape->ResetTrack();
    // The anchor is taken from the shifted copy's bounds: handle 4 scales about its bottom-right
    // corner, and handle 0 about its top-left.
    shape->TrackOffsetShape(-dx, -dy);
    const CPoint anchor = HandlePointOf(shape->GetTrackBoundRect(), handle);
    shape->ScaleTrack(sx, sy, anchor.x, anchor.y);
  }
  DrawAllAsDrawn(dc);
}

void CFOShapeActorManager::TrackOnePoint(CDC* dc, int handle, int dx, int dy) {
  if (m_actors.empty()) return;
  CFOShapeActor* first = m_actors.front().get();
  first->GetShape()->ResetTrack();
  first->GetShape()->TrackOffsetPoint(handle, dx, dy);
  // Afterwards only the first actor is in the drawn list, so EraseActors draws just that one.
  m_drawn.assign(1, first);
  DrawActors(dc);
}

void CFOShapeActorManager::DrawActors(CDC* dc) {
  for (CFOShapeActor* actor : m_drawn) actor->Draw(dc);
}

void CFOShapeActorManager::EraseActors(CDC* dc) {
  // Drawing the same outlines again in inverting ink restores the screen; emptying the list makes
  // a second call do nothing.
  DrawActors(dc);
  m_drawn.clear();
}

CRect CFOShapeActorManager::GetActorsBounds() const {
  CRect bounds(0, 0, 0, 0);
  bool first = true;
  for (const auto& actor : m_actors) {
    bounds = UnionNormalised(bounds, actor->GetShape()->GetTrackBoundRect(), first);
    first = false;
  }
  // With no actors the (0,0,0,0) start stays as it is.
  bounds.NormalizeRect();
  return bounds;
}

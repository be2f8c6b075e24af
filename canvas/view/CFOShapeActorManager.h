// The drag outlines of the shapes a drag carries: one actor per shape, the bounds the drag started
// from, and the actors drawn by the last feedback step, which the next step draws again to erase.
// Every step resets each shape's tracking copy from its real geometry, transforms the copy and
// draws it; the shapes themselves never change here.
#pragma once

#include <memory>
#include <vector>

#include "canvas/view/CFOShapeActor.h"
#include "framework/core/CRect.h"

class CFOCompList;

class CFOShapeActorManager : public CObject {
  DECLARE_SERIAL(CFOShapeActorManager)

 public:
  CFOShapeActorManager();
  CFOShapeActorManager(const CFOShapeActorManager&) = delete;
  CFOShapeActorManager& operator=(const CFOShapeActorManager&) = delete;
  ~CFOShapeActorManager() override;

  void Serialize(CArchive& ar) override;
  // One actor per shape of the list in order; the start bounds are the union of their normalised
  // bounding rectangles.
  virtual void SetShapes(const CFOCompList* list);
  // The point of the start bounds at the current handle (0 top-left clockwise to 7 left-centre,
  // other numbers the centre).
  virtual CPoint GetHandlePoint() const;
  virtual void Clear();
  // Moves every tracking copy by the offset and draws it; nothing for a zero offset.
  virtual void MoveActors(CDC* dc, int dx, int dy, int extra1 = 0, int extra2 = 0);
  // Shifts every tracking copy back by the offset, scales it about the point of its own tracking
  // bounds at the handle and draws it; nothing when both factors are 1.
  virtual void ScaleActors(CDC* dc, int dx, int dy, double sx, double sy, int handle);
  // Moves one point of the first actor's tracking copy and draws it.
  virtual void TrackOnePoint(CDC* dc, int handle, int dx, int dy);
  // Draws every actor of the drawn list.
  virtual void DrawActors(CDC* dc);
  // Draws the drawn list once more, which removes it from the screen, and empties it.
  virtual void EraseActors(CDC* dc);
  virtual void SetSecondShapes(const CFOCompList* list);

  // The union of the actors' normalised tracking bounds; empty without actors.
  CRect GetActorsBounds() const;
  int GetCount() const { return static_cast<int>(m_actors.size()); }
  int GetSecondCount() const { return static_cast<int>(m_secondActors.size()); }
  int GetDrawnCount() const { return static_cast<int>(m_drawn.size()); }
  CRect GetStartBounds() const { return m_rcStart; }
  void SetHandle(int handle) { m_nHandle = handle; }
  int GetHandle() const { return m_nHandle; }

 private:
  static std::vector<std::unique_ptr<CFOShapeActor>> MakeActors(const CFOCompList* list);
  void DrawAllAsDrawn(CDC* dc);

  std::vector<std::unique_ptr<CFOShapeActor>> m_actors;
  std::vector<std::unique_ptr<CFOShapeActor>> m_secondActors;
  CRect m_rcStart;
  int m_nHandle = 0;
  std::vector<CFOShapeActor*> m_drawn;
};

/*
 * Implements the drag-outline actor: it keeps a counted reference to one shape, archives that
 * shape, and draws the shape's tracking copy after fitting the rectangle to its bounds.
 */
#include "canvas/view/CFOShapeActor.h"

#include "canvas/shapes/CFODrawShape.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOShapeActor, CObject, 1)

CFOShapeActor::CFOShapeActor() = default;

CFOShapeActor::CFOShapeActor(CFODrawShape* shape) { SetShape(shape); }

CFOShapeActor::~CFOShapeActor() { SetShape(nullptr); }

void CFOShapeActor::SetShape(CFODrawShape* shape) {
  // AddRef comes before Release, so setting the same shape again does not drop its last reference.
  if (shape != nullptr) shape->AddRef();
  if (m_pShape != nullptr) m_pShape->Release();
  m_pShape = shape;
}

void CFOShapeActor::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<CObject*>(m_pShape);
  } else {
    // Asks the archive for the draw-shape class. The loaded shape has its area updated before the
    // actor takes its reference.
    CObject* loaded = ar.ReadObject(RUNTIME_CLASS(CFODrawShape));
    auto* shape = static_cast<CFODrawShape*>(loaded);
    if (shape != nullptr) shape->UpdateArea();
    SetShape(shape);
  }
}

void CFOShapeActor::Draw(CDC* dc) {
  if (m_pShape == nullptr) return;
  m_pShape->SetRect(m_pShape->GetBoundRect());
  m_pShape->DrawTrack(dc);
}

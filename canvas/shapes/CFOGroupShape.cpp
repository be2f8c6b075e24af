/*
 * Implements the group shape's copying, child adding, moving and archiving. A copy clones each
 * child through its own virtual Copy and reattaches child links only after the whole list exists.
 * Adding children refreshes the group's area. The archive writes or reads the child list after the
 * ports part.
 */
#include "canvas/shapes/CFOGroupShape.h"

#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/FOChildShapes.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kGroupShapeType = 89;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFOGroupShape::CFOGroupShape() : CFOChildHolderShape(kGroupShapeType) {}

CFOGroupShape::CFOGroupShape(const CFOGroupShape& source) : CFOChildHolderShape(source) {
  // Each child is cloned by its own Copy, so the copy holds separate children of the same concrete
  // types, and AddChild rebuilds the area after each one.
  FOForEachChild(source.m_children, [this](CFODrawShape* child) { AddChild(child->Copy()); });
  AttachChildLinks(m_children);
}

CFOGroupShape::~CFOGroupShape() = default;

CFODrawShape* CFOGroupShape::Copy() const { return new CFOGroupShape(*this); }

void CFOGroupShape::CopyFrom(const CFOGroupShape& source) {
  // A self-copy would release the very children it is about to copy.
  if (&source == this) return;
  CFODrawShape::CopyFrom(source);
  m_rcPosition = source.m_rcPosition;
  RemoveAllPorts();
  const CFOCompList& ports = source.GetPorts();
  // Copy returns a draw shape, so each copy is cast back to a port before AddPort.
  for (POSITION pos = ports.GetHeadPosition(); pos != nullptr;)
    AddPort(static_cast<CFOPortShape*>(static_cast<CFOPortShape*>(ports.GetNext(pos))->Copy()));
  ReleaseAllChildren();
  FOForEachChild(source.m_children, [this](CFODrawShape* child) { AddChild(child->Copy()); });
  AttachChildLinks(m_children);
}

// ---------------------------------------------------------------------------------------------
// Children

void CFOGroupShape::AddChild(CFODrawShape* shape) {
  // A null pointer or the group itself is ignored, so a group never lists itself directly.
  if (shape == nullptr || shape == this) return;
  m_children.AddTail(shape);
  UpdateArea();
}

void CFOGroupShape::AddChildren(const CFOCompList& shapes) {
  // Unlike AddChild, this rebuilds the area once after the whole list rather than after each
  // child.
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (shape != this) m_children.AddTail(shape);
  });
  UpdateArea();
}

// ---------------------------------------------------------------------------------------------
// Geometry

// The group's area is rebuilt before the tracking copy is taken, so the copy holds the corners of
// the moved children.
void CFOGroupShape::MoveToRect(const CRect& rect) {
  if (!OffsetAndScaleTo(rect)) return;
  UpdateArea();
  ResetTrack();
  UpdateArea();
}

// ---------------------------------------------------------------------------------------------
// Archive

// Loading appends the stored children to the ones the group holds.
void CFOGroupShape::Serialize(CArchive& ar) {
  CFODrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    WriteChildren(ar);
    return;
  }
  ReadChildren(ar);
  AttachChildLinks(m_children);
}

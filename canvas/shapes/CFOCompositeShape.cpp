/*
 * Builds and maintains the composite's child set: copying, adding children at either end, finding
 * text children, turning port children into ports, and reading the children from an archive, a
 * resource or a file. Each add refreshes the child's area and then the composite's own, so bounds
 * follow the children. Every loader reads through SerializeChildren, which appends and then calls
 * AttachChildLinks; LoadFromResource and LoadChildrenFromFile then move port children into the
 * port list. Text children are found by class and reached by hit tests only while m_bTextHit is
 * set.
 */
#include "canvas/shapes/CFOCompositeShape.h"

#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOChildShapes.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "platform/resource/Resources.h"

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {

// Type code handed to the holder's constructor for every new composite.
constexpr int kCompositeShapeType = 34;
// Point size that AddTextChild gives each new text child.
constexpr int kCompositeTextPoints = 16;

// IsKindOf also matches classes derived from CFOStaticShape, so those count as text children too.
bool CompositeIsText(const CFODrawShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CFOStaticShape)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFOCompositeShape::CFOCompositeShape() : CFOChildHolderShape(kCompositeShapeType) {}

CFOCompositeShape::CFOCompositeShape(const CFOCompositeShape& source) : CFOChildHolderShape(source) {
  // Each source child is copied; text copies are attached to the new composite, not the source,
  // and AddChild refreshes every area.
  FOForEachChild(source.m_children, [this](CFODrawShape* child) {
    CFODrawShape* copy = child->Copy();
    if (CompositeIsText(copy)) static_cast<CFOStaticShape*>(copy)->SetAttachedShape(this);
    AddChild(copy);
  });
  // Called once, after all copies are in the list.
  AttachChildLinks(m_children);
}

CFOCompositeShape::~CFOCompositeShape() = default;

CFODrawShape* CFOCompositeShape::Copy() const { return new CFOCompositeShape(*this); }

// ---------------------------------------------------------------------------------------------
// Children

void CFOCompositeShape::AddChild(CFODrawShape* shape) {
  // NULL and the composite itself are ignored, so it never becomes its own child.
  if (shape == nullptr || shape == this) return;
  shape->UpdateArea();
  m_children.AddTail(shape);
  UpdateArea();
}

// The composite's area is rebuilt once, after the whole list is appended.
void CFOCompositeShape::AddChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (shape == this) return;
    shape->UpdateArea();
    m_children.AddTail(shape);
  });
  UpdateArea();
}

void CFOCompositeShape::AddChildAtHead(CFODrawShape* shape) {
  if (shape == nullptr || shape == this) return;
  shape->UpdateArea();
  m_children.AddHead(shape);
  UpdateArea();
}

// The list's first shape ends up first, as when the list is put in front as a whole.
void CFOCompositeShape::AddChildrenAtHead(const CFOCompList& shapes) {
  // Walking backwards with AddHead keeps the order: for A, B, C it adds C, then B, then A, leaving
  // A, B, C in front.
  FOForEachChildReverse(shapes, [this](CFODrawShape* shape) {
    if (shape == this) return;
    shape->UpdateArea();
    m_children.AddHead(shape);
  });
  UpdateArea();
}

CRect CFOCompositeShape::GetChildrenBoundRect() const { return ChildrenBoundRect(); }

CFOStaticShape* CFOCompositeShape::AddTextChild(const CString& name, const CString& caption, const CRect& rect) {
  // Both rectangles are normalized, so the offset is always the composite's top-left corner:
  // bounds (100,50)-(300,200) and rect (10,10)-(60,30) give (110,60)-(160,80).
  CRect bounds = GetBoundRect();
  bounds.NormalizeRect();
  CRect place = rect;
  place.NormalizeRect();
  place.OffsetRect(bounds.left, bounds.top);
  CFOStaticShape* text = new CFOStaticShape;
  text->Create(place, CString());
  text->SetFitToText(0);
  // One string record serves first for the caption, then for the name.
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nType = CFOPropertyValue::TypeString;
  value.m_strValue = caption;
  text->SetPropValue(P_ID_CAPTION, value);
  value.m_strValue = name;
  text->SetPropValue(P_ID_NAME, value);
  // A NULL DC makes the size conversion use a screen memory DC.
  if (CFOCompProperties* properties = text->GetCompProperties()) properties->SetFontPointSize(kCompositeTextPoints, nullptr);
  text->SetAttachedShape(this);
  CFOPropertyValue lock(CFOPropertyValue::kUnstamped);
  lock.m_nType = CFOPropertyValue::TypeBool;
  lock.m_bValue = TRUE;
  text->SetPropValue(P_ID_LOCK, lock);
  text->UpdateArea();
  AddChild(text);
  return text;
}

CFOStaticShape* CFOCompositeShape::HitTestChild(int x, int y) {
  // With text hits off, nothing is returned even over a text child.
  if (!m_bTextHit) return nullptr;
  return CFOChildHolderShape::HitTestChild(x, y);
}

int CFOCompositeShape::CountTextChildren() const {
  int count = 0;
  FOForEachChild(m_children, [&count](CFODrawShape* child) { count += CompositeIsText(child) ? 1 : 0; });
  return count;
}

CFOStaticShape* CFOCompositeShape::GetTextChild() const {
  // After this check the loop below can match exactly one child.
  if (!HasOneTextChild()) return nullptr;
  CFOStaticShape* found = nullptr;
  FOForEachChild(m_children, [&found](CFODrawShape* child) {
    if (CompositeIsText(child)) found = static_cast<CFOStaticShape*>(child);
  });
  return found;
}

BOOL CFOCompositeShape::HasOneTextChild() const { return CountTextChildren() == 1; }

BOOL CFOCompositeShape::HasTextChild() const { return CountTextChildren() > 0; }

// With no children the count is 0 and equals 0, giving TRUE.
BOOL CFOCompositeShape::IsAllText() const { return CountTextChildren() == m_children.GetCount(); }

void CFOCompositeShape::MovePortChildrenToPorts() {
  for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
    // The position is saved before GetNext advances it, so RemoveAt removes the current node while
    // the walk goes on with the next.
    const POSITION at = pos;
    FOIUnknown* child = m_children.GetNext(pos);
    if (!child->IsKindOf(RUNTIME_CLASS(CFOPortShape))) continue;
    // The port list takes its reference before the child list lets go of its own.
    AddPort(static_cast<CFOPortShape*>(child));
    m_children.RemoveAt(at);
  }
  // The area is rebuilt after the child list has shrunk.
  UpdateArea();
}

// ---------------------------------------------------------------------------------------------
// Geometry

// The tracking copy is taken before the composite's area is rebuilt from the moved children.
void CFOCompositeShape::MoveToRect(const CRect& rect) {
  if (!OffsetAndScaleTo(rect)) return;
  ResetTrack();
  UpdateArea();
}

// ---------------------------------------------------------------------------------------------
// Archive and loaders

// Loading replaces the children the composite holds.
void CFOCompositeShape::Serialize(CArchive& ar) {
  // The base writes the drawable part and the ports first, so the children come last in the
  // archive.
  CFODrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    WriteChildren(ar);
    return;
  }
  // Unlike SerializeChildren alone, a load through here first releases the children already held.
  ReleaseAllChildren();
  ReadChildren(ar);
  AttachChildLinks(m_children);
}

void CFOCompositeShape::SerializeChildren(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteChildren(ar);
    return;
  }
  ReadChildren(ar);
  UpdateArea();
  AttachChildLinks(m_children);
}

// The program has one module, which holds its resources and is its own instance.
BOOL CFOCompositeShape::LoadFromResource(LPCWSTR name, LPCWSTR type, BOOL keep) {
  if (!keep) RemoveAllChildren();
  BOOL loaded = FALSE;
  // A NULL module handle means the module that started the program.
  HRSRC resource = FindResourceW(nullptr, name, type);
  HGLOBAL handle = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
  const BYTE* bytes = handle != nullptr ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
  if (bytes != nullptr) {
    // The resource bytes are copied into a buffer owned by this call, which outlives the archive
    // below.
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(nullptr, resource));
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, 4096);
    SerializeChildren(ar);
    ar.Close();
    loaded = TRUE;
  }
  // Runs even when the resource was not found, so ports among kept children still move.
  MovePortChildrenToPorts();
  return loaded;
}

BOOL CFOCompositeShape::LoadChildrenFromFile(const CString& path, BOOL keep) {
  if (!keep) RemoveAllChildren();
  // The first function reads the children; the second releases the file, with the flag telling
  // whether the load was aborted.
  if (!FOLoadObjectFile(path, [this](CArchive& ar) { SerializeChildren(ar); },
                        [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); }))
    return FALSE;
  MovePortChildrenToPorts();
  return TRUE;
}

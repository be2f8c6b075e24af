/*
 * Walks child lists of shapes: hands a property down through nested groups and composites,
 * collects the ports of port-carrying children with or without their links, looks a port up by
 * name, and rebuilds one combined area from every child.
 */
#include "canvas/shapes/FOChildShapes.h"

#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFOPropertyValue.h"

void FOSetPropValueOnChildren(const CFOCompList& children, int propId, const CFOPropertyValue& value) {
  // A group or composite child gets the value only through its own SetPropValueToChildren, not
  // through SetPropValue on itself.
  FOForEachChild(children, [&](CFODrawShape* child) {
    if (child->IsKindOf(RUNTIME_CLASS(CFOGroupShape)))
      static_cast<CFOGroupShape*>(child)->SetPropValueToChildren(propId, value);
    else if (child->IsKindOf(RUNTIME_CLASS(CFOCompositeShape)))
      static_cast<CFOCompositeShape*>(child)->SetPropValueToChildren(propId, value);
    else
      child->SetPropValue(propId, value);
  });
}

namespace {

template <typename Take>
void ChildShapesEachPort(const CFOCompList& shapes, Take take) {
  FOForEachChild(shapes, [&](CFODrawShape* shape) {
    // Children that carry no ports add nothing.
    if (!shape->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape))) return;
    const CFOCompList& own = static_cast<CFODrawPortsShape*>(shape)->GetPorts();
    for (POSITION pos = own.GetHeadPosition(); pos != nullptr;) take(static_cast<CFOPortShape*>(own.GetNext(pos)));
  });
}

}  // namespace

void FOAppendChildPorts(const CFOCompList& shapes, CFOCompList& ports) {
  ChildShapesEachPort(shapes, [&ports](CFOPortShape* port) { ports.AddTail(port); });
}

void FOAppendDetachedChildPorts(const CFOCompList& shapes, CFOCompList& ports) {
  ChildShapesEachPort(shapes, [&ports](CFOPortShape* port) {
    port->RemoveAllLinks();
    ports.AddTail(port);
  });
}

CFOPortShape* FOFindPortByKey(const CFOCompList& ports, const CString& key) {
  for (POSITION pos = ports.GetHeadPosition(); pos != nullptr;) {
    FOIUnknown* object = ports.GetNext(pos);
    // Entries that are not ports are skipped, so a mixed list is allowed; an empty list or no
    // match answers nullptr.
    if (!object->IsKindOf(RUNTIME_CLASS(CFOPortShape))) continue;
    CFOPortShape* port = static_cast<CFOPortShape*>(object);
    if (port->GetObjectName().CompareNoCase(key) != 0) continue;
    // Only the port returned is reset and has its area updated; earlier non-matching ports are
    // left as they were.
    port->ResetTrack();
    port->UpdateArea();
    return port;
  }
  return nullptr;
}

void FOAppendChildrenArea(const CFOCompList& children, CFOArea* area) {
  area->RemoveAll();
  FOForEachChild(children, [area](CFODrawShape* child) {
    // A fresh scratch area for each child, so each child's rebuilt area is appended on its own.
    CFOArea scratch;
    child->RebuildArea(&scratch);
    area->Append(scratch);
  });
}

// What shapes that hold children (the group and the composite) do alike over their children:
// walking them, the union of their rectangles, handing a property down, and gathering their ports.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOGeometry.h"

class CFOPortShape;
class CFOPropertyValue;

// Calls the function on every shape of the list, first to last.
template <typename Function>
void FOForEachChild(const CFOCompList& list, Function function) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) function(static_cast<CFODrawShape*>(list.GetNext(pos)));
}

// Calls the function on every shape of the list, last to first.
template <typename Function>
void FOForEachChildReverse(const CFOCompList& list, Function function) {
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) function(static_cast<CFODrawShape*>(list.GetPrev(pos)));
}

// The union of a rectangle of every shape of the list, starting from the first; empty for none.
template <typename Rect>
CRect FOUnionOfChildren(const CFOCompList& list, Rect rectOf) {
  CRect result(0, 0, 0, 0);
  bool first = true;
  FOForEachChild(list, [&](CFODrawShape* shape) {
    const CRect r = rectOf(shape);
    result = first ? r : FOUnionRect(result, r);
    first = false;
  });
  return result;
}

// Sets the property on every child, and through nested groups and composites on theirs.
void FOSetPropValueOnChildren(const CFOCompList& children, int propId, const CFOPropertyValue& value);
// Appends the ports of every port-carrying shape of the list.
void FOAppendChildPorts(const CFOCompList& shapes, CFOCompList& ports);
// As FOAppendChildPorts, each port first letting go of its links.
void FOAppendDetachedChildPorts(const CFOCompList& shapes, CFOCompList& ports);
// The first port of the list whose key name equals the text, case ignored, made ready to use.
CFOPortShape* FOFindPortByKey(const CFOCompList& ports, const CString& key);
// The area of all children, appended to the (emptied) area.
void FOAppendChildrenArea(const CFOCompList& children, CFOArea* area);

// A board with shapes for the action tests, an observer that records what the board reports, and
// helpers to read a shape's geometry point for point.
#pragma once

#include <string>
#include <vector>

#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"

namespace undo_test {

// "type description" of every code-0 report, in order.
class ActionRecorder : public CFOModelObserver {
 public:
  // Every code other than FO_NOTIFY_ACTION is passed over; for that code the LPARAM is the action,
  // which gives the type number and description.
  BOOL OnModelNotify(CObject* /*sender*/, UINT code, LPARAM value) override {
    if (code != FO_NOTIFY_ACTION) return TRUE;
    auto* const pAction = reinterpret_cast<CFOBaseAction*>(reinterpret_cast<CObject*>(value));
    reports.push_back(std::to_string(pAction->GetActionType()) + " " + ToNarrow(pAction->GetDescription()));
    return TRUE;
  }
  // Keeps only the low byte of each character, which is enough for the plain-text descriptions
  // these tests compare.
  static std::string ToNarrow(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out.push_back(static_cast<char>(text[i]));
    return out;
  }
  std::vector<std::string> reports;
};

// Compares point lists by x and y so EXPECT_EQ can check geometry; lists of different lengths are
// never equal.
struct Points {
  std::vector<POINT> points;
  bool operator==(const Points& other) const {
    if (points.size() != other.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].x != other.points[i].x || points[i].y != other.points[i].y) return false;
    }
    return true;
  }
};

// Prints points in gtest failure messages as (x,y) pairs.
inline std::ostream& operator<<(std::ostream& os, const Points& p) {
  for (const POINT& pt : p.points) os << "(" << pt.x << "," << pt.y << ")";
  return os;
}

}  // namespace undo_test

// Lets gtest print CRect values in failure messages as (left,top,right,bottom).
inline std::ostream& operator<<(std::ostream& os, const CRect& r) {
  return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace undo_test {

// Copies a shape's points in the order GetPoints gives them.
inline Points PointsOf(const CFODrawShape* shape) {
  CFOPointArray array;
  shape->GetPoints(array);
  Points result;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) result.points.push_back(array[i]);
  return result;
}

// The tab order number, read through an int-typed value record.
inline int OrderOf(const CFODrawShape* shape) {
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeInt;
  shape->GetPropValue(value, P_ID_TAB_ORDER);
  return value.m_nValue;
}

inline CString CaptionOf(const CFODrawShape* shape) {
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeString;
  shape->GetPropValue(value, P_ID_CAPTION);
  return value.m_strValue;
}

// A board holding rectangles; the board references them through its list, the fixture through `held`.
class UndoBoard {
 public:
  // The recorder is attached for the board's whole life and detached before the model is
  // destroyed.
  UndoBoard() { model.AddObserver(&recorder); }
  ~UndoBoard() { model.RemoveObserver(&recorder); }

  // The shape is created but not inserted; held keeps a reference whatever the actions later do
  // with it.
  CFODrawShape* NewRect(const CRect& rect) {
    auto* const shape = new CFORectShape;
    shape->Create(rect, CString());
    held.AddTail(shape);
    return shape;
  }
  CFODrawShape* AddRect(const CRect& rect) {
    CFODrawShape* const shape = NewRect(rect);
    model.InsertShape(shape);
    return shape;
  }
  std::vector<CFODrawShape*> BoardShapes() const {
    std::vector<CFODrawShape*> shapes;
    // const_cast is needed because GetShapes is called on a non-const model.
    const CFOCompList* list = const_cast<CFODataModel&>(model).GetShapes();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
      // An entry that is not a draw shape would show up as a null pointer.
      shapes.push_back(dynamic_cast<CFODrawShape*>(list->GetNext(pos)));
    }
    return shapes;
  }

  CFOCompList held;  // outlives the model: declared first, destroyed last
  CFODataModel model;
  ActionRecorder recorder;
};

// Appends the shapes in the given order, and that order is the one the actions work through.
inline void FillList(CFOCompList& list, std::initializer_list<CFODrawShape*> shapes) {
  for (CFODrawShape* shape : shapes) list.AddTail(shape);
}

}  // namespace undo_test

/*
 * Checks that SetPointArray and SetPoints return FALSE for a null array or a negative count and
 * TRUE when they take the points, and that GetHandlePoints returns the number of handles it
 * appended. For three points, a plain shape and a free line give 8 handles and a line gives 3. A
 * port gives none.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/FOPtr.h"

// Every shape kind reports whether its points were taken and how many handles it gave.
TEST(CFODrawShape, PointSettersAndHandlesReportTheirResult) {
  FOPtr<CFODrawShape> shapes[] = {FOPtr<CFODrawShape>(new CFODrawShape), FOPtr<CFODrawShape>(new CFOLineShape),
                                  FOPtr<CFODrawShape>(new CFOFreeLineShape)};
  const int handles[] = {8, 3, 8};
  POINT points[3] = {{0, 0}, {10, 0}, {10, 20}};
  CFOPointArray array;
  for (const POINT& p : points) array.Add(p);
  for (int i = 0; i < 3; ++i) {
    CFODrawShape* shape = shapes[i].Get();
    EXPECT_FALSE(shape->SetPointArray(nullptr)) << i;
    EXPECT_TRUE(shape->SetPointArray(&array)) << i;
    EXPECT_EQ(shape->GetPointCount(), 3) << i;
    CFOPointArray got;
    EXPECT_EQ(shape->GetHandlePoints(got), handles[i]) << i;
    EXPECT_EQ(got.GetSize(), handles[i]) << i;
  }
  // A negative count leaves the points as they were.
  EXPECT_FALSE(shapes[0]->SetPoints(points, -1));
  EXPECT_EQ(shapes[0]->GetPointCount(), 3);
  // A count of 2 takes only the first two entries of the three-point array.
  EXPECT_TRUE(shapes[1]->SetPoints(points, 2));
  EXPECT_EQ(shapes[1]->GetPointCount(), 2);
  FOPtr<CFOPortShape> port(new CFOPortShape);
  CFOPointArray none;
  EXPECT_EQ(port->GetHandlePoints(none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

// Free geometry functions of the canvas, used by the shapes, the boards and the canvas view. Their
// rounding rules differ on purpose (FORound rounds halves away from zero, FOLineIntersection adds 0.5
// and truncates); each caller uses the one its figure was defined with.
#pragma once

#include "framework/core/CString.h"
#include "framework/core/CRect.h"
#include "platform/base/IntMath.h"
#include "platform/base/WinTypes.h"

class CFOPointArray;
class CStringArray;

// Nearest integer, halves away from zero. Values beyond the int range saturate and NaN gives 0, so
// a degenerate transform can never produce an undefined conversion.
int FORound(double value);

POINT FOShiftPoint(const POINT& point, long long dx, long long dy);

double FODistance(double x1, double y1, double x2, double y2);

// Edges included; the rectangle is normalised first.
BOOL FOPtInRect(int x, int y, const RECT& rect);
BOOL FORectIntersect(const RECT& a, const RECT& b);
// +1 when c lies on one side of a-b, -1 on the other side or on the line.
int FOSideOfLine(const POINT& a, const POINT& b, const POINT& c);
BOOL FOSegmentsCross(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4);
CPoint FOLineIntersection(const POINT& a, const POINT& b, const POINT& c, const POINT& d);
CPoint FOPerpendicularFoot(const POINT& point, const POINT& a, const POINT& b);

CRect FOGetPointsBoundRect(const CFOPointArray& points);
CRect FOGetPointBufferBoundRect(const POINT* points, int count);
CRect FOUnionRect(const RECT& a, const RECT& b);

// Direction from the first point to the second in tenths of a degree, -900 ... 2700 (y grows down).
int FOGetLineAngle(int x1, int y1, int x2, int y2);
// Direction of a vector in hundredths of a degree with y pointing up; axis vectors are exact.
int FOPointAngle(int dx, int dy);
// Turns the point about the centre by an angle in hundredths of a degree (counter-clockwise with
// y pointing up).
void FORotateAbout(POINT& point, const POINT& centre, int angle);
void FOMirrorPoint(POINT& point, const POINT& a, const POINT& b);

CString FOMakeRandomKey();
int FOSplitLines(const CString& text, CStringArray& lines);

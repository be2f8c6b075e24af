// Painting and drag feedback of the drawable shape.
#include "canvas/shapes/CFODrawShape.h"

#include "platform/base/Diagnostics.h"

void CFODrawShape::GetPreviewBitmap(HBITMAP*, int, int, COLORREF) { NOT_IMPLEMENTED(); }
void CFODrawShape::PrepareTrackDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawTrack(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::OnDrawTrack(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::ClearTrackDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::PrepareShadowDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::OnDrawShadow(CDC*) {}
void CFODrawShape::ClearShadowDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::PrepareDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::OnDrawShapeAlt(CDC*) {}
void CFODrawShape::OnDrawShape(CDC*) {}
void CFODrawShape::OnDraw(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::OnDrawTabOrder(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::OnDrawPorts(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::ClearDC(CDC*) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawShadowPath(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawFillPath(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawShadowPolygon(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawFillPolygon(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawShadowBezier(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawFillBezier(CDC*, const POINT*, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::FillGradientRect(CDC*, const CRect&, COLORREF, COLORREF, int) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawShapeText(CDC*, const CString&, const CRect&, UINT) { NOT_IMPLEMENTED(); }
void CFODrawShape::DrawFocusFrame(CDC*, const CRect&) { NOT_IMPLEMENTED(); }

// The painters the shapes and the board background share: gradients, textures and plain fills of
// a rectangle, the focus band, and the packed DIB of a device bitmap. Gradients and
// textures work in device pixels; the rectangle is given in the DC's logical units.
#pragma once

#include "framework/core/CRect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CRgn;

// Gradient kinds 0-19: linear, mirror, corner (styles 1-6) and diagonal, each between the two
// colours in the order and direction of its kind; clip is selected while painting when given.
void FOFillGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int kind, CRgn* clip);
// Texture 0-29 of the canvas globals, tiled from the rectangle's top-left or stretched over it.
void FOFillTexture(CDC* dc, const CRect& rect, BOOL tile, int index, CRgn* clip);

// The gradient primitives, in device pixels. On a palette or low-colour screen each fills solid
// with the first colour.
void FOFillLinearGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, BOOL vertical);
void FOFillMirrorGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, BOOL vertical);
// Styles 1-4 run from the bottom-right, bottom-left, top-left and top-right corner; 5 nests
// rectangles, 6 ellipses, from the border to the centre.
void FOFillCornerGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int style);
void FOFillDiagonalGradient(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int angle);
void FOFillDiagonalGradientReverse(CDC* dc, const CRect& rect, COLORREF first, COLORREF second, int angle);

void FOFillSolid(CDC* dc, const CRect& rect, COLORREF color);
// Filled with a solid brush of the colour, outlined with the DC's current pen.
void FOFillEllipse(CDC* dc, int left, int top, int width, int height, COLORREF color);
void FODrawTexture(CDC* dc, const CRect& rect, BOOL tile, int index);
// A movable global block holding a 40-byte header, the colour table and the rows of the bitmap at
// the given depth; NULL when the memory cannot be had. The caller frees it.
HGLOBAL FOBitmapToDIB(HBITMAP bitmap, int bitsPerPixel);

// A 6-pixel navy band inside the frame with white spans between navy squares at the corners and
// side middles, dotted navy every 4 pixels.
void FODrawFocusBand(CDC* dc, const CRect& frame);

// What the picker popups share: the messages they post to their owners, the placement of a popup next
// to its button inside the work area, the grip strip, the one-pixel frame and the flat-look colours.
#pragma once

#include "framework/core/CRect.h"
#include "framework/ui/CDC.h"
#include "platform/window/WinUser.h"

// Colour pickers: wParam the colour, lParam the requester id (0 from a palette to its own window, 100
// for an arrow-key step, 10000 for a double click in the more-colours palette).
constexpr UINT WM_FO_SELECTCOLOROK = WM_USER + 220;
constexpr UINT WM_FO_SELECTCOLORCANCEL = WM_USER + 221;
constexpr UINT WM_FO_SELECTMORECOLOR = WM_USER + 222;
// Pen-style picker and its drop button: wParam the style; from the button, lParam its control id.
constexpr UINT WM_FO_SELECTLINETYPEOK = WM_USER + 240;
constexpr UINT WM_FO_SELECTLINETYPECANCEL = WM_USER + 241;
constexpr UINT WM_FO_SELECTLINETYPECUSTOM = WM_USER + 242;
constexpr UINT WM_FO_LINETYPECHANGED = WM_USER + 243;

constexpr LPARAM FO_PICKER_ARROW_STEP = 100;
constexpr LPARAM FO_PICKER_DOUBLE_CLICK = 10000;

// The screen rectangle of a popup of the client size (width, height) for a button's screen rectangle:
// flags bit 0 below the button (above it when it would reach the work area's bottom, aligned to its
// right edge near the right side), otherwise beside it.
CRect FOPlacePopup(DWORD flags, const CRect& button, int width, int height);

// The middle part of a grip strip, striped in the button shadow colour over the button face.
void FOFillGrip(CDC* dc, int left, int top, int right, int bottom);
// Outlines (left, top)-(right - 1, bottom - 1) with the DC's current pen.
void FODrawRectFrame(CDC* dc, int left, int top, int right, int bottom);

// The flat-look menu background and the lit colour (89 percent of the button face per channel).
COLORREF FOGetMenuBackColor();
COLORREF FOGetLitColor();
// The 1-pixel button-shadow pen of the cells, made on first use.
HPEN FOGetCellPen();

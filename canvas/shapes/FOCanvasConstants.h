// Canvas-wide constants shared by the shapes, the boards and the canvas view.
#pragma once

#include "platform/base/WinTypes.h"

inline constexpr const WCHAR* FO_DEFAULT_FACE_NAME = u"Tahoma";
// Smallest box of a shape-order number.
inline constexpr SIZE FO_TAB_ORDER_MIN_SIZE{18, 16};
// Smallest and largest grid spacing, in device pixels, that the board background still draws.
inline constexpr SIZE FO_GRID_MIN_SPACING{6, 6};
inline constexpr SIZE FO_GRID_MAX_SPACING{520, 520};
// Board model defaults.
inline constexpr RECT FO_DEFAULT_BOARD_RECT{0, 0, 500, 400};
inline constexpr const WCHAR* FO_DEFAULT_BOARD_CAPTION = u"Caption";
inline constexpr const WCHAR* FO_DEFAULT_BOARD_FACE_NAME = u"Times New Roman";
// Margin of the board's and the view's hit tests.
inline constexpr SIZE FO_HIT_MARGIN{3, 3};
// Limits and offsets of the canvas view.
inline constexpr RECT FO_VIEW_MAX_RECT{0, 0, 200000, 200000};
inline constexpr RECT FO_VIEW_MAX_EXTENT{-200000, -200000, 200000, 200000};
inline constexpr POINT FO_VIEW_OFFSET{-10, -10};
inline constexpr POINT FO_VIEW_ORIGIN{0, 0};
// Tolerance of hit tests on a board and in the canvas view.
inline constexpr int FO_HIT_TOLERANCE = 8;

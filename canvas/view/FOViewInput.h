// What the canvas view's mouse handlers share: the cursor resources of the drawing tools and the
// drags, and the test of a modifier key in a mouse message's key flags.
#pragma once

#include "platform/base/WinTypes.h"

constexpr UINT FO_CURSOR_POINT = 28177;         // cross hair with a small square: a point to drag or insert
constexpr UINT FO_CURSOR_DELETE_POINT = 28178;  // slanted cross: Ctrl removes the point
constexpr UINT FO_CURSOR_OVER_SHAPE = 28225;    // move arrows with a pointer: a shape a press would move
constexpr UINT FO_CURSOR_MOVING = 28230;        // move arrows: a move drag
constexpr UINT FO_CURSOR_TOOL = 28251;          // cross hair: the default tool, a resize or point drag
constexpr UINT FO_CURSOR_PENCIL = 28285;        // the free-hand pen
constexpr UINT FO_CURSOR_ANCHOR = 29002;        // a snap point lies under the pointer

inline bool FOKeyHeld(UINT flags, UINT key) { return (flags & key) != 0; }

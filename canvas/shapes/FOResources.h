// The canvas's pictures from the program's resources: texture bitmaps and the shape cursors. One
// small seam so the lookup can follow the resource layer without touching the callers.
#pragma once

#include "platform/base/WinTypes.h"

// The page icon of a board's caption bar.
constexpr UINT FO_PAGE_ICON_ID = 28040;

// The cursor resources of the shape cursor types 1-4.
constexpr UINT FO_CURSOR_IDS[4] = {28356, 28251, 28354, 28303};

// NULL when the resource is missing.
HBITMAP FOLoadResourceBitmap(UINT id);
HCURSOR FOLoadResourceCursor(UINT id);
// A private cx x cy icon of the program's resources, for the caller to destroy.
HICON FOLoadResourceIcon(UINT id, int cx, int cy);
// The system arrow.
HCURSOR FOLoadArrowCursor();

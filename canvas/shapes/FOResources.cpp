#include "canvas/shapes/FOResources.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

// The pictures are authored in res/ and reach the program through the resource layer; until the
// program links its compiled resources, a lookup finds nothing and the callers draw without them.
HBITMAP FOLoadResourceBitmap(UINT /*id*/) { return nullptr; }

HCURSOR FOLoadResourceCursor(UINT /*id*/) { return nullptr; }

HCURSOR FOLoadArrowCursor() { return LoadCursorW(nullptr, IDC_ARROW); }

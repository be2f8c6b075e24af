// DCs of the desktop window. Reading gives the screen as it is without our layered windows (the
// way a plain screen copy sees it); what is drawn lands, when the DC is released, on one
// full-screen, click-through overlay window of ours, which a repaint of the desktop clears.
#pragma once

#include "platform/base/WinTypes.h"

namespace zurerer::window {

HDC CreateDesktopDC();
// Frees a DC made by CreateDesktopDC, carrying its drawing to the overlay; false for other DCs.
bool ReleaseDesktopDC(HDC dc);
bool IsDesktopDC(HDC dc);
// Takes the drawing of desktop DCs freed with DeleteDC (the "DISPLAY" DC) to the overlay.
void CollectDeletedDesktopDCs();
void ClearDesktopOverlay();
bool IsDesktopOverlay(HWND hwnd);

}  // namespace zurerer::window

// The seam between the window system and the GDI: DCs over pixel memory that the window system
// owns (a top-level window's retained back buffer, the virtual screen), and the screen size that
// GetSystemMetrics reports. The memory stays the window system's; a surface DC only draws into it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

namespace zurerer::gdi {

// 32-bit pixels 0x00RRGGBB (bytes B, G, R, unused), rows top-down, stride in bytes (a multiple of 4).
// The top byte is not meaningful to the window system: raster operations may change it.
struct Surface {
  std::uint32_t* pixels;
  int width;
  int height;
  int stride;
};

// A DC whose device point (0,0) lies at deviceOrigin in the surface (a child window's client
// origin inside its top-level window's buffer, say). Output is clipped to the surface and to the
// visible region. owner is opaque to the GDI (the window system stores its HWND there).
HDC CreateSurfaceDC(const Surface& surface, POINT deviceOrigin, void* owner);

// Limits output to a region given in the DC's device coordinates (the region is copied; NULL
// removes the limit). The DC's own clip region, SelectClipRgn and friends, applies within it.
void SetSurfaceDCVisibleRegion(HDC dc, HRGN visibleDeviceRegion);

// The owner given at creation, or nullptr for a DC that is not a surface DC.
void* SurfaceDCOwner(HDC dc);

// Frees the DC; the surface memory is untouched. FALSE for a DC that is not a surface DC.
// DeleteDC does the same for a surface DC.
BOOL DeleteSurfaceDC(HDC dc);

// The size of the primary screen for GetSystemMetrics(SM_CXSCREEN/SM_CYSCREEN), GetDeviceCaps
// (HORZRES/VERTRES) of screen DCs and CreateDC(u"DISPLAY"). 1024x768 until the window system sets it.
void SetScreenSize(int width, int height);
SIZE ScreenSize();

// The window system gives CreateDC(u"DISPLAY") its DC over the screen through this provider (the
// headless back end composes its virtual screen first). The DC it returns is freed with DeleteDC.
// Without a provider, CreateDC(u"DISPLAY") gives a memory DC over a black screen-sized bitmap.
using DisplayDCProvider = std::function<HDC()>;
void SetDisplayDCProvider(DisplayDCProvider provider);

}  // namespace zurerer::gdi

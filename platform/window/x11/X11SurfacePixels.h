// What a surface's X window shows: the damaged rectangles of its back buffer put through shared
// memory or over the connection, a colour key as transparent pixels of an ARGB window, and the
// bounding and input shapes (less the keyed pixels) as XShape masks.
#pragma once

#include <vector>

#include "platform/window/x11/X11Surface.h"

struct _XGC;

namespace zurerer::window {

class X11Connection;

class X11SurfacePixels {
 public:
  explicit X11SurfacePixels(X11Connection& connection) : c_(connection) {}
  ~X11SurfacePixels();
  X11SurfacePixels(const X11SurfacePixels&) = delete;
  X11SurfacePixels& operator=(const X11SurfacePixels&) = delete;

  void Present(X11Surface& f, const PixelImage& backBuffer, const std::vector<RECT>& damage);
  void SetShape(X11Surface& f, const ShapeMask& bounding, const ShapeMask& input);
  // key: the colour key's pixel (0x00RRGGBB).
  void SetLayering(X11Surface& f, bool useAlpha, BYTE alpha, bool useColorKey, std::uint32_t key);
  // Shows what the surface showed last again, in one rectangle (surface coordinates, inside it) or
  // whole, as a new X window made for the surface needs.
  void ShowAgain(X11Surface& f, const RECT& r);
  void ShowAllAgain(X11Surface& f);
  // Sets both shapes of the window from the surface's masks and colour key.
  void ApplyShape(X11Surface& f);
  // A hidden surface's picture is not kept.
  void Forget(X11Surface& f);
  // Gives back the shared image of a surface going away.
  void Release(X11Surface& f);

 private:
  _XGC* GcFor(const X11Surface& f);
  void WaitShmIdle(X11Surface& f);
  void PutRects(X11Surface& f, const std::vector<RECT>& rects, const PixelImage* fresh);
  void ApplyShapeKind(X11Surface& f, int kind, const ShapeMask& mask);
  void UpdateShapeKind(X11Surface& f, int kind, const ShapeMask& mask, const RECT& r);

  X11Connection& c_;
  _XGC* argbGc_ = nullptr;  // a GC must have its drawable's depth: this one serves the 32-bit windows
};

}  // namespace zurerer::window

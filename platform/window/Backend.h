// The projector between our window state and a real (or virtual) display. The common code owns
// every window, its geometry, z-order, visibility, focus and painting, and decides policy (the work
// area, colour keys); a back end only does the device work: it shows top-level surfaces where it is
// told and reports raw input. Headless and X11 implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/PixelOps.h"
#include "platform/window/DropTarget.h"

namespace zurerer::window {

// A top-level window's pixels: 0x00RRGGBB, rows top-down, width*height values.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// What the pointer looks like: one of the display's own shapes (an IDC_ number), or a picture whose
// pixels are 0xAARRGGBB (alpha 0: see-through) with its hot spot.
struct PointerLook {
  int systemShape = 0;
  PixelImage argb;
  POINT hotSpot{0, 0};
};

// One bit per pixel of a surface: true = inside. An empty mask means "the whole surface".
struct ShapeMask {
  int width = 0;
  int height = 0;
  std::vector<bool> bits;
  bool empty() const { return bits.empty(); }
  bool Contains(int x, int y) const {
    if (bits.empty()) return true;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return bits[static_cast<std::size_t>(y) * width + x];
  }
};

// Raw input as a display reports it, before any routing to windows.
enum class RawEventKind {
  PointerMotion,  // x, y in screen coordinates
  ButtonDown,     // button 1 left, 2 middle, 3 right, at x, y
  ButtonUp,
  Wheel,          // delta in units of 120 per notch, at x, y
  KeyDown,        // virtual key in key
  KeyUp,
  Expose,         // surface needs its pixels again: x, y, width, height (surface), or all when empty
  DragMotion,     // data from another program dragged to x, y (data set on the first motion)
  DragLeave,      // the drag left our windows or was cancelled
  Drop,           // the data dropped at x, y
  Text,           // characters typed, in text (UTF-16), for the focus window
  CloseRequest,   // the user asked to close the surface (a window manager's close button)
  TrayButtonDown, // a button (1 left, 3 right) on the tray icon of window `surface` with id `key`
  TrayButtonUp,
  // What the desktop (a window manager, a task bar, a pager, another program) changed. The back end
  // reports a change once it is settled, never the echo of a request of ours.
  SurfaceActivated,   // `surface` became the active window (a click on its frame, a task bar)
  ForeignActivated,   // another program's window became the active one
  SurfaceConfigured,  // `surface` now stands at x, y (screen) in width x height
  SurfaceMinimized,   // `surface` was minimised (kept as an icon)
  SurfaceRestored,    // `surface` came back from its icon
  SurfaceMaximized,   // `surface` was maximised (its new place follows as SurfaceConfigured)
  SurfaceUnmaximized, // `surface` is no longer maximised (its place follows as SurfaceConfigured)
  WorkAreaChanged,    // the screen's work area changed (panels and docks came, went or moved)
};

struct RawEvent {
  RawEventKind kind = RawEventKind::PointerMotion;
  int x = 0;
  int y = 0;
  int button = 0;
  int delta = 0;
  int key = 0;
  int width = 0;
  int height = 0;
  // Input that belongs to another program (seen only through the global input stream).
  bool globalOnly = false;
  HWND surface = nullptr;
  std::u16string text;
  std::shared_ptr<const DropData> data;
};

// The colour key of a layered surface as its pixels hold it (0x00RRGGBB), made once from the
// window's COLORREF so that no back end converts it again.
struct KeyPixel {
  KeyPixel(COLORREF key) : pixel(gdi::PixelOf(key)) {}
  std::uint32_t pixel;
};

// The roles a display plays for the window system, one interface each. Every call names a
// top-level window by its handle. What a display may lack has a default body that says "not
// available" (or asks nothing of it), so a back end overrides only what it has.

// Surfaces: top-level windows shown on the screen, and the screen itself.
class SurfaceProjector {
 public:
  virtual ~SurfaceProjector() = default;

  // Screen information. The work area is the desktop's own: the one a window manager keeps, or the
  // whole screen; the window system leaves out the strips our windows reserve.
  virtual SIZE ScreenSize() = 0;
  virtual RECT WorkArea() = 0;

  virtual void CreateSurface(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) = 0;
  virtual void DestroySurface(HWND surface) = 0;
  // A rectangle the surface already has (as a SurfaceConfigured event reported it) asks nothing
  // of the display.
  virtual void SetSurfaceGeometry(HWND surface, const RECT& screenRect) = 0;
  // Our top-level windows, front first.
  virtual void RestackSurfaces(const std::vector<HWND>& frontToBack) = 0;
  virtual void MapSurface(HWND surface) = 0;
  virtual void UnmapSurface(HWND surface) = 0;
  // Minimised: out of sight, kept by the desktop as an icon where it keeps icons (simply hidden
  // where it does not); MapSurface brings it back.
  virtual void IconifySurface(HWND surface) { UnmapSurface(surface); }
  virtual void SetSurfaceHints(HWND surface, bool topmost, bool toolWindow) = 0;
  // The window's styles after a change made once it exists (becoming layered, say); a back end
  // that chose how to show the surface from its styles chooses again, keeping what it shows. One
  // that shows every surface alike has nothing to do.
  virtual void SetSurfaceStyle(HWND surface, DWORD style, DWORD exStyle) {}
  // The surface a surface is owned by (it stays above it); nullptr: none. Where the window system
  // alone stacks the surfaces there is nothing to tell.
  virtual void SetSurfaceOwner(HWND surface, HWND owner) {}
  // The title a window manager shows for the surface: its window's text.
  virtual void SetSurfaceTitle(HWND surface, const std::u16string& title) = 0;
  // The icon a window manager shows for the surface, 0xAARRGGBB; nullptr: none.
  virtual void SetSurfaceIcon(HWND surface, const PixelImage* argb) = 0;
  // bounding: what is drawn; input: where the surface takes pointer input.
  virtual void SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask& input) = 0;
  virtual void SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey, KeyPixel key) = 0;
  // Shows the damaged rectangles (surface coordinates) of the surface's back buffer.
  virtual void Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) = 0;
  // A strip of the screen the surface reserves along an edge, for a desktop that keeps other
  // windows out of it (nullptr removes it). A display without such a desktop is told nothing.
  virtual void SetStrut(HWND surface, const RECT* reserved) {}

  // Whether a compositing manager runs on the screen: without one, a surface's alpha and colour key
  // do not blend with what lies below (the key still lets clicks through where the display can).
  virtual bool CompositorRunning() { return false; }

  // The screen as the user sees it, leaving out the given surfaces of ours.
  virtual PixelImage CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) = 0;
};

// Input: the pointer and the keyboard, and the raw events of the display.
class InputSource {
 public:
  virtual ~InputSource() = default;

  virtual void SetPointerLook(const PointerLook* look) = 0;  // nullptr: hidden
  virtual POINT PointerPosition() = 0;
  virtual void WarpPointer(POINT screenPoint) = 0;
  virtual void ConfinePointer(const RECT* screenRect) = 0;
  // The pointer's events go to the surface wherever the pointer is (nullptr releases), and the
  // keyboard to the surface. A display whose input the window system alone routes has nothing to
  // give.
  virtual void GrabPointer(HWND surface) {}
  virtual void SetInputFocus(HWND surface) {}
  virtual void SubscribeGlobalInput(bool on) = 0;

  // Event source: a descriptor that becomes readable when events wait (-1 when there is none,
  // as for the headless back end, whose events are queued directly), and the events themselves.
  virtual int EventDescriptor() = 0;
  virtual void TakeEvents(std::vector<RawEvent>& out) = 0;
  // True when the display turns key presses into characters itself (Text events follow the key
  // downs); key messages are then not translated into characters a second time.
  virtual bool ReportsTypedText() { return false; }
};

// The desktop's clipboard. ClaimClipboard: what other programs paste is now our clipboard, served
// through ClipboardExportTargets/ClipboardExport. ForeignClipboard: another program owns it; its
// targets (type names) are listed and read on request, bounded in time. Without other programs to
// share it with, the clipboard is the process's own and none of this is available.
class DesktopClipboard {
 public:
  virtual ~DesktopClipboard() = default;

  virtual void ClaimClipboard() {}
  // A number that changes whenever the desktop's clipboard may have changed hands.
  virtual unsigned ClipboardGeneration() { return 0; }
  virtual bool ForeignClipboard() { return false; }
  virtual std::vector<std::string> ForeignClipboardTargets() { return {}; }
  virtual bool ReadForeignClipboard(const std::string& target, std::vector<BYTE>& bytes) { return false; }
};

// The notification area (system tray): whether the desktop has one, and the icons shown there,
// named by the window they report to and an id (0xAARRGGBB pictures). Clicks come back as
// TrayButton events. Not available by default.
class NotificationArea {
 public:
  virtual ~NotificationArea() = default;

  virtual bool TrayAvailable() { return false; }
  virtual bool ShowTrayIcon(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip) { return false; }
  virtual void RemoveTrayIcon(HWND owner, UINT id) {}
};

// Drags from other programs: which surfaces take them, and the answer to each.
class DragAnswers {
 public:
  virtual ~DragAnswers() = default;

  virtual void AcceptDrops(HWND surface, bool accept) {}
  // The answer to a drag from another program: what the window under it takes (DROPEFFECT_COPY or
  // DROPEFFECT_NONE), given once for every DragMotion and Drop event, in their order.
  virtual void AnswerDrag(DWORD effect) {}
};

// The projector between our window state and a display, in all its roles.
class Backend : public SurfaceProjector,
                public InputSource,
                public DesktopClipboard,
                public NotificationArea,
                public DragAnswers {};

// The back end in use, chosen on first use: headless when ZURERER_BACKEND=headless or no display.
Backend& CurrentBackend();

}  // namespace zurerer::window

// The X11 back end: each top-level surface is an X window showing its back buffer; raw input
// comes from the X connection (core events for our windows, XInput2 raw events on the root for
// the global input stream). A thin facade: each concern (surfaces and their pixels, input, cursors,
// the clipboard, the tray, the screen, drops, the desktop's changes) is a component with its own state,
// and the event loop hands each event to the component it belongs to.
#pragma once

#include <memory>
#include <string>

#include "platform/window/Backend.h"

namespace zurerer::window {

struct X11Components;

class X11Backend final : public Backend {
 public:
  // Connects to the display named by DISPLAY. On failure returns nullptr and says why in error.
  static std::unique_ptr<X11Backend> Open(std::string& error);
  // The session check at start: the back end, or a message on stderr and exit code 3.
  static std::unique_ptr<X11Backend> OpenOrExit();
  ~X11Backend() override;

  SIZE ScreenSize() override;
  RECT WorkArea() override;
  void CreateSurface(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) override;
  void DestroySurface(HWND surface) override;
  void SetSurfaceGeometry(HWND surface, const RECT& screenRect) override;
  void RestackSurfaces(const std::vector<HWND>& frontToBack) override;
  void MapSurface(HWND surface) override;
  void UnmapSurface(HWND surface) override;
  void SetSurfaceHints(HWND surface, bool topmost, bool toolWindow) override;
  void SetSurfaceStyle(HWND surface, DWORD style, DWORD exStyle) override;
  void SetSurfaceTitle(HWND surface, const std::u16string& title) override;
  void SetSurfaceIcon(HWND surface, const PixelImage* argb) override;
  void SetSurfaceOwner(HWND surface, HWND owner) override;
  void IconifySurface(HWND surface) override;
  void SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask& input) override;
  void SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey, KeyPixel key) override;
  void Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) override;
  PixelImage CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) override;
  bool CompositorRunning() override;
  void SetPointerLook(const PointerLook* look) override;
  POINT PointerPosition() override;
  void WarpPointer(POINT screenPoint) override;
  void ConfinePointer(const RECT* screenRect) override;
  void GrabPointer(HWND surface) override;
  void SetInputFocus(HWND surface) override;
  void SubscribeGlobalInput(bool on) override;
  void AcceptDrops(HWND surface, bool accept) override;
  void AnswerDrag(DWORD effect) override;
  void SetStrut(HWND surface, const RECT* reserved) override;
  void ClaimClipboard() override;
  unsigned ClipboardGeneration() override;
  bool ForeignClipboard() override;
  std::vector<std::string> ForeignClipboardTargets() override;
  bool ReadForeignClipboard(const std::string& target, std::vector<BYTE>& bytes) override;
  bool TrayAvailable() override;
  bool ShowTrayIcon(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip) override;
  void RemoveTrayIcon(HWND owner, UINT id) override;
  int EventDescriptor() override;
  void TakeEvents(std::vector<RawEvent>& out) override;
  bool ReportsTypedText() override;

  // The X window showing a surface (0 when there is none), for tests that look at the display.
  unsigned long NativeWindow(HWND surface) const;
  // Transfers of our clipboard in pieces still waiting for their reader, for tests.
  std::size_t ClipboardTransfersInProgress() const;

 private:
  explicit X11Backend(std::unique_ptr<X11Components> components);
  std::unique_ptr<X11Components> p_;
};

}  // namespace zurerer::window

// The virtual desktop: a screen in memory with a wallpaper, our top-level surfaces composited on
// it by stacking order, visibility, shape, colour key and constant alpha. Composition is lazy:
// changes only mark screen rectangles damaged, and reading the screen composes what is damaged.
#pragma once

#include <map>
#include <mutex>

#include "platform/window/Backend.h"

namespace zurerer::window {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend();

  SIZE ScreenSize() override;
  RECT WorkArea() override;
  void CreateSurface(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) override;
  void DestroySurface(HWND surface) override;
  void SetSurfaceGeometry(HWND surface, const RECT& screenRect) override;
  void RestackSurfaces(const std::vector<HWND>& frontToBack) override;
  void MapSurface(HWND surface) override;
  void UnmapSurface(HWND surface) override;
  void SetSurfaceHints(HWND surface, bool topmost, bool toolWindow) override;
  // The virtual desktop shows every surface alike (layering comes through SetSurfaceLayering), the
  // stacking order, pointer grab and keyboard come from the window system alone, no window manager
  // keeps reserved strips, there is no tray, and the clipboard is the process's own: the defaults
  // of the roles serve.
  void SetSurfaceTitle(HWND surface, const std::u16string& title) override;
  void SetSurfaceIcon(HWND surface, const PixelImage* argb) override;
  void SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask& input) override;
  void SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey, KeyPixel key) override;
  void Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) override;
  PixelImage CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) override;
  // The virtual desktop composites alpha and colour keys itself: as beside a compositing manager,
  // unless a test says there is none.
  bool CompositorRunning() override { return compositor_; }
  void SetPointerLook(const PointerLook* look) override;
  POINT PointerPosition() override;
  void WarpPointer(POINT screenPoint) override;
  void ConfinePointer(const RECT* screenRect) override;
  void SubscribeGlobalInput(bool on) override;
  void AnswerDrag(DWORD effect) override { dragAnswers_.push_back(effect); }
  int EventDescriptor() override;
  void TakeEvents(std::vector<RawEvent>& out) override;

  // The test side of the virtual desktop.
  void SetScreenSize(int width, int height);
  void SetWallpaper(const PixelImage& image);
  // Another program's panel along an edge of the screen, which the desktop's work area leaves out
  // (nullptr: none).
  void SetForeignPanel(const RECT* panel);
  void SetCompositorRunning(bool runs) { compositor_ = runs; }
  std::uint32_t ScreenPixel(int x, int y);
  void Inject(const RawEvent& event);
  bool PointerVisible() const { return pointerVisible_; }
  bool GlobalInputSubscribed() const { return globalInput_; }
  // The title last set for a surface (empty for one that does not exist).
  std::u16string SurfaceTitle(HWND surface) const;
  // The icon last set for a surface (empty when none) and the pointer's look.
  PixelImage SurfaceIcon(HWND surface) const;
  const PointerLook& Pointer() const { return pointerLook_; }
  // The answers given to drags from other programs, oldest first.
  const std::vector<DWORD>& DragAnswers() const { return dragAnswers_; }

 private:
  struct HeadlessSurface {
    RECT rect{};
    bool mapped = false;
    ShapeMask bounding;
    bool useAlpha = false;
    BYTE alpha = 255;
    bool useColorKey = false;
    std::uint32_t key = 0;  // 0x00RRGGBB
    PixelImage pixels;
    std::u16string title;
    PixelImage icon;
  };

  void Damage(const RECT& screenRect);
  void ComposeDamaged();
  void ComposeInto(PixelImage& target, const RECT& area, POINT targetOrigin, const std::vector<HWND>& leaveOut);

  std::mutex eventMutex_;
  std::vector<RawEvent> events_;

  SIZE screenSize_{1024, 768};
  PixelImage wallpaper_;
  PixelImage screen_;
  std::vector<RECT> damaged_;
  std::map<HWND, HeadlessSurface> surfaces_;
  std::vector<HWND> stacking_;  // front first
  bool compositor_ = true;
  bool hasPanel_ = false;
  RECT panel_{};
  POINT pointer_{0, 0};
  bool pointerVisible_ = true;
  PointerLook pointerLook_;
  bool hasConfine_ = false;
  RECT confine_{};
  bool globalInput_ = false;
  std::vector<DWORD> dragAnswers_;
};

}  // namespace zurerer::window

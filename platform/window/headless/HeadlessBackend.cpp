/*
 * Keeps a virtual screen in memory and composes it from the surfaces it records, for tests to read
 * back. Each surface call updates a HeadlessSurface in surfaces_ or the front-first handle list
 * stacking_, and when the surface is mapped it passes the affected screen rectangle to Damage.
 * Damage clips that rectangle to the screen and collects it in damaged_. ScreenPixel first drains
 * that list through ComposeDamaged, which runs ComposeInto on each rectangle. ComposeInto gathers
 * the mapped surfaces that overlap the area, front first, and a RowComposer fills each row by
 * splitting it into spans. CaptureScreen composes straight into a new image and never touches
 * damaged_ or screen_.
 */
#include "platform/window/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/SpanKernels.h"
#include "platform/window/WorkArea.h"

namespace zurerer::window {

namespace {

// One surface as the compositor sees it: where it stands on the screen and how it covers what is
// below. A plain layer (no shape, no colour key, no alpha) hides everything under it.
struct ComposeLayer {
  RECT rect;
  const PixelImage* pixels;
  // An empty mask means the surface covers its whole rectangle; otherwise only the pixels the mask
  // contains are drawn.
  const ShapeMask* bounding;
  bool useColorKey;
  std::uint32_t key;
  bool useAlpha;
  BYTE alpha;
  // Only a plain layer is copied without reading what lies below; any shape, key or alpha sends it
  // through Over.
  bool Plain() const { return bounding->empty() && !useColorKey && !useAlpha; }
};

// One row of the screen composed in spans, front layer first: a plain layer's span is copied
// once and nothing below it is read; a layer that lets the desktop through composes what is
// under its span first and then lays its pixels over it.
class RowComposer {
 public:
  // Keeps references only, so the layer list and the wallpaper must outlive the composer;
  // ComposeInto keeps both alive for the whole loop.
  RowComposer(const std::vector<ComposeLayer>& layers, const PixelImage& wallpaper)
      : layers_(layers), wallpaper_(wallpaper) {}

  // Composes screen row y from x0 to x1 into out, where out points at screen column x0.
  void Compose(std::uint32_t* out, int y, int x0, int x1) {
    // out_ and x0_ let At turn a screen column into an index into the caller's row buffer.
    out_ = out;
    x0_ = x0;
    y_ = y;
    Span(0, x0, x1);
  }

 private:
  // Columns x0..x1 of the row from layer `from` down.
  void Span(std::size_t from, int x0, int x1) {
    // Layers that miss this row, or these columns, add nothing, so the search starts at the first
    // one that crosses the span.
    std::size_t i = from;
    while (i < layers_.size() && !Crosses(layers_[i], x0, x1)) ++i;
    // When no layer is left, the span shows the desktop.
    if (i == layers_.size()) {
      Wallpaper(x0, x1);
      return;
    }
    const ComposeLayer& layer = layers_[i];
    // The span is cut to the layer's columns; the parts to its left and right come from the layers
    // behind it. Example: span 0..100 and a layer at 30..60 give Span(i+1, 0, 30), then the layer
    // on 30..60, then Span(i+1, 60, 100).
    const int left = std::max(x0, static_cast<int>(layer.rect.left));
    const int right = std::min(x1, static_cast<int>(layer.rect.right));
    if (x0 < left) Span(i + 1, x0, left);
    if (layer.Plain()) {
      Copy(layer, left, right);
    } else {
      // What lies below must already be in the row before Over blends or keys this layer's pixels
      // onto it.
      Span(i + 1, left, right);
      Over(layer, left, right);
    }
    if (right < x1) Span(i + 1, right, x1);
  }

  // Rectangles are half-open: the top row and left column are inside, the bottom row and right
  // column are not.
  bool Crosses(const ComposeLayer& layer, int x0, int x1) const {
    return layer.rect.top <= y_ && y_ < layer.rect.bottom && layer.rect.left < x1 && x0 < layer.rect.right;
  }

  // The surface's pixels of columns left..right on this row; pixels never presented are black,
  // as a freshly mapped X window is.
  const std::uint32_t* Source(const ComposeLayer& layer, int left, int right, int& presentedEnd) const {
    const PixelImage& p = *layer.pixels;
    // The span is already clipped to the layer, so sy and sx are never negative.
    const int sy = y_ - layer.rect.top;
    const int sx = left - layer.rect.left;
    presentedEnd = left;
    // A back buffer smaller than the rectangle, or one never presented, leaves nothing to read:
    // presentedEnd stays at left and the caller reads no source pixels.
    if (sy >= p.height || sx >= p.width) return nullptr;
    // Example: rect.left 100, image width 50 and span 120..200 give presentedEnd 150 and a source
    // that starts at image column 20.
    presentedEnd = std::min(right, static_cast<int>(layer.rect.left) + p.width);
    return &p.pixels[static_cast<std::size_t>(sy) * p.width + sx];
  }

  void Copy(const ComposeLayer& layer, int left, int right) const {
    int presentedEnd;
    const std::uint32_t* src = Source(layer, left, right, presentedEnd);
    std::uint32_t* out = At(left);
    const int presented = presentedEnd - left;
    // The top byte is dropped, so every screen pixel is 0x00RRGGBB.
    for (int k = 0; k < presented; ++k) out[k] = src[k] & 0xFFFFFFu;
    std::fill(out + presented, out + (right - left), 0u);
  }

  void Over(const ComposeLayer& layer, int left, int right) const {
    // A shape takes the per-pixel path whatever the other flags are. Over only sees layers that
    // are not plain, so the last case is a colour key with no alpha.
    if (!layer.bounding->empty()) return OverShaped(layer, left, right);
    if (layer.useAlpha && layer.useColorKey) return OverSpan<true, true>(layer, left, right);
    if (layer.useAlpha) return OverBlended(layer, left, right);
    OverSpan<false, true>(layer, left, right);
  }

  // Constant alpha alone: the blend kernel ignores the source's top byte as the mask would.
  void OverBlended(const ComposeLayer& layer, int left, int right) const {
    int presentedEnd;
    const std::uint32_t* src = Source(layer, left, right, presentedEnd);
    std::uint32_t* out = At(left);
    const int presented = presentedEnd - left;
    gdi::BlendSpan(out, src, presented, layer.alpha, false);
    // Columns past the presented pixels blend black at the layer's alpha.
    for (int k = presented; k < right - left; ++k) out[k] = gdi::BlendPixel(0u, out[k], layer.alpha);
  }

  // A layer without a shape, one variant per combination so that each loop is straight-line code
  // the compiler can widen.
  template <bool kAlpha, bool kKey>
  void OverSpan(const ComposeLayer& layer, int left, int right) const {
    int presentedEnd;
    const std::uint32_t* src = Source(layer, left, right, presentedEnd);
    std::uint32_t* out = At(left);
    const int presented = presentedEnd - left;
    const int count = right - left;
    const std::uint32_t key = layer.key;
    const std::uint32_t alpha = layer.alpha;
    auto lay = [&](std::uint32_t s, std::uint32_t d) {
      const std::uint32_t v = kAlpha ? gdi::BlendPixel(s, d, alpha) : s;
      // The key is compared with the unblended source pixel, and a keyed pixel keeps what lies
      // below.
      return kKey && s == key ? d : v;
    };
    for (int k = 0; k < presented; ++k) out[k] = lay(src[k] & 0xFFFFFFu, out[k]);
    for (int k = presented; k < count; ++k) out[k] = lay(0u, out[k]);
  }

  void OverShaped(const ComposeLayer& layer, int left, int right) const {
    int presentedEnd;
    const std::uint32_t* src = Source(layer, left, right, presentedEnd);
    const int sy = y_ - layer.rect.top;
    std::uint32_t* out = At(left);
    for (int x = left; x < right; ++x, ++out) {
      // The mask is tested in surface coordinates; pixels outside it leave the row as it was.
      if (!layer.bounding->Contains(x - layer.rect.left, sy)) continue;
      // src may be null when nothing was presented, and this test keeps it from being read.
      const std::uint32_t s = x < presentedEnd ? src[x - left] & 0xFFFFFFu : 0u;
      if (layer.useColorKey && s == layer.key) continue;
      *out = layer.useAlpha ? gdi::BlendPixel(s, *out, layer.alpha) : s;
    }
  }

  // The wallpaper tiles the screen; without one the desktop is black.
  void Wallpaper(int x0, int x1) const {
    std::uint32_t* out = At(x0);
    const int w = wallpaper_.width;
    if (w <= 0 || wallpaper_.height <= 0) {
      std::fill(out, out + (x1 - x0), 0u);
      return;
    }
    // Callers clip the area to the screen, so y_ is never negative and the modulo picks a valid
    // tile row.
    const std::uint32_t* tile = &wallpaper_.pixels[static_cast<std::size_t>(y_ % wallpaper_.height) * w];
    // Only the first chunk starts partway into the tile. Example: width 64 and span 100..200 give
    // 100..128 from tile column 36, then 128..192 and 192..200 from column 0.
    int wx = x0 % w;
    for (int x = x0; x < x1;) {
      const int n = std::min(x1 - x, w - wx);
      for (int k = 0; k < n; ++k) out[k] = tile[wx + k] & 0xFFFFFFu;
      out += n;
      x += n;
      wx = 0;
    }
  }

  std::uint32_t* At(int x) const { return out_ + (x - x0_); }

  const std::vector<ComposeLayer>& layers_;
  const PixelImage& wallpaper_;
  std::uint32_t* out_ = nullptr;  // the row's pixel of screen column x0_
  int x0_ = 0;
  int y_ = 0;
};

}  // namespace

// Besides setting the size, this allocates screen_ and marks the whole screen damaged; the member
// initializer alone leaves screen_ empty.
HeadlessBackend::HeadlessBackend() { SetScreenSize(1024, 768); }

SIZE HeadlessBackend::ScreenSize() { return screenSize_; }

RECT HeadlessBackend::WorkArea() {
  const RECT screen{0, 0, screenSize_.cx, screenSize_.cy};
  return hasPanel_ ? LeaveOutStrip(screen, screenSize_, panel_) : screen;
}

void HeadlessBackend::SetForeignPanel(const RECT* panel) {
  // Null removes the panel; panel_ keeps its old value but is no longer read.
  hasPanel_ = panel != nullptr;
  if (panel) panel_ = *panel;
}

void HeadlessBackend::CreateSurface(HWND surface, const RECT& screenRect, DWORD, DWORD) {
  HeadlessSurface& s = surfaces_[surface];
  s.rect = screenRect;
  // The new surface is put in front of all others. A new entry starts unmapped, so nothing on
  // screen changes yet.
  stacking_.insert(stacking_.begin(), surface);
}

void HeadlessBackend::DestroySurface(HWND surface) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  // Only a mapped surface was visible, so only its area needs composing again.
  if (it->second.mapped) Damage(it->second.rect);
  surfaces_.erase(it);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), surface), stacking_.end());
}

void HeadlessBackend::SetSurfaceGeometry(HWND surface, const RECT& screenRect) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  // Both the area it leaves and the area it now covers change. An unmapped surface just stores its
  // new rectangle.
  if (it->second.mapped) {
    Damage(it->second.rect);
    Damage(screenRect);
  }
  it->second.rect = screenRect;
}

void HeadlessBackend::RestackSurfaces(const std::vector<HWND>& frontToBack) {
  // A stacking equal to the current one changes nothing. Any other order may change every overlap,
  // so each mapped surface is damaged.
  if (frontToBack == stacking_) return;
  stacking_ = frontToBack;
  for (auto& [h, s] : surfaces_)
    if (s.mapped) Damage(s.rect);
}

void HeadlessBackend::MapSurface(HWND surface) {
  auto it = surfaces_.find(surface);
  // Mapping twice, or mapping an unknown handle, does nothing.
  if (it == surfaces_.end() || it->second.mapped) return;
  it->second.mapped = true;
  Damage(it->second.rect);
}

void HeadlessBackend::UnmapSurface(HWND surface) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end() || !it->second.mapped) return;
  it->second.mapped = false;
  Damage(it->second.rect);
}

// This backend ignores these hints.
void HeadlessBackend::SetSurfaceHints(HWND, bool, bool) {}

void HeadlessBackend::SetSurfaceTitle(HWND surface, const std::u16string& title) {
  auto it = surfaces_.find(surface);
  if (it != surfaces_.end()) it->second.title = title;
}

void HeadlessBackend::SetSurfaceIcon(HWND surface, const PixelImage* argb) {
  auto it = surfaces_.find(surface);
  // Null clears the stored icon.
  if (it != surfaces_.end()) it->second.icon = argb ? *argb : PixelImage{};
}

PixelImage HeadlessBackend::SurfaceIcon(HWND surface) const {
  auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? PixelImage{} : it->second.icon;
}

std::u16string HeadlessBackend::SurfaceTitle(HWND surface) const {
  auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? std::u16string() : it->second.title;
}

void HeadlessBackend::SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask&) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  // Only the bounding shape affects composition; the input shape is not stored.
  it->second.bounding = bounding;
  if (it->second.mapped) Damage(it->second.rect);
}

void HeadlessBackend::SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey,
                                         KeyPixel key) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  HeadlessSurface& s = it->second;
  s.useAlpha = useAlpha;
  s.alpha = alpha;
  s.useColorKey = useColorKey;
  s.key = key.pixel;
  if (s.mapped) Damage(s.rect);
}

void HeadlessBackend::Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  HeadlessSurface& s = it->second;
  // A size change replaces the whole stored image and damages the whole surface; the damage list
  // is ignored in that case.
  if (s.pixels.width != backBuffer.width || s.pixels.height != backBuffer.height) {
    s.pixels = backBuffer;
    if (s.mapped) Damage(s.rect);
    return;
  }
  // Damage rectangles are in surface coordinates. They are clipped to the buffer, copied row by
  // row, then shifted by the surface's position to give screen damage.
  RECT bounds{0, 0, backBuffer.width, backBuffer.height};
  for (const RECT& d : damage) {
    RECT r;
    if (!IntersectRect(&r, &d, &bounds)) continue;
    for (int y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* src = &backBuffer.pixels[static_cast<std::size_t>(y) * backBuffer.width + r.left];
      std::copy(src, src + (r.right - r.left), &s.pixels.pixels[static_cast<std::size_t>(y) * s.pixels.width + r.left]);
    }
    if (s.mapped)
      Damage(RECT{s.rect.left + r.left, s.rect.top + r.top, s.rect.left + r.right, s.rect.top + r.bottom});
  }
}

PixelImage HeadlessBackend::CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) {
  PixelImage out;
  // A rectangle with negative size gives an empty image. The zero fill leaves any part outside the
  // screen black.
  out.width = std::max(0, static_cast<int>(screenRect.right - screenRect.left));
  out.height = std::max(0, static_cast<int>(screenRect.bottom - screenRect.top));
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  RECT screen{0, 0, screenSize_.cx, screenSize_.cy};
  RECT area;
  if (IntersectRect(&area, &screenRect, &screen))
    ComposeInto(out, area, POINT{screenRect.left, screenRect.top}, leaveOut);
  return out;
}

void HeadlessBackend::SetPointerLook(const PointerLook* look) {
  pointerVisible_ = look != nullptr;
  // Null hides the pointer and resets its look.
  pointerLook_ = look ? *look : PointerLook{};
}

POINT HeadlessBackend::PointerPosition() { return pointer_; }

void HeadlessBackend::WarpPointer(POINT screenPoint) {
  if (hasConfine_) {
    // The pointer stops at the last column and row inside. The max keeps clamp's lower bound at or
    // below its upper one on an empty rectangle, e.g. left 10 and right 10 give 10..10.
    screenPoint.x = std::clamp(screenPoint.x, confine_.left, std::max(confine_.left, confine_.right - 1));
    screenPoint.y = std::clamp(screenPoint.y, confine_.top, std::max(confine_.top, confine_.bottom - 1));
  }
  pointer_ = screenPoint;
}

void HeadlessBackend::ConfinePointer(const RECT* screenRect) {
  hasConfine_ = screenRect != nullptr;
  if (screenRect) {
    confine_ = *screenRect;
    // The pointer is pulled inside the new confinement at once. Null lifts the confinement and
    // leaves the pointer where it is.
    WarpPointer(pointer_);
  }
}

void HeadlessBackend::SubscribeGlobalInput(bool on) { globalInput_ = on; }

// There is no descriptor to wait on; events are collected with TakeEvents.
int HeadlessBackend::EventDescriptor() { return -1; }

void HeadlessBackend::TakeEvents(std::vector<RawEvent>& out) {
  // events_ is shared with Inject under eventMutex_.
  std::lock_guard<std::mutex> lock(eventMutex_);
  for (RawEvent& e : events_) out.push_back(std::move(e));
  events_.clear();
}

void HeadlessBackend::SetScreenSize(int width, int height) {
  // Each side is at least 1. The buffer is reset to black, so old damage is dropped and the whole
  // screen is marked.
  screenSize_ = SIZE{std::max(1, width), std::max(1, height)};
  screen_.width = screenSize_.cx;
  screen_.height = screenSize_.cy;
  screen_.pixels.assign(static_cast<std::size_t>(screen_.width) * screen_.height, 0);
  damaged_.clear();
  Damage(RECT{0, 0, screenSize_.cx, screenSize_.cy});
}

void HeadlessBackend::SetWallpaper(const PixelImage& image) {
  wallpaper_ = image;
  Damage(RECT{0, 0, screenSize_.cx, screenSize_.cy});
}

std::uint32_t HeadlessBackend::ScreenPixel(int x, int y) {
  // Points off the screen answer 0 without composing anything.
  if (x < 0 || y < 0 || x >= screenSize_.cx || y >= screenSize_.cy) return 0;
  ComposeDamaged();
  return screen_.pixels[static_cast<std::size_t>(y) * screen_.width + x];
}

void HeadlessBackend::Inject(const RawEvent& event) {
  RawEvent e = event;
  if (e.kind == RawEventKind::PointerMotion || e.kind == RawEventKind::ButtonDown ||
      e.kind == RawEventKind::ButtonUp || e.kind == RawEventKind::Wheel) {
    // The pointer stays inside its confinement, as a real one does.
    WarpPointer(POINT{e.x, e.y});
    // The event carries the clamped position, and the pointer itself moves there.
    e.x = pointer_.x;
    e.y = pointer_.y;
  }
  std::lock_guard<std::mutex> lock(eventMutex_);
  events_.push_back(std::move(e));
}

void HeadlessBackend::Damage(const RECT& screenRect) {
  RECT screen{0, 0, screenSize_.cx, screenSize_.cy};
  RECT r;
  // Damage outside the screen is dropped.
  if (!IntersectRect(&r, &screenRect, &screen)) return;
  // Keep the list short: a rectangle inside an existing one adds nothing.
  for (const RECT& d : damaged_)
    if (d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom) return;
  damaged_.push_back(r);
  // Past 64 entries the list becomes one bounding box. This may compose more pixels than needed
  // but keeps the list short.
  if (damaged_.size() > 64) {
    RECT all = damaged_.front();
    for (const RECT& d : damaged_) {
      all.left = std::min(all.left, d.left);
      all.top = std::min(all.top, d.top);
      all.right = std::max(all.right, d.right);
      all.bottom = std::max(all.bottom, d.bottom);
    }
    damaged_.assign(1, all);
  }
}

void HeadlessBackend::ComposeDamaged() {
  std::vector<RECT> todo;
  // The swap empties damaged_ before composing starts.
  todo.swap(damaged_);
  for (const RECT& r : todo) ComposeInto(screen_, r, POINT{0, 0}, {});
}

void HeadlessBackend::ComposeInto(PixelImage& target, const RECT& area, POINT targetOrigin,
                                  const std::vector<HWND>& leaveOut) {
  std::vector<ComposeLayer> layers;  // front first
  for (HWND h : stacking_) {
    if (std::find(leaveOut.begin(), leaveOut.end(), h) != leaveOut.end()) continue;
    auto found = surfaces_.find(h);
    if (found == surfaces_.end()) continue;
    const HeadlessSurface& s = found->second;
    RECT r;
    // Unmapped surfaces and surfaces that miss the area are left out. The list keeps the stacking
    // order, front first.
    if (!s.mapped || !IntersectRect(&r, &area, &s.rect)) continue;
    layers.push_back(
        ComposeLayer{s.rect, &s.pixels, &s.bounding, s.useColorKey, s.key, s.useAlpha, s.alpha});
  }
  RowComposer composer(layers, wallpaper_);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* out =
        &target.pixels[static_cast<std::size_t>(y - targetOrigin.y) * target.width + (area.left - targetOrigin.x)];
    composer.Compose(out, y, area.left, area.right);
  }
}

}  // namespace zurerer::window

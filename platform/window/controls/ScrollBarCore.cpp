/*
 * Holds the arithmetic and drawing that every scroll bar shares. ScrollApply and ScrollRead move
 * SCROLLINFO fields into and out of a ScrollModel, keeping pos between min and ScrollLimit.
 * ScrollLayoutOf splits a bar rectangle into two arrows, a track and a thumb sized by page over
 * span, and ScrollHitPart and ScrollPaintBar both work from that layout. ScrollTrackMouse runs a
 * modal loop for one press. It captures the mouse, sends line or page codes on a repeat timer or
 * SB_THUMBTRACK while the thumb is dragged, and ends with SB_THUMBPOSITION and SB_ENDSCROLL. It
 * fetches the model again through ScrollModelOf because a handled message can destroy the window.
 */
#include "platform/window/controls/ScrollBarCore.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/ScrollBar.h"

namespace zurerer::controls {
namespace {

constexpr UINT_PTR kScrollRepeatTimer = 0x5C01;
constexpr UINT kScrollFirstDelay = 400;
constexpr UINT kScrollRepeatDelay = 50;
constexpr int kScrollMinThumb = 8;

// These helpers let one code path serve both orientations: the coordinate along the bar, the low
// and high edges, and a span that covers the bar's full thickness.
int ScrollAlong(POINT p, bool vertical) { return vertical ? p.y : p.x; }
int ScrollLow(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }
int ScrollHigh(const RECT& r, bool vertical) { return vertical ? r.bottom : r.right; }
RECT ScrollSpan(const RECT& bar, bool vertical, int from, int to) {
  return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

// The thumb and None give SB_ENDSCROLL, because the thumb sends its own SB_THUMBTRACK and
// SB_THUMBPOSITION codes.
UINT ScrollCodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::ArrowLow: return SB_LINEUP;
    case ScrollPart::PageLow: return SB_PAGEUP;
    case ScrollPart::PageHigh: return SB_PAGEDOWN;
    case ScrollPart::ArrowHigh: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// Only the two arrows can be disabled; page parts and the thumb never are.
bool ScrollArrowDisabled(const ScrollModel& m, ScrollPart part) {
  if (part == ScrollPart::ArrowLow) return (m.disabledArrows & ESB_DISABLE_LTUP) != 0;
  if (part == ScrollPart::ArrowHigh) return (m.disabledArrows & ESB_DISABLE_RTDN) != 0;
  return false;
}

// The position for a thumb whose low edge is at `edge` along the track.
int ScrollPosForThumb(const ScrollLayout& l, bool vertical, const ScrollModel& m, int edge) {
  int trackLow = ScrollLow(l.track, vertical);
  // room is the track length minus the thumb length, which is how far the thumb's low edge can
  // travel.
  int room = (ScrollHigh(l.track, vertical) - trackLow) - (ScrollHigh(l.thumb, vertical) - ScrollLow(l.thumb, vertical));
  int limit = ScrollLimit(m);
  // With no room, or nothing to scroll, the result is min, which also keeps the division below
  // from dividing by zero.
  if (room <= 0 || limit <= m.min) return m.min;
  long long offset = std::clamp(edge - trackLow, 0, room);
  long long span = static_cast<long long>(limit) - m.min;
  // The offset is mapped linearly onto min..limit and rounded to the nearest position. For
  // example, room 100, min 0, limit 50 and offset 33 give (1650+50)/100 = 17.
  return m.min + static_cast<int>((offset * span + room / 2) / room);
}

// The track: a checkerboard of the scroll-bar and highlight colours, so the face-coloured thumb
// stands out from it. The cells start at the DC's brush origin: a pixel is highlight where its x
// and y there add up to an odd number.
void ScrollPaintTrack(HDC dc, const RECT& track) {
  // Each system colour is turned into the 32-bit pixel value that the 8x8 bitmap stores.
  auto rgb = [](int index) {
    return zurerer::gdi::PixelOf(GetSysColor(index));
  };
  std::uint32_t cells[8 * 8];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cells[y * 8 + x] = rgb(((x + y) & 1) ? COLOR_3DHILIGHT : COLOR_SCROLLBAR);
  // The bitmap and brush are built on every paint and deleted right after the fill.
  HBITMAP pattern = CreateBitmap(8, 8, 1, 32, cells);
  HBRUSH brush = CreatePatternBrush(pattern);
  FillRect(dc, &track, brush);
  DeleteObject(brush);
  DeleteObject(pattern);
}

}  // namespace

// The largest position is max-page+1 and is never below min. For example, min 0, max 99 and page
// 10 give 90, while page 0 gives 99.
int ScrollLimit(const ScrollModel& m) {
  long long limit = m.page > 0 ? static_cast<long long>(m.max) - m.page + 1 : m.max;
  return static_cast<int>(std::max<long long>(limit, m.min));
}

// A bar is scrollable only when the range is wider than one page. For example, min 0, max 99 and
// page 100 give span 100, which is not more than 100, so the result is false.
bool ScrollScrollable(const ScrollModel& m) {
  long long span = static_cast<long long>(m.max) - m.min + 1;
  return m.max > m.min && span > static_cast<long long>(m.page);
}

void ScrollApply(ScrollModel& m, const SCROLLINFO& info) {
  // max is raised to min so the range is never inverted.
  if (info.fMask & SIF_RANGE) {
    m.min = info.nMin;
    m.max = std::max(info.nMax, info.nMin);
  }
  // The range is applied first, so the page is capped against the new span.
  if (info.fMask & SIF_PAGE) {
    long long span = static_cast<long long>(m.max) - m.min + 1;
    m.page = static_cast<UINT>(std::min<long long>(info.nPage, span));
  }
  if (info.fMask & SIF_POS) m.pos = info.nPos;
  // The position is clamped on every call, even without SIF_POS, so a smaller range or a larger
  // page pulls it back in.
  m.pos = std::clamp(m.pos, m.min, ScrollLimit(m));
  // While the thumb is being dragged, trackPos is left alone so the drag keeps its place.
  if (!m.tracking) m.trackPos = m.pos;
}

void ScrollRead(const ScrollModel& m, SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = m.min;
    info.nMax = m.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = m.page;
  if (info.fMask & SIF_POS) info.nPos = m.pos;
  // When no drag is under way, the track position reads as the current position.
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = m.tracking ? m.trackPos : m.pos;
}

ScrollLayout ScrollLayoutOf(const RECT& bar, bool vertical, const ScrollModel& m, bool enabled) {
  ScrollLayout l;
  int low = ScrollLow(bar, vertical);
  int high = ScrollHigh(bar, vertical);
  int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // Each arrow is square at the bar's thickness, unless the bar is too short. For example, a
  // 16-wide, 20-long bar gets arrows of 10 and an empty track.
  int arrow = std::min(thickness, (high - low) / 2);
  l.arrowLow = ScrollSpan(bar, vertical, low, low + arrow);
  l.arrowHigh = ScrollSpan(bar, vertical, high - arrow, high);
  l.track = ScrollSpan(bar, vertical, low + arrow, high - arrow);
  int trackLen = high - low - 2 * arrow;
  // A disabled or unscrollable bar keeps hasThumb false, so hit tests in the track return None.
  if (!enabled || !ScrollScrollable(m)) return l;
  long long span = static_cast<long long>(m.max) - m.min + 1;
  // The thumb length is in proportion to page/span, and a page of 0 gives a square thumb. For
  // example, trackLen 200, page 10 and span 100 give 20.
  int thumb = m.page ? static_cast<int>(trackLen * static_cast<long long>(m.page) / span) : thickness;
  thumb = std::max(thumb, std::min(kScrollMinThumb, thickness));
  // A thumb that would fill the whole track is not shown.
  if (thumb >= trackLen) return l;
  int limit = ScrollLimit(m);
  int p = m.tracking ? m.trackPos : m.pos;
  // The position maps linearly from min..limit onto 0..trackLen-thumb. For example, 180*(45-0)/90
  // = 90 for pos 45 and limit 90. During a drag, trackPos is used.
  int offset = limit > m.min ? static_cast<int>(static_cast<long long>(trackLen - thumb) * (p - m.min) / (limit - m.min)) : 0;
  int start = low + arrow + offset;
  l.thumb = ScrollSpan(bar, vertical, start, start + thumb);
  l.hasThumb = true;
  return l;
}

ScrollPart ScrollHitPart(const ScrollLayout& l, bool vertical, POINT p) {
  if (PtInRect(&l.arrowLow, p)) return ScrollPart::ArrowLow;
  if (PtInRect(&l.arrowHigh, p)) return ScrollPart::ArrowHigh;
  if (!PtInRect(&l.track, p) || !l.hasThumb) return ScrollPart::None;
  if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
  // A point in the track but outside the thumb counts as the page part on its own side of the
  // thumb's low edge.
  return ScrollAlong(p, vertical) < ScrollLow(l.thumb, vertical) ? ScrollPart::PageLow : ScrollPart::PageHigh;
}

void ScrollPaintBar(HDC dc, const RECT& bar, bool vertical, const ScrollModel& m, bool enabled) {
  ScrollLayout l = ScrollLayoutOf(bar, vertical, m, enabled);
  // Arrows are drawn inactive when the bar is disabled or has nothing to scroll.
  bool active = enabled && ScrollScrollable(m);
  auto arrow = [&](RECT r, UINT kind, ScrollPart part) {
    UINT state = kind | (m.pressed == part ? DFCS_PUSHED | DFCS_FLAT : 0u) |
                 (!active || ScrollArrowDisabled(m, part) ? DFCS_INACTIVE : 0u);
    DrawFrameControl(dc, &r, DFC_SCROLL, state);
  };
  arrow(l.arrowLow, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ScrollPart::ArrowLow);
  arrow(l.arrowHigh, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, ScrollPart::ArrowHigh);
  ScrollPaintTrack(dc, l.track);
  if (!l.hasThumb) return;
  // The pressed page part is darkened from the track's end to the thumb.
  if (m.pressed == ScrollPart::PageLow || m.pressed == ScrollPart::PageHigh) {
    RECT page = m.pressed == ScrollPart::PageLow
                    ? ScrollSpan(l.track, vertical, ScrollLow(l.track, vertical), ScrollLow(l.thumb, vertical))
                    : ScrollSpan(l.track, vertical, ScrollHigh(l.thumb, vertical), ScrollHigh(l.track, vertical));
    FillRect(dc, &page, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  RECT thumb = l.thumb;
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void ScrollTrackMouse(HWND hwnd, int bar, POINT start) {
  ScrollModel* m = ScrollModelOf(hwnd, bar);
  if (!m || !ScrollBarEnabled(hwnd, bar)) return;
  bool vertical = ScrollBarVertical(hwnd, bar);
  ScrollLayout l = ScrollLayoutOf(ScrollBarScreenRect(hwnd, bar), vertical, *m, true);
  ScrollPart part = ScrollHitPart(l, vertical, start);
  // A press on a disabled arrow, or on an arrow of a bar with nothing to scroll, is ignored.
  if (part == ScrollPart::None || ScrollArrowDisabled(*m, part)) return;
  if ((part == ScrollPart::ArrowLow || part == ScrollPart::ArrowHigh) && !ScrollScrollable(*m)) return;
  // Capture sends moves and the release here even when the pointer is outside the bar, and the
  // loop below runs only while this window holds it.
  SetCapture(hwnd);
  m->pressed = part;
  int grab = 0;
  if (part == ScrollPart::Thumb) {
    m->tracking = true;
    m->trackPos = m->pos;
    // grab keeps the thumb at the same offset under the pointer as where it was seized.
    grab = ScrollAlong(start, vertical) - ScrollLow(l.thumb, vertical);
    ScrollRepaint(hwnd, bar);
  } else {
    ScrollRepaint(hwnd, bar);
    // The first step happens at once, then the timer repeats it after 400 ms and every 50 ms after
    // that.
    ScrollNotify(hwnd, bar, ScrollCodeOf(part), 0);
    SetTimer(hwnd, kScrollRepeatTimer, kScrollFirstDelay, nullptr);
  }
  MSG msg;
  while (GetCapture() == hwnd && (m = ScrollModelOf(hwnd, bar)) != nullptr) {
    // WM_QUIT is posted again so the outer message loop still sees it.
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // The button release ends the press and is not dispatched.
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
      POINT p = msg.pt;
      // The layout is computed again because a notification may have changed the model or moved
      // the window.
      ScrollLayout now = ScrollLayoutOf(ScrollBarScreenRect(hwnd, bar), vertical, *m, true);
      if (part == ScrollPart::Thumb) {
        int pos = ScrollPosForThumb(now, vertical, *m, ScrollAlong(p, vertical) - grab);
        if (pos != m->trackPos) {
          m->trackPos = pos;
          ScrollRepaint(hwnd, bar);
          ScrollNotify(hwnd, bar, SB_THUMBTRACK, pos);
        }
      } else {
        // An arrow or page part shows as pressed only while the pointer is over it.
        ScrollPart shown = ScrollHitPart(now, vertical, p) == part ? part : ScrollPart::None;
        if (shown != m->pressed) {
          m->pressed = shown;
          ScrollRepaint(hwnd, bar);
        }
      }
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kScrollRepeatTimer) {
      // Repeats while the pointer stays on the pressed part (a page part ends where the thumb
      // reaches the pointer).
      POINT p;
      GetCursorPos(&p);
      ScrollLayout now = ScrollLayoutOf(ScrollBarScreenRect(hwnd, bar), vertical, *m, true);
      if (ScrollHitPart(now, vertical, p) == part) ScrollNotify(hwnd, bar, ScrollCodeOf(part), 0);
      SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
      continue;
    }
    // Other messages go on to their windows, and their handlers may destroy this one.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(hwnd, kScrollRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  // The model is fetched again because the window may have been destroyed while messages were
  // dispatched.
  m = ScrollModelOf(hwnd, bar);
  if (!m) return;
  m->pressed = ScrollPart::None;
  if (part == ScrollPart::Thumb) {
    int pos = m->trackPos;
    // tracking is still true during this send, so a parent that reads SIF_TRACKPOS gets the final
    // dragged position.
    ScrollNotify(hwnd, bar, SB_THUMBPOSITION, pos);
    m = ScrollModelOf(hwnd, bar);
    if (!m) return;
    m->tracking = false;
    // The thumb then follows whatever position the parent has set.
    m->trackPos = m->pos;
  }
  ScrollRepaint(hwnd, bar);
  ScrollNotify(hwnd, bar, SB_ENDSCROLL, 0);
}

}  // namespace zurerer::controls

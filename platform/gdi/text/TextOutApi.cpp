// TextOutW and ExtTextOutW: one run of text at a reference point placed by the DC's text
// alignment, in the DC's font, colours and background mode.
#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiDevice.h"
#include "platform/gdi/text/TextRun.h"
#include "platform/gdi/text/Text.h"

using namespace zurerer::gdi;
using namespace zurerer::gdi::text;

namespace {

// Runs longer than this are refused rather than measured.
constexpr UINT kTextOutMaxCount = 1u << 24;

RECT TextOutDeviceRect(const DcState& s, const RECT& r) {
  POINT a = ToDevice(s, r.left, r.top);
  POINT b = ToDevice(s, r.right, r.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || (!text && count != 0) || count > kTextOutMaxCount) return FALSE;
  DcState& s = dc->state;
  TextCall call{hdc, x, y, options, rect, text, count, dx, std::nullopt, nullptr, nullptr};
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) call.deviceRect = TextOutDeviceRect(s, *rect);
  std::shared_ptr<RealizedFont> font = count ? RealizeFont(*dc) : nullptr;
  if (!font) {
    // Nothing to lay out: the opaque box alone (and a failure when there was text).
    DeviceOf(*dc).Text(*dc, call);
    return count == 0 ? TRUE : FALSE;
  }

  int n = static_cast<int>(count);
  TextRun run;
  run.text = text;
  run.count = n;
  if (dx) {
    // Positions from the summed logical distances, so rounding does not add up.
    double sx = TextScaleX(s);
    run.advances.resize(count);
    long long logical = 0, previous = 0;
    for (int i = 0; i < n; ++i) {
      logical += dx[i];
      long long device = std::llround(static_cast<double>(logical) * sx);
      run.advances[i] = static_cast<int>(device - previous);
      previous = device;
    }
  } else {
    run.advances = font->UnitAdvances(text, n);
  }
  long long total = 0;
  for (int a : run.advances) total += a;

  bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
  POINT reference = updateCp ? ToDevice(s, s.position.x, s.position.y) : ToDevice(s, x, y);
  UINT horizontal = s.textAlign & TA_CENTER;
  UINT vertical = s.textAlign & TA_BASELINE;
  double along = horizontal == TA_RIGHT ? -static_cast<double>(total)
                 : horizontal == TA_CENTER ? -static_cast<double>(total / 2)
                                           : 0;
  const FaceMetrics& m = font->Metrics();
  double below = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -m.descent : m.ascent;
  run.origin = TextRunPoint(*font, reference, along, below);
  run.opaque = s.bkMode == OPAQUE;
  if (options & ETO_CLIPPED) run.clip = call.deviceRect;
  call.font = font.get();
  call.run = &run;
  DeviceOf(*dc).Text(*dc, call);

  if (updateCp) {
    // Left-aligned text moves the position to its end, right-aligned text to its start.
    double moved = horizontal == TA_LEFT ? static_cast<double>(total) : horizontal == TA_RIGHT ? -static_cast<double>(total) : 0;
    POINT end = TextRunPoint(*font, reference, moved, 0);
    s.position = ToLogical(s, end.x, end.y);
  }
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

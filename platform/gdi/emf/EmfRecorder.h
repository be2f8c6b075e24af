// The records of a metafile DC. The DC's device (RecordingDevice) hands each recorded call to
// the recorder, which writes the records, creates objects on their first selection and accumulates the
// device bounds of what is drawn.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/emf/EmfWriter.h"

namespace zurerer::gdi::emf {

class EmfRecorder {
 public:
  EmfRecorder(const EmfDevice& device, const RECT* frame, std::u16string path)
      : device_(device), path_(std::move(path)) {
    if (frame) frame_ = std::make_unique<RECT>(*frame);
  }

  // Drawing calls on a recording DC land here (the current position is recorded when a line
  // starts from it). Each drawing call first brings the recorded state up to the DC's state (modes, colours,
  // mapping, selected objects, clip), then records itself with its device bounds.
  void LineTo(DeviceContext& dc, int x, int y);
  void Box(DeviceContext& dc, DWORD type, int l, int t, int r, int b);
  void RoundBox(DeviceContext& dc, int l, int t, int r, int b, int w, int h);
  // Polylines, polygons and Béziers; 16-bit records when every point fits.
  void Points(DeviceContext& dc, DWORD type32, DWORD type16, const POINT* points, std::size_t count);
  void PolyPolygon(DeviceContext& dc, const POINT* points, const INT* counts, int polygons);
  void Pixel(DeviceContext& dc, int x, int y, COLORREF color);
  // A rectangle filled with a brush (or one colour when brush is null) and no outline.
  void Fill(DeviceContext& dc, const RECT& rect, HBRUSH brush, COLORREF color);
  // Path brackets and path drawing.
  void Path(DeviceContext& dc, DWORD type);
  void StretchDib(DeviceContext& dc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
  // A blit from a memory DC, recorded as its source bitmap stretched onto the destination.
  void Blit(DeviceContext& dc, int x, int y, int w, int h, DeviceContext& src, int xs, int ys, int ws, int hs,
            DWORD rop);
  // An arc from the current position; the position it leaves is recorded again before the next line.
  void AngleArc(DeviceContext& dc, int x, int y, DWORD radius, FLOAT start, FLOAT sweep);
  // FillRgn and FrameRgn with their brush, PaintRgn and InvertRgn (brush null).
  void RegionFill(DeviceContext& dc, DWORD type, HRGN rgn, HBRUSH brush, int width, int height);
  // FrameRect and InvertRect, recorded as the same calls on a rectangular region.
  void RectRegion(DeviceContext& dc, DWORD type, const RECT& rect, HBRUSH brush);
  // A blit of the selected brush alone (no source).
  void PatBlt(DeviceContext& dc, int x, int y, int w, int h, DWORD rop);
  void TextOut(HDC hdc, DeviceContext& dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
               const INT* dx);

  // The finished metafile bytes (and the file, when one was named); empty when the file failed.
  std::vector<BYTE> Finish();

 private:
  EmfDevice device_;
  std::unique_ptr<RECT> frame_;
  std::u16string path_;
  EmfWriter writer_;
  std::unordered_map<const void*, DWORD> objects_;  // object data -> slot
  std::vector<std::shared_ptr<const void>> held_;   // keeps recorded object data alive
  std::vector<DWORD> freeSlots_;
  DWORD nextSlot_ = 1;
  bool anyBounds_ = false;
  RECT bounds_ = {0, 0, 0, 0};
  // The state the records so far leave the player in; nothing is known before the first call.
  bool synced_ = false;
  DcState last_;
  const void* lastPen_ = nullptr;
  const void* lastBrush_ = nullptr;
  const void* lastFont_ = nullptr;
  POINT lastPosition_ = {0, 0};
  bool positioned_ = false;

  void Add(EmfRecord record) { writer_.Add(std::move(record)); }
  void Value(DWORD type, DWORD value) { Add(std::move(EmfRecord(type).Dword(value))); }
  void Pair(DWORD type, LONG x, LONG y) { Add(std::move(EmfRecord(type).Long(x).Long(y))); }
  void Sync(const DeviceContext& dc);
  void SyncClip(const DeviceContext& dc);
  DWORD ObjectSlot(HGDIOBJ handle, const std::shared_ptr<const void>& data);
  const void* SelectObjectOf(HGDIOBJ handle, const std::shared_ptr<const void>& data, const void* last);
  DWORD NewSlot();
  void IncludeDevice(RECT device);
  RECT BoundsOf(const DeviceContext& dc, const POINT* logical, std::size_t count, bool stroke) const;
};

// The recorder of a recording DC, or null.
EmfRecorder* RecorderOf(HDC hdc);

}  // namespace zurerer::gdi::emf

// Recording DCs: made over the measurements of a reference device, closed into a metafile.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EmfRecorder.h"
#include "platform/gdi/emf/EnhMetaFileData.h"

using namespace zurerer;
using namespace zurerer::gdi;
using namespace zurerer::gdi::emf;

// Without a reference DC, a temporary information context for the display supplies the
// measurements and is deleted right after reading them.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR path, const RECT* frame, LPCWSTR) {
  HDC measure = reference ? reference : CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  EmfDevice device{SIZEL{GetDeviceCaps(measure, HORZRES), GetDeviceCaps(measure, VERTRES)},
                   SIZEL{GetDeviceCaps(measure, HORZSIZE), GetDeviceCaps(measure, VERTSIZE)}};
  if (!reference) DeleteDC(measure);
  // Any non-positive pixel or millimetre size refuses the DC, since the recorder keeps these sizes
  // as its reference device.
  if (device.pixels.cx <= 0 || device.pixels.cy <= 0 || device.millimeters.cx <= 0 || device.millimeters.cy <= 0)
    return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::Info;
  dc->recorder = std::make_shared<EmfRecorder>(device, frame, path ? std::u16string(path) : std::u16string());
  return NewDC(std::move(dc));
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->recorder) return nullptr;
  // The recorder is copied out before DeleteDC, so the shared pointer keeps it alive after its DC
  // is gone and Finish can still run on it.
  std::shared_ptr<EmfRecorder> recorder = dc->recorder;
  DeleteDC(hdc);
  std::vector<BYTE> bytes = recorder->Finish();
  // Recorded bytes pass the same check as bytes read from a file; an empty result from a failed
  // file write fails it and gives null.
  if (!ValidEnhMetaFile(bytes.data(), bytes.size())) return nullptr;
  return NewEnhMetaFile(std::move(bytes));
}

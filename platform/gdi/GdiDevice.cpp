/*
 * Routes each DC to the device that handles its calls; an open path intercepts figure calls before
 * the DC's own device.
 */
#include "platform/gdi/GdiDevice.h"

#include "platform/gdi/PathDevice.h"
#include "platform/gdi/RasterDevice.h"
#include "platform/gdi/emf/RecordingDevice.h"

namespace zurerer::gdi {

GdiDevice& DeviceOf(const DeviceContext& dc) {
  static GdiDevice information;
  // A recorder is tested before the kind, so a recording DC records even when it is also an
  // information DC.
  if (dc.recorder) return emf::RecordingDevice::Instance();
  if (dc.kind == DcKind::Info) return information;
  return RasterDevice::Instance();
}

GdiDevice& FigureDeviceOf(const DeviceContext& dc) {
  if (dc.pathOpen) return PathDevice::Instance();
  return DeviceOf(dc);
}

}  // namespace zurerer::gdi

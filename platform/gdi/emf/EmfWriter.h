// Assembles metafile bytes: the header record (bounds, frame, reference device, counts) in front
// of the recorded records, and the end record behind them.
#pragma once

#include <vector>

#include "platform/gdi/emf/EmfRecords.h"
#include "platform/gdi/emf/EnhMetaFile.h"

namespace zurerer::gdi::emf {

struct EmfDevice {
  SIZEL pixels = {1920, 1080};
  SIZEL millimeters = {508, 286};
};

class EmfWriter {
 public:
  void Add(EmfRecord record) { record.AppendTo(body_); ++records_; }
  // bounds: inclusive device pixels drawn; frame: the picture in 0.01 mm; handles: object table
  // size including the reserved entry 0.
  std::vector<BYTE> Finish(const RECTL& bounds, const RECTL& frame, const EmfDevice& device, WORD handles) const;

 private:
  std::vector<BYTE> body_;
  DWORD records_ = 0;
};

}  // namespace zurerer::gdi::emf

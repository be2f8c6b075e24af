/*
 * Builds the final metafile bytes: space for the 108-byte header, then the recorded body, then an
 * end record. The byte count is known only at the end, so the header is filled in last.
 */
#include "platform/gdi/emf/EmfWriter.h"

#include <cstring>

namespace zurerer::gdi::emf {

std::vector<BYTE> EmfWriter::Finish(const RECTL& bounds, const RECTL& frame, const EmfDevice& device,
                                    WORD handles) const {
  ENHMETAHEADER h{};
  h.iType = EMR_HEADER;
  h.nSize = sizeof h;
  h.rclBounds = bounds;
  h.rclFrame = frame;
  h.dSignature = ENHMETA_SIGNATURE;
  h.nVersion = 0x10000;
  // The two records counted beyond the body are the header and the end record.
  h.nRecords = records_ + 2;
  h.nHandles = handles;
  h.szlDevice = device.pixels;
  h.szlMillimeters = device.millimeters;
  h.szlMicrometers = SIZEL{device.millimeters.cx * 1000, device.millimeters.cy * 1000};
  std::vector<BYTE> out(sizeof h);
  out.insert(out.end(), body_.begin(), body_.end());
  EmfRecord eof(EMR_EOF);
  eof.Dword(0).Dword(16).Dword(20);  // no palette; the palette offset; this record's size
  eof.AppendTo(out);
  // nBytes is known only once the end record is appended, so the header is copied into its
  // reserved space afterwards.
  h.nBytes = static_cast<DWORD>(out.size());
  std::memcpy(out.data(), &h, sizeof h);
  return out;
}

}  // namespace zurerer::gdi::emf

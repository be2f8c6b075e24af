// Record numbers and the reading and writing of little-endian record fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/WinTypes.h"

namespace zurerer::gdi::emf {

// Record type numbers of the metafile format; the validator switches on these values and the
// recording device passes them to the recorder.
enum : DWORD {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_SETBRUSHORGEX = 13,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_EXCLUDECLIPRECT = 29,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ANGLEARC = 41,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_LINETO = 54,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_SELECTCLIPPATH = 67,
  EMR_ABORTPATH = 68,
  EMR_FILLRGN = 71,
  EMR_FRAMERGN = 72,
  EMR_INVERTRGN = 73,
  EMR_PAINTRGN = 74,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_BITBLT = 76,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_CREATEMONOBRUSH = 93,
  EMR_CREATEDIBPATTERNBRUSHPT = 94,
  EMR_EXTCREATEPEN = 95,
};

// Sizes of fixed parts (type and size words included).
constexpr std::size_t kEmfHeaderMinSize = 88;
// Each size is the smallest record of that type the validator accepts before it reads offsets
// inside the record.
constexpr std::size_t kEmfStretchDibSize = 80;
constexpr std::size_t kEmfTextOutSize = 76;
constexpr std::size_t kEmfLogFontSize = 92;
constexpr std::size_t kEmfBitBltSize = 100;
constexpr std::size_t kEmfBrushDibSize = 32;

// Builds one record: type and size words first, fields appended, padded to 4 bytes at the end.
class EmfRecord {
 public:
  // The size word starts as zero and is only filled in by AppendTo, so fields can be appended
  // freely until then.
  explicit EmfRecord(DWORD type) { Dword(type).Dword(0); }
  EmfRecord& Dword(DWORD v) { return Raw(&v, 4); }
  EmfRecord& Long(LONG v) { return Raw(&v, 4); }
  EmfRecord& Short(short v) { return Raw(&v, 2); }
  // Appends n bytes as they lie in memory; Dword, Long and Short all pass through here, so a Short
  // leaves the record two bytes off alignment until more fields or AppendTo's padding follow.
  EmfRecord& Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
    return *this;
  }
  // The unpadded size so far, type and size words included.
  std::size_t Size() const { return bytes_.size(); }
  // The finished record appended to out.
  void AppendTo(std::vector<BYTE>& out) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    DWORD size = static_cast<DWORD>(bytes_.size());
    std::memcpy(bytes_.data() + 4, &size, 4);
    out.insert(out.end(), bytes_.begin(), bytes_.end());
  }

 private:
  std::vector<BYTE> bytes_;
};

}  // namespace zurerer::gdi::emf

/*
 * Holds metafile bytes in a handle table and checks them before any handle is made.
 * ValidEnhMetaFile checks the header, then walks the records by their size words and hands each to
 * EmfRecordFits. That function checks, per type, that the fixed fields fit, and that counts,
 * offsets and object indexes stay inside the record and the header's handle count. NewEnhMetaFile
 * and EnhMetaFileHeaderOf rely on that check having passed and do no bounds checks of their own.
 */
#include "platform/gdi/emf/EnhMetaFileData.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/DibFormat.h"
#include "platform/gdi/emf/EmfRecords.h"

namespace zurerer::gdi::emf {

namespace {

constexpr DWORD kEmfLastStockObject = 19;  // DC_PEN

// Slot 0 is reserved, so a header with nHandles 5 admits indexes 1 to 4.
bool EmfObjectIndex(DWORD index, DWORD handles) { return index != 0 && index < handles; }

// The point count at offset 24 must fit in what follows the 28-byte fixed part; dividing instead
// of multiplying keeps a huge count from overflowing. With n 44 and 8-byte points, at most 2
// points are allowed.
bool EmfPointsFit(const BYTE* r, std::size_t n, std::size_t pointSize) {
  if (n < 28) return false;
  return ReadLe32(r + 24) <= (n - 28) / pointSize;
}

// A 32-byte fixed part holds the polygon count at 24 and the total point count at 28, followed by
// one count word per polygon and then the points.
bool EmfPolyPolyFits(const BYTE* r, std::size_t n, std::size_t pointSize) {
  if (n < 32) return false;
  std::size_t polys = ReadLe32(r + 24), total = ReadLe32(r + 28);
  if (polys > (n - 32) / 4) return false;
  // The counts are summed in 64 bits, so many large counts cannot wrap around to match the total.
  unsigned long long sum = 0;
  for (std::size_t i = 0; i < polys; ++i) sum += ReadLe32(r + 32 + i * 4);
  if (sum != total) return false;
  // For example, n 64 with 2 polygons and 8-byte points gives (64 - 32 - 8) / 8, so 3 points in
  // total fit.
  return total <= (n - 32 - polys * 4) / pointSize;
}

bool EmfStockOrObject(DWORD index, DWORD handles) {
  // An index with the high bit set names a stock object 0 to 19; any other index must be a slot in
  // the object table.
  if (index & ENHMETA_STOCK_OBJECT) return (index & ~ENHMETA_STOCK_OBJECT) <= kEmfLastStockObject;
  return EmfObjectIndex(index, handles);
}

// Region data of cb bytes at offset `at` of a record of n bytes.
bool EmfRegionDataFits(const BYTE* r, std::size_t n, std::size_t at, std::size_t cb) {
  // The test cb > n - at avoids computing at + cb, which a large cb could overflow.
  if (at > n || cb > n - at || cb < sizeof(RGNDATAHEADER)) return false;
  const BYTE* h = r + at;
  // Only a header whose size word equals sizeof(RGNDATAHEADER) and whose type is RDH_RECTANGLES
  // passes. Its rectangle count at offset 8 must fit 16-byte rectangles in the rest of cb.
  if (ReadLe32(h) != sizeof(RGNDATAHEADER) || ReadLe32(h + 4) != RDH_RECTANGLES) return false;
  return ReadLe32(h + 8) <= (cb - sizeof(RGNDATAHEADER)) / 16;
}

bool EmfRegionFits(const BYTE* r, std::size_t n) {
  if (n < 16) return false;
  // The data size is at offset 8, the combine mode at 12, and the region data starts at 16.
  std::size_t cb = ReadLe32(r + 8);
  if (cb == 0) return ReadLeS32(r + 12) == RGN_COPY;  // RGN_COPY without data resets the clip
  return EmfRegionDataFits(r, n, 16, cb);
}

// The check never computes offset + length, so values near the size limit cannot wrap.
bool EmfSpanFits(std::size_t offset, std::size_t length, std::size_t n) {
  return offset <= n && length <= n - offset;
}

// The DIB of a bitmap record: header and colour table inside cbBmi, pixels inside cbBits.
bool EmfDibFits(const BYTE* r, std::size_t n, std::size_t offBmi, std::size_t cbBmi, std::size_t offBits,
                std::size_t cbBits, DWORD usage) {
  // Only RGB colour tables are accepted.
  if (usage != DIB_RGB_COLORS) return false;
  if (!EmfSpanFits(offBmi, cbBmi, n) || !EmfSpanFits(offBits, cbBits, n)) return false;
  // Both blocks must be 4-aligned within the record, and cbBmi must hold at least a
  // BITMAPINFOHEADER before one is copied out.
  if (offBmi % 4 || offBits % 4 || cbBmi < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, r + offBmi, sizeof h);
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > cbBmi) return false;
  std::size_t table = 0;
  // A plain BITMAPINFOHEADER with BI_BITFIELDS is followed by three 4-byte colour masks.
  if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) table = 12;
  // For 1 to 8 bits a colour table follows, and biClrUsed 0 means the full table: 4 bits needs 16
  // entries of 4 bytes, 64 bytes.
  if (h.biBitCount <= 8 && h.biBitCount > 0) {
    std::size_t full = std::size_t{1} << h.biBitCount;
    if (h.biClrUsed > full) return false;
    table = 4 * (h.biClrUsed ? h.biClrUsed : full);
  }
  // The table must lie in cbBmi after the header's biSize bytes; biSize <= cbBmi was checked
  // above, so the subtraction cannot wrap.
  if (table > cbBmi - h.biSize) return false;
  DibLayout layout;
  // layout.imageBytes is the pixel byte count the header describes, and it must fit in cbBits.
  if (!ReadDibLayout(reinterpret_cast<const BITMAPINFO*>(r + offBmi), usage, nullptr, layout)) return false;
  return layout.imageBytes <= cbBits;
}

bool EmfRecordFits(DWORD type, const BYTE* r, std::size_t n, DWORD handles) {
  switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
      return EmfPointsFit(r, n, 8);
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return EmfPointsFit(r, n, 4);
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: return EmfPolyPolyFits(r, n, 8);
    case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: return EmfPolyPolyFits(r, n, 4);
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: case EMR_MOVETOEX: case EMR_LINETO:
      // These records carry two 4-byte values after the type and size words.
      return n >= 16;
    case EMR_SETPIXELV: case EMR_EOF: return n >= 20;
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR:
    case EMR_RESTOREDC: case EMR_SELECTCLIPPATH:
      return n >= 12;
    case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: case EMR_ELLIPSE: case EMR_RECTANGLE:
    case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH:
      return n >= 24;
    case EMR_ROUNDRECT: return n >= 32;
    // A select may name a stock object, while creation and deletion below must name a table slot.
    case EMR_SELECTOBJECT: return n >= 12 && EmfStockOrObject(ReadLe32(r + 8), handles);
    case EMR_ANGLEARC: return n >= 28;
    case EMR_FILLRGN:
      // The region data size is at offset 24 and the brush index at 28; FillRgn's region data
      // begins at 32, and FrameRgn's at 40 after eight more bytes.
      return n >= 32 && EmfStockOrObject(ReadLe32(r + 28), handles) && EmfRegionDataFits(r, n, 32, ReadLe32(r + 24));
    case EMR_FRAMERGN:
      return n >= 40 && EmfStockOrObject(ReadLe32(r + 28), handles) && EmfRegionDataFits(r, n, 40, ReadLe32(r + 24));
    case EMR_PAINTRGN: case EMR_INVERTRGN: return n >= 28 && EmfRegionDataFits(r, n, 28, ReadLe32(r + 24));
    case EMR_BITBLT: return n >= kEmfBitBltSize;
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT:
      // The brush index is at 8 and the usage at 12, then come the header offset and size and the
      // pixel offset and size at 16 to 28.
      return n >= kEmfBrushDibSize && EmfObjectIndex(ReadLe32(r + 8), handles) &&
             EmfDibFits(r, n, ReadLe32(r + 16), ReadLe32(r + 20), ReadLe32(r + 24), ReadLe32(r + 28),
                        ReadLe32(r + 12));
    case EMR_DELETEOBJECT: return n >= 12 && EmfObjectIndex(ReadLe32(r + 8), handles);
    case EMR_CREATEPEN: return n >= 28 && EmfObjectIndex(ReadLe32(r + 8), handles);
    case EMR_CREATEBRUSHINDIRECT: return n >= 24 && EmfObjectIndex(ReadLe32(r + 8), handles);
    case EMR_EXTCREATEPEN:
      // The entry count at offset 48 must fit 4-byte entries after the 52-byte fixed part.
      return n >= 52 && EmfObjectIndex(ReadLe32(r + 8), handles) && ReadLe32(r + 48) <= (n - 52) / 4;
    case EMR_EXTCREATEFONTINDIRECTW:
      // The fixed part is the type, size and index words followed by the logical font.
      return n >= 12 + kEmfLogFontSize && EmfObjectIndex(ReadLe32(r + 8), handles);
    case EMR_EXTSELECTCLIPRGN: return EmfRegionFits(r, n);
    case EMR_EXTTEXTOUTW: {
      if (n < kEmfTextOutSize) return false;
      // The character count is at 44, the string offset at 48 and the spacing offset at 72, all
      // counted from the record start.
      std::size_t chars = ReadLe32(r + 44), offString = ReadLe32(r + 48), offDx = ReadLe32(r + 72);
      // chars > n / 2 is tested first so that chars * 2 cannot overflow; an offset under 8 would
      // overlap the type and size words.
      if (chars > n / 2 || !EmfSpanFits(offString, chars * 2, n) || offString < 8) return false;
      // A zero spacing offset means no spacing array; otherwise one 4-byte value per character
      // must fit.
      return offDx == 0 || (offDx >= 8 && chars <= n / 4 && EmfSpanFits(offDx, chars * 4, n));
    }
    case EMR_STRETCHDIBITS:
      if (n < kEmfStretchDibSize) return false;
      // The header offset and size, the pixel offset and size, and the usage sit at offsets 48 to
      // 64.
      return EmfDibFits(r, n, ReadLe32(r + 48), ReadLe32(r + 52), ReadLe32(r + 56), ReadLe32(r + 60),
                        ReadLe32(r + 64));
    default: return true;  // records we do not play are skipped
  }
}

}  // namespace

HandleTable<EnhMetaFileData>& EnhMetaFileTable() {
  // One table, created on first use, is shared by all metafile handles.
  static HandleTable<EnhMetaFileData> table(HandleKind::EnhMetaFile);
  return table;
}

const EnhMetaFileData* EnhMetaFileOf(HENHMETAFILE metafile) { return EnhMetaFileTable().Get(metafile); }

bool ValidEnhMetaFile(const BYTE* data, std::size_t size) {
  // Sizes beyond 32 bits are refused, since nBytes and every record size are 32-bit words.
  if (!data || size < kEmfHeaderMinSize || size % 4 || size > 0xFFFFFFFFu) return false;
  ENHMETAHEADER h{};
  // Only the first kEmfHeaderMinSize bytes, through szlMillimeters, are read; the later fields
  // stay zero here and are not checked.
  std::memcpy(&h, data, kEmfHeaderMinSize);
  if (h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE || h.nBytes != size) return false;
  if (h.nSize < kEmfHeaderMinSize || h.nSize % 4 || h.nSize > size || h.nHandles == 0) return false;
  // The description is counted in 2-byte characters and must lie within the header record.
  if (h.nDescription && (h.nDescription > h.nSize / 2 || !EmfSpanFits(h.offDescription, h.nDescription * 2, h.nSize)))
    return false;
  std::size_t at = 0;
  DWORD records = 0;
  DWORD lastType = 0;
  while (at < size) {
    // Each record needs room for its type and size words before they are read.
    if (size - at < 8) return false;
    DWORD type = ReadLe32(data + at), n = ReadLe32(data + at + 4);
    if (n < 8 || n % 4 || n > size - at) return false;
    // The header must be the first record and may appear nowhere else.
    if ((type == EMR_HEADER) != (at == 0)) return false;
    if (lastType == EMR_EOF) return false;  // nothing may follow the end record
    if (!EmfRecordFits(type, data + at, n, h.nHandles)) return false;
    lastType = type;
    at += n;
    ++records;
  }
  // The bytes must end exactly on the end record, and the header's record count must match the
  // walk, header and end record included.
  return lastType == EMR_EOF && records == h.nRecords;
}

// No checks are made here; callers pass bytes that have already passed ValidEnhMetaFile.
HENHMETAFILE NewEnhMetaFile(std::vector<BYTE> bytes) {
  auto data = std::make_unique<EnhMetaFileData>();
  data->bytes = std::move(bytes);
  return static_cast<HENHMETAFILE>(EnhMetaFileTable().Add(std::move(data)));
}

ENHMETAHEADER EnhMetaFileHeaderOf(const EnhMetaFileData& data) {
  ENHMETAHEADER h{};
  // nSize is read from the stored bytes, and a header shorter than 108 bytes (at least 88, as
  // validated) leaves the rest zero.
  DWORD n = ReadLe32(data.bytes.data() + 4);
  std::memcpy(&h, data.bytes.data(), std::min<std::size_t>(n, sizeof h));
  if (n < sizeof h) std::memset(reinterpret_cast<BYTE*>(&h) + n, 0, sizeof h - n);
  return h;
}

}  // namespace zurerer::gdi::emf

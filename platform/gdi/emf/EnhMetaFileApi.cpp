// Metafile handles from bytes and files, their bytes and header, copies and deletion.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/WideString.h"
#include "platform/gdi/emf/EnhMetaFileData.h"

using namespace zurerer;
using namespace zurerer::gdi::emf;

namespace {

// Metafiles larger than this are refused when read from a file.
constexpr long kEmfMaxFileBytes = 256L << 20;

// Success needs both a full write and a clean close, since buffered data may fail only at fclose.
bool EmfWriteFile(LPCWSTR path, const std::vector<BYTE>& bytes) {
  std::FILE* f = std::fopen(ToUtf8(path).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!ValidEnhMetaFile(data, size)) return nullptr;
  return NewEnhMetaFile(std::vector<BYTE>(data, data + size));
}

// With null data only the size is reported; a buffer smaller than the metafile gets nothing and 0,
// never a partial copy.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE data) {
  const EnhMetaFileData* m = EnhMetaFileOf(metafile);
  if (!m) return 0;
  UINT total = static_cast<UINT>(m->bytes.size());
  if (!data) return total;
  if (size < total) return 0;
  std::memcpy(data, m->bytes.data(), total);
  return total;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  const EnhMetaFileData* m = EnhMetaFileOf(metafile);
  if (!m) return 0;
  ENHMETAHEADER h = EnhMetaFileHeaderOf(*m);
  // A header record shorter than the struct yields only its own nSize bytes, which validation kept
  // at 88 or more.
  UINT available = std::min<UINT>(h.nSize, sizeof h);
  if (!header) return available;
  UINT n = std::min(size, available);
  std::memcpy(header, &h, n);
  return n;
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR path) {
  const EnhMetaFileData* m = EnhMetaFileOf(metafile);
  if (!m) return nullptr;
  // With a path the copy is written to the file first; a failed write gives no handle at all.
  if (path && !EmfWriteFile(path, m->bytes)) return nullptr;
  // The new handle gets its own copy of the bytes, so deleting either handle leaves the other
  // intact.
  return NewEnhMetaFile(m->bytes);
}

HENHMETAFILE GetEnhMetaFileW(LPCWSTR path) {
  if (!path) return nullptr;
  std::FILE* f = std::fopen(ToUtf8(path).c_str(), "rb");
  if (!f) return nullptr;
  std::vector<BYTE> bytes;
  BYTE chunk[65536];
  std::size_t got;
  bool tooBig = false;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    // The limit is checked before each chunk is appended, so at most 256 MiB is ever held; a
    // larger file is refused rather than truncated.
    if (static_cast<long>(bytes.size() + got) > kEmfMaxFileBytes) {
      tooBig = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // A read error ends the loop just like end of file, so it is told apart here.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (tooBig || failed || !ValidEnhMetaFile(bytes.data(), bytes.size())) return nullptr;
  return NewEnhMetaFile(std::move(bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  return EnhMetaFileTable().Remove(metafile) ? TRUE : FALSE;
}

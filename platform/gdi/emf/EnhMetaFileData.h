// The bytes behind a metafile handle, and the check that bytes form a metafile we can play
// safely: header, record sizes and bounds, counts inside records, and object indexes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/emf/EnhMetaFile.h"

namespace zurerer::gdi::emf {

struct EnhMetaFileData {
  std::vector<BYTE> bytes;  // exactly the bytes given or recorded
};

HandleTable<EnhMetaFileData>& EnhMetaFileTable();
const EnhMetaFileData* EnhMetaFileOf(HENHMETAFILE metafile);

// Whether bytes are a complete, consistent metafile. Every record that the player reads is
// checked here, so the player trusts what passed.
bool ValidEnhMetaFile(const BYTE* data, std::size_t size);

// A new handle holding bytes that passed ValidEnhMetaFile.
HENHMETAFILE NewEnhMetaFile(std::vector<BYTE> bytes);

// The header fields, in the 108-byte layout (missing tail fields zero).
ENHMETAHEADER EnhMetaFileHeaderOf(const EnhMetaFileData& data);

}  // namespace zurerer::gdi::emf

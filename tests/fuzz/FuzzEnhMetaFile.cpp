// Metafile bytes from outside: what passes the checks must play without fault and give its bytes
// back unchanged; everything else must give no handle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(size), data);
  if (!metafile) return 0;
  std::vector<BYTE> back(size);
  if (GetEnhMetaFileBits(metafile, static_cast<UINT>(size), back.data()) != size ||
      std::memcmp(back.data(), data, size) != 0)
    std::abort();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(64, 48, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT rect{4, 4, 60, 44};
  PlayEnhMetaFile(dc, metafile, &rect);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteEnhMetaFile(metafile);
  return 0;
}

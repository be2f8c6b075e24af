// A DIB section selected into its own memory DC, for the operations that draw on a picture or copy
// between pictures of different formats through the GDI, and turn the result back into a packed DIB.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class DibSectionCanvas {
 public:
  DibSectionCanvas() = default;
  ~DibSectionCanvas();
  DibSectionCanvas(const DibSectionCanvas&) = delete;
  DibSectionCanvas& operator=(const DibSectionCanvas&) = delete;

  // A section of the header and colour table in `info` (a BITMAPINFO), zero pixels.
  bool Make(const std::vector<BYTE>& info);
  // A section holding a copy of the packed DIB at `dib` (pixels and colour table).
  bool MakeFrom(const BYTE* dib);

  HDC dc() const { return dc_; }
  void* bits() const { return bits_; }
  // A new packed DIB of the section (DibFromDibSection); null when memory runs out.
  HGLOBAL ToPackedDib();

 private:
  HBITMAP section_ = nullptr;
  void* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

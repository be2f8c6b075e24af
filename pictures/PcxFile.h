// PcxFile: a 256-colour PCX file (version 5, palette at the end) turned into an 8-bit CDib.
#pragma once

#include <cstdio>

#include "platform/base/WinTypes.h"

class CDib;

class PcxFile {
 public:
  PcxFile();
  virtual ~PcxFile();
  PcxFile(const PcxFile&) = delete;
  PcxFile& operator=(const PcxFile&) = delete;

  // Reads the file into a new picture that replaces the previous one. FALSE when the file cannot be
  // read or is refused; the previous picture then stays.
  BOOL Load(LPCWSTR path);
  // Decodes one run-length row of `bytesPerLine` bytes into `row`. A run that passes the row's end
  // is cut there. FALSE when the file ends or fails inside the row.
  BOOL ReadRleRow(int bytesPerLine, BYTE* row, std::FILE* file);

  CDib* GetDib() const { return m_pDib; }

 private:
  CDib* m_pDib;
};

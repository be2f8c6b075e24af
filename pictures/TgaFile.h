// TgaFile: an uncompressed true-colour TGA file (24 or 32 bits per pixel) turned into a 24-bit CDib.
#pragma once

#include <cstdio>

#include "platform/base/WinTypes.h"

class CDib;

class TgaFile {
 public:
  TgaFile();
  virtual ~TgaFile();
  TgaFile(const TgaFile&) = delete;
  TgaFile& operator=(const TgaFile&) = delete;

  // Reads the file into a new picture that replaces the previous one. FALSE when the file cannot be
  // opened or its content is refused; the previous picture then stays.
  BOOL Load(LPCWSTR path);
  // The packed 24-bit DIB of an open TGA file in new movable memory, or null when the file is not
  // an uncompressed true-colour TGA or holds fewer pixels than its header claims.
  HGLOBAL ReadTga(std::FILE* file);

  CDib* GetDib() const { return m_pDib; }

 private:
  CDib* m_pDib;
};

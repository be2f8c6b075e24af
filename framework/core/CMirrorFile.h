// The safe-save file. Opened for writing, it writes a temporary file made beside the real target
// (a symbolic link is followed to the file it names); Close flushes it to disk, gives it the
// target's mode and renames it over the target, so a failure at any point leaves the old file
// byte-identical. A target we may not write is refused, as an in-place write would be. Abort, or
// destruction without Close, removes the temporary file. Opened for reading it is a plain CFile.
#pragma once

#include "framework/core/CFile.h"

class CMirrorFile : public CFile {
  DECLARE_DYNAMIC(CMirrorFile)

 public:
  CMirrorFile() = default;
  // Opens the file or throws CFileException, like the CFile constructor.
  CMirrorFile(LPCWSTR lpszFileName, UINT nOpenFlags);
  ~CMirrorFile() override;

  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  void Close() override;
  void Abort() override;

 private:
  void RemoveTemp();
  std::string m_tempPath;    // UTF-8 path of the temporary file, empty when not mirroring
  std::string m_targetPath;  // UTF-8 path of the real file the temporary replaces
};

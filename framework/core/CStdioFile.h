// A text file read and written by lines. Text is UTF-16LE when the file starts with its byte
// order mark and UTF-8 otherwise (a UTF-8 mark is skipped); a line ends at LF, and a CR before it
// is dropped. A new file is UTF-8, or UTF-16LE with its mark when opened with typeUnicode. Each LF
// written becomes CR LF unless the file was opened with typeBinary.
#pragma once

#include "framework/core/CFile.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile() = default;
  CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags);

  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  // FALSE at the end of the file. The line is returned without its end.
  BOOL ReadString(CString& rString);
  void WriteString(LPCWSTR lpsz);

 private:
  enum class Encoding { kUnknown, kUtf8, kUtf16 };
  void DetectEncoding();
  Encoding m_encoding = Encoding::kUnknown;
  BOOL m_bText = TRUE;
  BOOL m_bUnicodeNew = FALSE;
};

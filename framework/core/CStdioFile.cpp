/*
 * Adds line-based text reading and writing to CFile. The encoding is chosen once per Open, either
 * from a byte-order mark or, for a new empty file, by writing one. ReadString and WriteString
 * convert between CString and UTF-8 or UTF-16LE bytes. In text mode WriteString turns each line
 * feed into carriage return plus line feed, and ReadString drops one trailing carriage return.
 */
#include "framework/core/CStdioFile.h"

#include <unistd.h>

#include "platform/base/ByteOrder.h"
#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  // The exception is allocated with new and carries the cause, OS error and file name from the
  // failed Open.
  if (!Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Resetting to unknown makes the first ReadString or WriteString after each Open detect the
  // encoding again.
  m_encoding = Encoding::kUnknown;
  m_bText = !(nOpenFlags & typeBinary);
  m_bUnicodeNew = (nOpenFlags & typeUnicode) != 0;
  return CFile::Open(lpszFileName, nOpenFlags, pError);
}

void CStdioFile::DetectEncoding() {
  if (m_encoding != Encoding::kUnknown) return;
  m_encoding = Encoding::kUtf8;
  BYTE mark[3] = {};
  // pread at offset 0 leaves the file position unchanged.
  ssize_t n = pread(m_fd, mark, sizeof mark, 0);
  if (n <= 0) {
    // A new file: UTF-8, or UTF-16LE with its mark when asked for.
    if (m_bUnicodeNew && GetLength() == 0) {
      static const BYTE kUtf16Mark[] = {0xFF, 0xFE};
      CFile::Write(kUtf16Mark, 2);
      m_encoding = Encoding::kUtf16;
    }
    return;
  }
  // The mark is skipped only when reading or writing starts at the beginning; elsewhere the
  // position is kept.
  bool atStart = GetPosition() == 0;
  if (n >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
    m_encoding = Encoding::kUtf16;
    if (atStart) Seek(2, begin);
  } else if (n == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
    if (atStart) Seek(3, begin);
  }
}

BOOL CStdioFile::ReadString(CString& rString) {
  DetectEncoding();
  const std::size_t unit = m_encoding == Encoding::kUtf16 ? 2 : 1;
  std::string bytes;
  bool any = false;
  BYTE chunk[512];
  for (;;) {
    UINT n = Read(chunk, sizeof chunk);
    if (n == 0) break;
    any = true;
    std::size_t end = n;
    bool found = false;
    // Scans in whole units, so in UTF-16 a line feed is a 0x0A byte followed by 0x00 at an even
    // offset in the chunk.
    for (std::size_t i = 0; i + unit <= n; i += unit) {
      if (chunk[i] == '\n' && (unit == 1 || chunk[i + 1] == 0)) {
        end = i;
        found = true;
        break;
      }
    }
    bytes.append(reinterpret_cast<const char*>(chunk), end);
    if (found) {
      // Give back what was read past the line end.
      Seek(-static_cast<LONGLONG>(n - end - unit), current);
      break;
    }
  }
  // Only end of file with nothing read returns FALSE. An empty line returns TRUE with an empty
  // string.
  if (!any) {
    rString.Empty();
    return FALSE;
  }
  std::u16string text;
  if (unit == 2) {
    text.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<char16_t>(zurerer::ReadLe16(bytes.data() + 2 * i));
  } else {
    text = zurerer::FromUtf8(bytes);
  }
  // Removes one carriage return, so lines written in text mode read back without it.
  if (!text.empty() && text.back() == u'\r') text.pop_back();
  rString = CString(std::move(text));
  return TRUE;
}

void CStdioFile::WriteString(LPCWSTR lpsz) {
  if (!lpsz) return;
  DetectEncoding();
  std::u16string text;
  for (LPCWSTR p = lpsz; *p; ++p) {
    if (*p == u'\n' && m_bText) text += u'\r';
    text += *p;
  }
  if (m_encoding == Encoding::kUtf16) {
    std::string bytes;
    for (char16_t c : text) {
      // Writes the low byte first, as UTF-16LE.
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } else {
    std::string bytes = zurerer::ToUtf8(text);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
}

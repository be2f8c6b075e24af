// A binary file over a POSIX descriptor. Failures of an open file throw CFileException; Open
// reports its failure as FALSE (and in *pError). Share modes have no Linux meaning and are ignored.
// Only regular files open: a FIFO or device named by outside data cannot block or feed us.
#pragma once

#include "framework/core/CFileException.h"
#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/core/CTime.h"

struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;  // CFile::Attribute bits
  WCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
    typeUnicode = 0x400000,
  };
  enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
                          directory = 0x10, archive = 0x20 };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  CFile();
  // Opens the file or throws CFileException.
  CFile(LPCWSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  BOOL IsOpen() const { return m_fd >= 0; }

  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);

  // Read returns the bytes read (fewer at the end of the file); Write writes all or throws.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  // Close throws when the data cannot be committed; Abort closes and never throws.
  virtual void Close();
  virtual void Abort();

  virtual CString GetFileName() const;   // the last path component
  virtual CString GetFileTitle() const;  // the last component without its extension
  virtual CString GetFilePath() const;
  virtual void SetFilePath(LPCWSTR lpszNewName);

  static void Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName);  // throws CFileException
  static void Remove(LPCWSTR lpszFileName);                      // throws CFileException
  static BOOL GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus);

 protected:
  // Opens an already made descriptor as this file (used by the safe-save file).
  void AttachDescriptor(int fd, LPCWSTR lpszFileName);
  void CheckOpen() const;
  int m_fd = -1;
  BOOL m_bCloseOnDelete = FALSE;
  CString m_strFileName;
};

// The framework's archive: a buffered binary stream over a CFile with the persistent-object
// format. All numbers are little-endian; CString uses the Unicode form. Objects are written
// with class records and one index space for classes and objects (0 is NULL):
//   0x0000                    NULL
//   0xFFFF schema len name    a class seen for the first time, then the object's data
//   0x8000 | class index      a known class, then the object's data
//   object index              an object written before
//   0x7FFF + DWORD            the same for indices from 0x7FFF on (class: 0x80000000 | index)
// Loading trusts nothing: lengths and counts are checked against the bytes that remain, indices
// against the map, classes against the one required, and nesting is limited. Damage raises
// CArchiveException; an object whose Serialize throws is deleted before the exception goes on.
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/core/CArchiveException.h"
#include "framework/core/CFile.h"
#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CDocument;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };
  // Objects inside objects deeper than this raise CArchiveException (a crafted file must not
  // run the stack out).
  static constexpr int kMaxObjectDepth = 256;

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Closes the archive unless it was made with bNoFlushOnDelete; errors then are lost, so
  // storing code calls Close itself.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const;
  CFile* GetFile() const { return m_pFile; }

  // The schema number of the class record of the object being loaded (for versionable
  // classes); reading it resets it to (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Raw bytes. Read returns what is there (fewer at the end); Write buffers all.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: moves the file back over the bytes read
  // ahead, so the file's position is the archive's logical position.
  void Flush();
  void Close();
  // Drops the archive without writing; never throws.
  void Abort();

  // Loading only: the bytes left in the archive (buffered plus the rest of the file), and a check
  // that raises CArchiveException::endOfFile when fewer than nBytes remain. EnsureRemainingCount
  // checks room for nCount elements of at least nElementSize bytes each without multiplying, so a
  // 64-bit count whose byte size would wrap is refused too.
  ULONGLONG GetBytesRemaining() const;
  void EnsureRemaining(ULONGLONG nBytes) const;
  void EnsureRemainingCount(ULONGLONG nCount, ULONGLONG nElementSize) const;

  // Objects.
  void WriteObject(const CObject* pOb);
  // An object of pClassRequired (or any class when NULL): new, NULL, or one loaded before.
  CObject* ReadObject(const CRuntimeClass* pClassRequired);
  // For a slot that owns what it holds: NULL or a new object of pClassRequired. A reference to an
  // object loaded before raises CArchiveException::badIndex.
  CObject* ReadOwnedObject(const CRuntimeClass* pClassRequired);
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);

  // Element counts: WORD below 0xFFFF, else 0xFFFF and a DWORD.
  void WriteCount(DWORD_PTR dwCount);
  DWORD_PTR ReadCount();

  // Numbers.
  CArchive& operator<<(BYTE by);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(SHORT w);
  CArchive& operator<<(char16_t ch);
  CArchive& operator<<(int i);
  CArchive& operator<<(DWORD dw);
  CArchive& operator<<(LONGLONG ll);
  CArchive& operator<<(ULONGLONG ull);
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator<<(bool) = delete;  // say BOOL (4 bytes) or BYTE
  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(SHORT& w);
  CArchive& operator>>(char16_t& ch);
  CArchive& operator>>(int& i);
  CArchive& operator>>(DWORD& dw);
  CArchive& operator>>(LONGLONG& ll);
  CArchive& operator>>(ULONGLONG& ull);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);
  CArchive& operator>>(bool&) = delete;

  friend CArchive& operator<<(CArchive& ar, const CObject* pOb);
  friend CArchive& operator>>(CArchive& ar, CObject*& pOb);
  friend CArchive& operator>>(CArchive& ar, const CObject*& pOb);

  // The document being loaded or stored, when the archive belongs to one.
  CDocument* m_pDocument = nullptr;

 private:
  struct LoadEntry {
    void* pointer;  // a CRuntimeClass* or a CObject*
    bool isClass;
    UINT schema;
  };
  void FillBuffer(UINT nBytesNeeded);
  void ReadExact(void* lpBuf, UINT nBytes);
  [[noreturn]] void Throw(int cause) const;
  CObject* ReadObjectImpl(const CRuntimeClass* pClassRequired, bool bOwned);
  void CountMapEntry();

  CFile* m_pFile;
  UINT m_nMode;
  BOOL m_bLoading;
  std::vector<BYTE> m_buffer;
  std::size_t m_nBufCur = 0;  // next byte to read, or bytes pending when storing
  std::size_t m_nBufMax = 0;  // end of the bytes read ahead
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  int m_nDepth = 0;
  DWORD m_nMapCount = 1;
  std::unordered_map<const void*, DWORD> m_storeMap;
  std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);

// A typed read of an owned child: NULL or a new object of T (or derived).
template <class T>
T* ReadOwned(CArchive& ar) {
  return static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass()));
}

/*
 * Implements the buffered archive and its persistent-object format. When loading, FillBuffer reads
 * ahead into m_buffer, with m_nBufCur and m_nBufMax marking the unread bytes. When storing, the
 * same buffer collects bytes until Flush or Close writes them to the CFile. WriteClass and
 * WriteObject give each new class and object the next index from m_nMapCount, keyed by address in
 * m_storeMap. ReadClass and ReadObjectImpl rebuild the same numbering by appending to m_loadArray
 * in the same order, so both sides must number a class before the object that uses it. Damage ends
 * in Throw, which raises CArchiveException naming the file.
 */
#include "framework/core/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/base/Diagnostics.h"
#include "platform/base/WideString.h"

namespace {

constexpr WORD kArchiveNullTag = 0;
constexpr WORD kArchiveNewClassTag = 0xFFFF;
constexpr WORD kArchiveClassTag = 0x8000;
// 0x7FFF escapes to a following DWORD. A class index from 0x7FFF on would make 0x8000|index reach
// 0xFFFF, the new-class tag, and an object index of 0x8000 or more would carry the class bit.
constexpr WORD kArchiveBigObjectTag = 0x7FFF;
constexpr DWORD kArchiveBigClassTag = 0x80000000u;
constexpr DWORD kArchiveMaxMapCount = 0x3FFFFFFE;
// The longest class name a class record may carry.
constexpr WORD kArchiveMaxClassName = 64;

// True when the bytes decode as UTF-8 without any byte needing the raw-byte mapping.
bool ArchiveIsValidUtf8(const std::string& bytes) {
  // This depends on FromUtf8 turning bytes it cannot decode into units in 0xDC80..0xDCFF, a
  // surrogate range that valid UTF-8 never yields; one such unit sends the string to the Latin-1
  // path.
  for (char16_t c : zurerer::FromUtf8(bytes))
    if (c >= 0xDC80 && c <= 0xDCFF) return false;
  return true;
}

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_bLoading((nMode & load) != 0) {
  ZASSERT(pFile != nullptr);
  m_buffer.resize(static_cast<std::size_t>(nBufSize < 128 ? 128 : nBufSize));
  // With slot 0 standing for NULL, the first real class or object gets index 1, the same start
  // m_nMapCount has when storing.
  m_loadArray.push_back(LoadEntry{nullptr, false, 0});  // index 0: NULL
}

CArchive::~CArchive() {
  // Close can throw while writing the last bytes; the exception is deleted here so that it never
  // leaves the destructor.
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
}

void CArchive::Throw(int cause) const {
  AfxThrowArchiveException(cause, m_pFile ? static_cast<LPCWSTR>(m_pFile->GetFilePath()) : nullptr);
}

BOOL CArchive::IsBufferEmpty() const { return m_bLoading ? m_nBufCur == m_nBufMax : m_nBufCur == 0; }

UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return nResult;
}

ULONGLONG CArchive::GetBytesRemaining() const {
  ZASSERT(m_bLoading && m_pFile);
  ULONGLONG length = m_pFile->GetLength();
  ULONGLONG position = m_pFile->GetPosition();
  // The file position already lies past the read-ahead bytes, so unread buffer plus the file's
  // tail is the archive's remainder; a position beyond the end counts as zero.
  return (m_nBufMax - m_nBufCur) + (length > position ? length - position : 0);
}

void CArchive::EnsureRemaining(ULONGLONG nBytes) const {
  if (nBytes <= m_nBufMax - m_nBufCur) return;
  if (nBytes > GetBytesRemaining()) Throw(CArchiveException::endOfFile);
}

void CArchive::EnsureRemainingCount(ULONGLONG nCount, ULONGLONG nElementSize) const {
  ZASSERT(nElementSize > 0);
  // This divides instead of multiplying. With 2^62 elements of 8 bytes, the product wraps to 0 and
  // would pass, while 2^62 > remaining / 8 is refused.
  if (nCount > GetBytesRemaining() / nElementSize) Throw(CArchiveException::endOfFile);
}

void CArchive::FillBuffer(UINT nBytesNeeded) {
  // Keep the unread bytes, then read until nBytesNeeded are there or the file ends.
  std::size_t nLeft = m_nBufMax - m_nBufCur;
  if (nLeft > 0 && m_nBufCur > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_nBufCur, nLeft);
  m_nBufCur = 0;
  m_nBufMax = nLeft;
  // A request larger than the buffer grows it, so a ReadExact of any size is served from
  // contiguous bytes.
  if (m_buffer.size() < nBytesNeeded) m_buffer.resize(nBytesNeeded);
  while (m_nBufMax < nBytesNeeded) {
    // It asks for all the free room, not just what is needed, so the next small reads need no
    // system call.
    UINT n = m_pFile->Read(m_buffer.data() + m_nBufMax, static_cast<UINT>(m_buffer.size() - m_nBufMax));
    if (n == 0) break;
    m_nBufMax += n;
  }
  if (m_nBufMax < nBytesNeeded) Throw(CArchiveException::endOfFile);
}

void CArchive::ReadExact(void* lpBuf, UINT nBytes) {
  if (!m_bLoading) Throw(CArchiveException::writeOnly);
  if (nBytes == 0) return;
  if (m_nBufMax - m_nBufCur < nBytes) FillBuffer(nBytes);
  std::memcpy(lpBuf, m_buffer.data() + m_nBufCur, nBytes);
  m_nBufCur += nBytes;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!m_bLoading) Throw(CArchiveException::writeOnly);
  if (nMax == 0) return 0;
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  std::size_t nBuffered = std::min<std::size_t>(nMax, m_nBufMax - m_nBufCur);
  std::memcpy(out, m_buffer.data() + m_nBufCur, nBuffered);
  m_nBufCur += nBuffered;
  done += static_cast<UINT>(nBuffered);
  // Large blocks go straight from the file.
  while (done < nMax) {
    // The buffer is empty by now, so the rest goes straight into the caller's memory; at end of
    // file a short count is returned rather than thrown.
    UINT n = m_pFile->Read(out + done, nMax - done);
    if (n == 0) break;
    done += n;
  }
  return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_bLoading) Throw(CArchiveException::readOnly);
  if (nMax == 0) return;
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  if (m_nBufCur + nMax <= m_buffer.size()) {
    std::memcpy(m_buffer.data() + m_nBufCur, in, nMax);
    m_nBufCur += nMax;
    return;
  }
  Flush();
  if (nMax >= m_buffer.size()) {
    m_pFile->Write(in, nMax);
  } else {
    std::memcpy(m_buffer.data(), in, nMax);
    m_nBufCur = nMax;
  }
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (m_bLoading) {
    std::size_t nUnread = m_nBufMax - m_nBufCur;
    // Seeking back over unread read-ahead makes the file position equal the archive's logical one,
    // so code using the CFile directly continues where the archive stopped.
    if (nUnread > 0) m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
    m_nBufCur = m_nBufMax = 0;
  } else if (m_nBufCur > 0) {
    std::size_t n = m_nBufCur;
    // The count is cleared before writing, so if Write throws, those bytes are dropped rather than
    // written a second time by a later Flush or Close.
    m_nBufCur = 0;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
  }
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_nBufCur = m_nBufMax = 0;
}

// Numbers: little-endian, as many bytes as the type has.
#define ZURERER_ARCHIVE_NUMBER(Type)                      \
  CArchive& CArchive::operator<<(Type v) {                \
    Write(&v, sizeof v);                                  \
    return *this;                                         \
  }                                                       \
  CArchive& CArchive::operator>>(Type& v) {               \
    ReadExact(&v, sizeof v);                              \
    return *this;                                         \
  }
ZURERER_ARCHIVE_NUMBER(BYTE)
ZURERER_ARCHIVE_NUMBER(WORD)
ZURERER_ARCHIVE_NUMBER(SHORT)
ZURERER_ARCHIVE_NUMBER(char16_t)
ZURERER_ARCHIVE_NUMBER(int)
ZURERER_ARCHIVE_NUMBER(DWORD)
ZURERER_ARCHIVE_NUMBER(LONGLONG)
ZURERER_ARCHIVE_NUMBER(ULONGLONG)
ZURERER_ARCHIVE_NUMBER(float)
ZURERER_ARCHIVE_NUMBER(double)
#undef ZURERER_ARCHIVE_NUMBER

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // For example, 70000 is written as WORD 0xFFFF and then DWORD 70000. 0xFFFF itself also takes
  // the escape, because a WORD 0xFFFF always means a wider field follows.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFFu) {
      *this << static_cast<DWORD>(dwCount);
    } else {
      *this << static_cast<DWORD>(0xFFFFFFFFu) << static_cast<ULONGLONG>(dwCount);
    }
  }
}

DWORD_PTR CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  if (dwCount != 0xFFFFFFFFu) return dwCount;
  ULONGLONG qwCount;
  *this >> qwCount;
  return static_cast<DWORD_PTR>(qwCount);
}

void CArchive::CountMapEntry() {
  // Both sides stop at the same cap, so a file that keeps declaring classes or objects cannot grow
  // m_loadArray without bound.
  if (m_nMapCount >= kArchiveMaxMapCount) Throw(CArchiveException::badIndex);
  ++m_nMapCount;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  ZASSERT(pClassRef != nullptr);
  if (m_bLoading) Throw(CArchiveException::readOnly);
  if (!pClassRef->IsSerializable()) AfxThrowNotSupportedException();
  auto found = m_storeMap.find(pClassRef);
  if (found != m_storeMap.end()) {
    DWORD nClassIndex = found->second;
    // For example, class index 5 goes out as WORD 0x8005, and index 0x9000 goes out as 0x7FFF
    // followed by DWORD 0x80009000.
    if (nClassIndex < kArchiveBigObjectTag) {
      *this << static_cast<WORD>(kArchiveClassTag | nClassIndex);
    } else {
      *this << kArchiveBigObjectTag << static_cast<DWORD>(kArchiveBigClassTag | nClassIndex);
    }
    return;
  }
  *this << kArchiveNewClassTag;
  pClassRef->Store(*this);
  // The class takes its index only after its record is written, the same order in which ReadClass
  // appends it to m_loadArray.
  m_storeMap[pClassRef] = m_nMapCount;
  CountMapEntry();
}

void CArchive::WriteObject(const CObject* pOb) {
  if (m_bLoading) Throw(CArchiveException::readOnly);
  if (!pOb) {
    *this << kArchiveNullTag;
    return;
  }
  auto found = m_storeMap.find(pOb);
  if (found != m_storeMap.end()) {
    DWORD nObIndex = found->second;
    if (nObIndex < kArchiveBigObjectTag) {
      *this << static_cast<WORD>(nObIndex);
    } else {
      *this << kArchiveBigObjectTag << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  // The object is numbered before Serialize, so an object that reaches itself through its children
  // is written as a back reference instead of recursing.
  m_storeMap[pOb] = m_nMapCount;
  CountMapEntry();
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!m_bLoading) Throw(CArchiveException::writeOnly);
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  if (wTag == kArchiveBigObjectTag) {
    *this >> obTag;
  } else {
    // This folds a one-WORD tag into the DWORD form: 0x8005 becomes 0x80000005, 3 stays 3, and the
    // new-class tag 0xFFFF becomes 0x80007FFF.
    obTag = (static_cast<DWORD>(wTag & kArchiveClassTag) << 16) | (wTag & ~kArchiveClassTag);
  }
  if (!(obTag & kArchiveBigClassTag)) {
    // An object tag where a class was expected.
    if (!pObTag) Throw(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == kArchiveNewClassTag) {
    WORD wSchema, nLen;
    *this >> wSchema >> nLen;
    // Only lengths 1..63 are accepted, which leaves room for the terminator in the 64-byte buffer.
    if (nLen == 0 || nLen >= kArchiveMaxClassName) Throw(CArchiveException::badClass);
    char szClassName[kArchiveMaxClassName];
    ReadExact(szClassName, nLen);
    szClassName[nLen] = '\0';
    pClassRef = CRuntimeClass::FromName(szClassName);
    if (!pClassRef || !pClassRef->IsSerializable() || !pClassRef->m_pfnCreateObject)
      Throw(CArchiveException::badClass);
    nSchema = wSchema;
    // A class without VERSIONABLE_SCHEMA needs exactly the stored schema; a versionable class
    // accepts any schema and reads it through GetObjectSchema.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
      Throw(CArchiveException::badSchema);
    m_loadArray.push_back(LoadEntry{pClassRef, true, nSchema});
    CountMapEntry();
  } else {
    DWORD nClassIndex = obTag & ~kArchiveBigClassTag;
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].isClass)
      Throw(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].pointer);
    nSchema = m_loadArray[nClassIndex].schema;
  }
  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);
  if (pSchema) *pSchema = nSchema;
  return pClassRef;
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* pClassRequired, bool bOwned) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRequired, &nSchema, &obTag);
  if (!pClassRef) {
    if (obTag == 0) return nullptr;
    if (bOwned) Throw(CArchiveException::badIndex);  // an owned slot never shares an object
    // The slot must exist, hold an object, and still have its pointer. An object whose Serialize
    // failed was cleared to NULL, so a later reference to it is refused.
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass || !m_loadArray[obTag].pointer)
      Throw(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].pointer);
    if (pClassRequired && !pOb->IsKindOf(pClassRequired)) Throw(CArchiveException::badClass);
    return pOb;
  }
  // The depth is checked before anything is created, so the 256th nested object stops with an
  // exception instead of exhausting the stack.
  if (m_nDepth >= kMaxObjectDepth) Throw(CArchiveException::genericException);
  CObject* pOb = pClassRef->CreateObject();
  if (!pOb) AfxThrowMemoryException();
  std::size_t nIndex = m_loadArray.size();
  // The schema is saved and restored around Serialize, so a nested object's schema does not leak
  // into the rest of its parent's Serialize.
  UINT nOldSchema = m_nObjectSchema;
  ++m_nDepth;
  try {
    m_loadArray.push_back(LoadEntry{pOb, false, 0});
    CountMapEntry();
    m_nObjectSchema = nSchema;
    pOb->Serialize(*this);
  } catch (...) {
    // The object was handed to no one: it is ours to delete, and no later reference may reach it.
    if (nIndex < m_loadArray.size()) m_loadArray[nIndex].pointer = nullptr;
    --m_nDepth;
    m_nObjectSchema = nOldSchema;
    delete pOb;
    // Memory a damaged file asked for and could not get is damage like any other: callers handle
    // archive exceptions, and a standard exception would pass all of them by.
    try {
      throw;
    } catch (const std::bad_alloc&) {
      Throw(CArchiveException::genericException);
    } catch (const std::length_error&) {
      Throw(CArchiveException::genericException);
    }
  }
  --m_nDepth;
  m_nObjectSchema = nOldSchema;
  return pOb;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRequired) { return ReadObjectImpl(pClassRequired, false); }

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRequired) {
  return ReadObjectImpl(pClassRequired, true);
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

// Strings: FF FE FF marks UTF-16 text; the length follows as a BYTE below 0xFF, else FF and a WORD
// below 0xFFFE, else FF FFFF and a DWORD. Without the mark the text is 8-bit.
CArchive& operator<<(CArchive& ar, const CString& str) {
  DWORD nLength = static_cast<DWORD>(str.GetLength());
  ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  // For example, 300 units are written as FF, FE FF, FF and WORD 300; 70000 units are written as
  // FF, FE FF, FF, WORD FFFF and DWORD 70000.
  if (nLength < 0xFF) {
    ar << static_cast<BYTE>(nLength);
  } else {
    ar << static_cast<BYTE>(0xFF);
    if (nLength < 0xFFFE) {
      ar << static_cast<WORD>(nLength);
    } else {
      ar << static_cast<WORD>(0xFFFF) << nLength;
    }
  }
  // UTF-16LE units: the in-memory layout on this little-endian machine.
  static_assert(std::endian::native == std::endian::little);
  const WCHAR* p = str.GetString();
  for (DWORD done = 0; done < nLength;) {
    // Chunks of at most 0x10000 units keep n * 2 within the UINT that Write takes.
    DWORD n = std::min<DWORD>(nLength - done, 0x10000);
    ar.Write(p + done, n * 2);
    done += n;
  }
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
  BYTE bLength;
  WORD wLength;
  ULONGLONG nLength;
  int nCharSize = 1;
  ar >> bLength;
  if (bLength < 0xFF) {
    nLength = bLength;
  } else {
    ar >> wLength;
    // 0xFFFE after 0xFF is the Unicode mark, and the length then starts over in the same
    // BYTE-then-WORD scheme.
    if (wLength == 0xFFFE) {
      nCharSize = 2;
      ar >> bLength;
      if (bLength < 0xFF) {
        nLength = bLength;
      } else {
        ar >> wLength;
        nLength = wLength;
      }
    } else {
      nLength = wLength;
    }
    if (bLength == 0xFF && nLength == 0xFFFF) {
      DWORD dwLength;
      ar >> dwLength;
      nLength = dwLength;
    }
  }
  if (nLength > 0x3FFFFFFF) AfxThrowArchiveException(CArchiveException::endOfFile);
  // The length is checked against the bytes that remain before anything is allocated, so a damaged
  // length cannot demand memory the file could never fill.
  ar.EnsureRemaining(nLength * nCharSize);
  if (nCharSize == 2) {
    std::u16string text(static_cast<std::size_t>(nLength), u'\0');
    if (ar.Read(text.data(), static_cast<UINT>(nLength * 2)) != nLength * 2)
      AfxThrowArchiveException(CArchiveException::endOfFile);
    str = CString(std::move(text));
  } else {
    // The 8-bit form of older files: UTF-8 when it is valid UTF-8, else one byte per character.
    std::string bytes(static_cast<std::size_t>(nLength), '\0');
    if (ar.Read(bytes.data(), static_cast<UINT>(nLength)) != nLength)
      AfxThrowArchiveException(CArchiveException::endOfFile);
    str = CString(ArchiveIsValidUtf8(bytes) ? zurerer::FromUtf8(bytes) : zurerer::FromLatin1(bytes));
  }
  return ar;
}

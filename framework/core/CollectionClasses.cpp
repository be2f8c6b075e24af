/*
 * Serialises the named collections. Storing writes a count and then each element. Loading reads
 * the count, checks it against the bytes left at a per-element minimum, and only then rebuilds the
 * collection. Element loading runs inside LoadElements, so a failed allocation or a length error
 * becomes an archive exception. The IMPLEMENT_SERIAL lines, with schema 0, cover the types that
 * serialise, and the others carry only dynamic type information.
 */
#include "framework/core/CollectionClasses.h"

#include <new>
#include <stdexcept>

#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

// Every loaded count is checked against the bytes left, at the smallest size one element can
// take, before anything is allocated for it; memory that still cannot be had while loading is an
// archive exception, like any other damage.

namespace {

// Runs load and turns std::bad_alloc and std::length_error into a genericException archive
// exception, so callers see one kind of failure for data too large to hold; any other exception
// passes through unchanged.
template <typename Load>
void LoadElements(Load load) {
  try {
    load();
  } catch (const std::bad_alloc&) {
    AfxThrowArchiveException(CArchiveException::genericException);
  } catch (const std::length_error&) {
    AfxThrowArchiveException(CArchiveException::genericException);
  }
}

}  // namespace

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (CObject* pOb : m_data) ar << pOb;
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    // 2 is the smallest an object takes on file. The check comes before RemoveAll, so a count
    // larger than the data allows throws while the array still holds its old contents.
    ar.EnsureRemainingCount(nCount, 2);
    RemoveAll();
    LoadElements([&] {
      for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pOb;
        ar >> pOb;
        Add(pOb);
      }
    });
  }
}

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (const CString& s : m_data) ar << s;
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    // One byte is the smallest a string takes on file, so 10 bytes left allow a count of at most
    // 10.
    ar.EnsureRemainingCount(nCount, 1);
    // Grown string by string: a string in memory is far larger than its one-byte minimum on file.
    RemoveAll();
    LoadElements([&] {
      for (DWORD_PTR i = 0; i < nCount; ++i) {
        CString s;
        ar >> s;
        Add(s);
      }
    });
  }
}

void CByteArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    ar.EnsureRemainingCount(nCount, 1);
    // SetSize allocates all nCount bytes at once, and a single Read then fills them. A short read
    // means the archive ended early, so it throws endOfFile.
    LoadElements([&] { SetSize(static_cast<INT_PTR>(nCount)); });
    if (ar.Read(m_data.data(), static_cast<UINT>(nCount)) != nCount)
      AfxThrowArchiveException(CArchiveException::endOfFile);
  }
}

void CDWordArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (DWORD dw : m_data) ar << dw;
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    // A DWORD is 4 bytes on file. After sizing, each element is read in place, so the old contents
    // are overwritten rather than added to.
    ar.EnsureRemainingCount(nCount, 4);
    LoadElements([&] { SetSize(static_cast<INT_PTR>(nCount)); });
    for (DWORD& dw : m_data) ar >> dw;
  }
}

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    // Each object is added with AddTail, so the order on file becomes the list order.
    ar.EnsureRemainingCount(nCount, 2);
    LoadElements([&] {
      for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pOb;
        ar >> pOb;
        AddTail(pOb);
      }
    });
  }
}

void CMapWordToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetStartPosition(); pos;) {
      WORD key;
      CObject* pOb;
      GetNextAssoc(pos, key, pOb);
      ar << key << pOb;
    }
  } else {
    DWORD_PTR nCount = ar.ReadCount();
    // 4 bytes per entry is the 2-byte WORD key plus the 2-byte minimum of an object.
    ar.EnsureRemainingCount(nCount, 4);
    LoadElements([&] {
      for (DWORD_PTR i = 0; i < nCount; ++i) {
        WORD key;
        CObject* pOb;
        ar >> key >> pOb;
        // SetAt on a key read twice keeps the later object.
        SetAt(key, pOb);
      }
    });
  }
}

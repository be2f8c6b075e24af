// A growable array of values. Growing beyond the capacity adds nGrowBy elements, or by default
// an eighth of the size clamped to 4..1024. New elements are value-initialised; elements are
// copied with their own copy constructor.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/core/AfxDebug.h"
#include "framework/core/CObject.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // A negative nGrowBy keeps the current growth setting. Capacity is reserved through Reserve's
  // rule first, so later Adds do not reallocate at every step.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    ZASSERT(nNewSize >= 0);
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    Reserve(nNewSize);
    m_data.resize(static_cast<std::size_t>(nNewSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  // Unlike SetSize(0), this also releases the capacity.
  void RemoveAll() { m_data.clear(); m_data.shrink_to_fit(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    ZASSERT(nIndex >= 0);
    TYPE copy(newElement);  // the argument may live in this array
    if (nIndex >= GetSize()) SetSize(nIndex + 1);
    m_data[static_cast<std::size_t>(nIndex)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  INT_PTR Append(const CArray& src) {
    ZASSERT(&src != this);
    INT_PTR nOldSize = GetSize();
    Reserve(nOldSize + src.GetSize());
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    ZASSERT(nIndex >= 0 && nCount >= 0);
    // The copy is taken before inserting, because inserting may reallocate and invalidate a
    // newElement that refers into this array.
    TYPE copy(newElement);
    if (nIndex >= GetSize()) {
      // An index past the end pads the array with value-initialised elements up to nIndex, then
      // fills nCount slots.
      SetSize(nIndex + nCount);
    } else {
      Reserve(GetSize() + nCount);
      m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), TYPE());
    }
    for (INT_PTR i = 0; i < nCount; ++i) m_data[static_cast<std::size_t>(nIndex + i)] = copy;
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    ZASSERT(pNewArray != this && nStartIndex >= 0);
    // A start index past the end pads with value-initialised elements first, so the insert
    // position is valid.
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    Reserve(GetSize() + pNewArray->GetSize());
    m_data.insert(m_data.begin() + nStartIndex, pNewArray->m_data.begin(), pNewArray->m_data.end());
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    ZASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

 protected:
  std::size_t Checked(INT_PTR nIndex) const {
    // Out-of-range indices trip the assertion; the index is then only cast.
    ZASSERT(nIndex >= 0 && nIndex < GetSize());
    return static_cast<std::size_t>(nIndex);
  }
  void Reserve(INT_PTR nNewSize) {
    if (static_cast<std::size_t>(nNewSize) <= m_data.capacity()) return;
    INT_PTR nGrowBy = m_nGrowBy;
    // For example, size 100 grows by 12; size 16 gives 2, which is raised to 4; size 20000 gives
    // 2500, which is capped at 1024.
    if (nGrowBy == 0) nGrowBy = std::clamp<INT_PTR>(GetSize() / 8, 4, 1024);
    // Capacity grows by at least the growth step, or straight to nNewSize when that is larger.
    INT_PTR nNewMax = std::max(nNewSize, static_cast<INT_PTR>(m_data.capacity()) + nGrowBy);
    m_data.reserve(static_cast<std::size_t>(nNewMax));
  }

  std::vector<TYPE> m_data;
  INT_PTR m_nGrowBy = 0;  // 0: the default rule
};

// A hash map walked by POSITION, with the framework's classic layout: a table of 17 buckets by
// default, a new entry goes to the front of its bucket, and a walk visits the buckets in order.
// Integer and pointer keys hash to (key >> 4); text keys to the classic "hash * 33 + unit".
#pragma once

#include <type_traits>
#include <vector>

#include "framework/core/AfxDebug.h"
#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/core/Collections.h"

// Hashes keys and stores them in a chained hash table whose bucket vector is only allocated on the
// first insert. Each entry keeps its full hash, so a walk can find the next bucket without hashing
// again, and lookups compare keys with ==. As an example, pointer key 0x40 hashes to 4 and sits in
// bucket 4 of 17, while text "ab" hashes to 97*33+98 = 3299, which falls in bucket 3299 % 17 = 1.
// A walk with GetStartPosition and GetNextAssoc visits the buckets in order, and within each
// bucket the newest entry comes first.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  if constexpr (std::is_pointer_v<ARG_KEY>) {
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
  } else {
    return static_cast<UINT>(static_cast<UINT_PTR>(key) >> 4);
  }
}
// A null or empty string hashes to 0; the arithmetic wraps within UINT on long text.
inline UINT HashKey(LPCWSTR key) {
  UINT nHash = 0;
  if (key)
    while (*key) nHash = (nHash << 5) + nHash + *key++;
  return nHash;
}
inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
  ~CMap() override { RemoveAll(); }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // Sets the table size; only while the map is empty.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    (void)bAllocNow;
    // Clearing the buckets is enough because the map is empty; the vector is rebuilt at the new
    // size on the next insert.
    ZASSERT(m_nCount == 0 && hashSize > 0);
    m_buckets.clear();
    m_nHashTableSize = hashSize;
  }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const Assoc* p = Find(key);
    if (!p) return FALSE;
    rValue = p->value;
    return TRUE;
  }
  BOOL LookupKey(ARG_KEY key, KEY& rKey) const {
    const Assoc* p = Find(key);
    if (!p) return FALSE;
    rKey = p->key;
    return TRUE;
  }
  // A missing key is inserted with a default-constructed value, so even reading through [] adds an
  // entry and raises the count.
  VALUE& operator[](ARG_KEY key) {
    if (Assoc* p = const_cast<Assoc*>(Find(key))) return p->value;
    if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
    UINT nHash = HashKey(static_cast<ARG_KEY>(key));
    Assoc*& head = m_buckets[nHash % m_nHashTableSize];
    // The new entry becomes the bucket's head and links to the old one.
    head = new Assoc{head, nHash, KEY(key), VALUE()};
    ++m_nCount;
    return head->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    UINT nHash = HashKey(static_cast<ARG_KEY>(key));
    // Walking a pointer to each link lets removing a head entry and removing a middle entry share
    // one unlinking step.
    for (Assoc** pp = &m_buckets[nHash % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
      if ((*pp)->key == key) {
        Assoc* p = *pp;
        *pp = p->pNext;
        delete p;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (Assoc*& head : m_buckets) {
      while (head) {
        Assoc* p = head;
        head = p->pNext;
        delete p;
      }
    }
    m_buckets.clear();
    m_nCount = 0;
  }

  POSITION GetStartPosition() const { return ToPos(NextFrom(0)); }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    ZASSERT(rNextPosition != nullptr);
    const Assoc* p = reinterpret_cast<const Assoc*>(rNextPosition);
    rKey = p->key;
    rValue = p->value;
    // When the chain ends, the entry's stored hash locates its bucket, and the search continues
    // from the next bucket; because the position has already moved on, the caller may RemoveKey
    // the entry just returned.
    const Assoc* pNext = p->pNext ? p->pNext : NextFrom(p->nHashValue % m_nHashTableSize + 1);
    rNextPosition = ToPos(pNext);
  }

 private:
  struct Assoc {
    Assoc* pNext;
    UINT nHashValue;
    KEY key;
    VALUE value;
  };
  static POSITION ToPos(const Assoc* p) { return reinterpret_cast<POSITION>(const_cast<Assoc*>(p)); }
  // This returns null once no bucket is left, which ends a walk, and also when the buckets were
  // never allocated.
  const Assoc* NextFrom(UINT nBucket) const {
    for (; nBucket < m_buckets.size(); ++nBucket)
      if (m_buckets[nBucket]) return m_buckets[nBucket];
    return nullptr;
  }
  const Assoc* Find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    for (const Assoc* p = m_buckets[HashKey(static_cast<ARG_KEY>(key)) % m_nHashTableSize]; p; p = p->pNext)
      if (p->key == key) return p;
    return nullptr;
  }

  std::vector<Assoc*> m_buckets;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
};

// A doubly linked list walked by POSITION. A position stays valid until its own element is
// removed, so a walk may remove the element it has just passed.
#pragma once

#include "framework/core/AfxDebug.h"
#include "framework/core/CObject.h"
#include "framework/core/Collections.h"

// A doubly linked list whose nodes are each allocated with new, where a POSITION is simply a
// node's address, so null marks both the end of a walk and an empty list. Every add and remove
// passes through InsertNode or FreeNode, the only places that change m_pHead, m_pTail and
// m_nCount, which keeps the three in step. Freeing a node touches only its neighbours' links, so
// positions of other nodes stay usable. Copying is deleted, so each node belongs to exactly one
// list and the destructor frees all of them.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  // The block size of the framework's node allocator; nodes are allocated one by one here.
  explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
  ~CList() override { RemoveAll(); }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { ZASSERT(m_pHead); return m_pHead->data; }
  const TYPE& GetHead() const { ZASSERT(m_pHead); return m_pHead->data; }
  TYPE& GetTail() { ZASSERT(m_pTail); return m_pTail->data; }
  const TYPE& GetTail() const { ZASSERT(m_pTail); return m_pTail->data; }

  // The value is copied out before FreeNode deletes the node holding it; on an empty list only the
  // assertion guards the null head.
  TYPE RemoveHead() {
    ZASSERT(m_pHead);
    TYPE value = m_pHead->data;
    FreeNode(m_pHead);
    return value;
  }
  TYPE RemoveTail() {
    ZASSERT(m_pTail);
    TYPE value = m_pTail->data;
    FreeNode(m_pTail);
    return value;
  }
  POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pHead, newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pTail, nullptr, newElement); }
  void AddHead(const CList* pNewList) {
    ZASSERT(pNewList != this);
    // Walking the source from tail to head while prepending keeps its order: adding [a,b] to [c]
    // gives [a,b,c]. Adding a list to itself would make the walk meet the nodes it had just added,
    // so the assertion forbids it.
    for (Node* p = pNewList->m_pTail; p; p = p->pPrev) AddHead(p->data);
  }
  void AddTail(const CList* pNewList) {
    ZASSERT(pNewList != this);
    for (Node* p = pNewList->m_pHead; p; p = p->pNext) AddTail(p->data);
  }
  void RemoveAll() {
    while (m_pHead) FreeNode(m_pHead);
  }

  POSITION GetHeadPosition() const { return ToPos(m_pHead); }
  POSITION GetTailPosition() const { return ToPos(m_pTail); }
  // The position moves on before the caller sees the element, so the caller may RemoveAt the
  // position it had a moment ago without breaking the walk; after the tail it becomes null.
  TYPE& GetNext(POSITION& rPosition) {
    Node* p = FromPos(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    Node* p = FromPos(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    Node* p = FromPos(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    Node* p = FromPos(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return FromPos(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPos(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
  void RemoveAt(POSITION position) { FreeNode(FromPos(position)); }
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    // A null position means "before nothing", so the element goes to the head; InsertAfter
    // likewise appends on null.
    if (!position) return AddHead(newElement);
    Node* p = FromPos(position);
    return InsertNode(p->pPrev, p, newElement);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    Node* p = FromPos(position);
    return InsertNode(p, p->pNext, newElement);
  }
  // The first element equal to searchValue after startAfter (from the head when NULL).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    // Starting after startAfter lets a loop pass each match back in to find the next one; elements
    // are compared with ==.
    Node* p = startAfter ? FromPos(startAfter)->pNext : m_pHead;
    for (; p; p = p->pNext)
      if (p->data == searchValue) return ToPos(p);
    return nullptr;
  }
  POSITION FindIndex(INT_PTR nIndex) const {
    // An index out of range, including on an empty list, gives null; otherwise the walk takes
    // nIndex links from the head, so index 2 in [a,b,c] lands on c.
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* p = m_pHead;
    while (nIndex--) p = p->pNext;
    return ToPos(p);
  }

 private:
  struct Node {
    Node* pNext;
    Node* pPrev;
    TYPE data;
  };
  static POSITION ToPos(Node* p) { return reinterpret_cast<POSITION>(p); }
  static Node* FromPos(POSITION pos) {
    ZASSERT(pos != nullptr);
    return reinterpret_cast<Node*>(pos);
  }
  // A null pPrev makes the new node the head and a null pNext makes it the tail; each of the two
  // link lines writes either the neighbour's pointer or the list's end.
  POSITION InsertNode(Node* pPrev, Node* pNext, ARG_TYPE value) {
    Node* p = new Node{pNext, pPrev, value};
    (pPrev ? pPrev->pNext : m_pHead) = p;
    (pNext ? pNext->pPrev : m_pTail) = p;
    ++m_nCount;
    return ToPos(p);
  }
  // This mirrors InsertNode: a node with no predecessor passes its successor to m_pHead, and one
  // with no successor passes its predecessor to m_pTail.
  void FreeNode(Node* p) {
    (p->pPrev ? p->pPrev->pNext : m_pHead) = p->pNext;
    (p->pNext ? p->pNext->pPrev : m_pTail) = p->pPrev;
    --m_nCount;
    delete p;
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
};

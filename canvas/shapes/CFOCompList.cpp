/*
 * Implements the reference-holding shape list and its iterator. Each link adds one reference to
 * its object, and each unlink, or RemoveAll, releases one only after the node is already off the
 * list. Nodes are carved from malloc'd blocks of the block size and threaded onto a free chain.
 * Removing the last node hands every block back to the heap, so an emptied list holds no memory.
 * The change count rises on every node taken or returned, and serialization writes the count
 * followed by each object in list order.
 */
#include "canvas/shapes/CFOCompList.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOCompList, CObject, VERSIONABLE_SCHEMA | 1)

CFOCompList::CFOCompList(int blockSize) : m_nBlockSize(blockSize <= 0 ? 1 : blockSize) {}

CFOCompList::~CFOCompList() { RemoveAll(); }

// Takes a node from the free chain and allocates a fresh block only when the chain is empty; the
// caller stores the data and splices the node in.
CFOCompList::Node* CFOCompList::NewNode(Node* prev, Node* next) {
  if (m_pNodeFree == nullptr) {
    // One block: its header, then block-size nodes, all pushed on the free chain.
    void* memory = std::malloc(sizeof(Block) + sizeof(Node) * static_cast<std::size_t>(m_nBlockSize));
    if (memory == nullptr) throw std::bad_alloc();
    Block* block = static_cast<Block*>(memory);
    block->pNext = m_pBlocks;
    m_pBlocks = block;
    Node* nodes = reinterpret_cast<Node*>(block + 1);
    // Pushing from the last index down leaves nodes[0] on top of the chain, so a block of 10 hands
    // out nodes 0, 1, ... 9 in address order.
    for (int i = m_nBlockSize - 1; i >= 0; --i) {
      nodes[i].pNext = m_pNodeFree;
      m_pNodeFree = &nodes[i];
    }
  }
  Node* node = m_pNodeFree;
  m_pNodeFree = node->pNext;
  node->pPrev = prev;
  node->pNext = next;
  node->data = nullptr;
  ++m_nCount;
  ++m_nChanges;
  return node;
}

// When the count reaches zero, all blocks are freed, including those still on the free chain. A
// list that fills to 25 nodes with block size 10 and then empties drops from 3 blocks to 0.
void CFOCompList::FreeNode(Node* node) {
  node->data = nullptr;
  node->pNext = m_pNodeFree;
  m_pNodeFree = node;
  --m_nCount;
  ++m_nChanges;
  if (m_nCount == 0) FreeBlocks();
}

// Also clears head, tail and count, so the list is empty afterwards whatever it held; no object is
// released here.
void CFOCompList::FreeBlocks() {
  while (m_pBlocks != nullptr) {
    Block* next = m_pBlocks->pNext;
    std::free(m_pBlocks);
    m_pBlocks = next;
  }
  m_pNodeFree = nullptr;
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
  ++m_nChanges;
}

int CFOCompList::GetBlockCount() const {
  int blocks = 0;
  for (Block* b = m_pBlocks; b != nullptr; b = b->pNext) ++blocks;
  return blocks;
}

// The position must name a valid node; it becomes NULL after the tail, which ends the usual
// forward walk.
FOIUnknown* CFOCompList::GetNext(POSITION& position) const {
  Node* node = reinterpret_cast<Node*>(position);
  position = reinterpret_cast<POSITION>(node->pNext);
  return node->data;
}

FOIUnknown* CFOCompList::GetPrev(POSITION& position) const {
  Node* node = reinterpret_cast<Node*>(position);
  position = reinterpret_cast<POSITION>(node->pPrev);
  return node->data;
}

FOIUnknown* CFOCompList::GetAt(POSITION position) const { return reinterpret_cast<Node*>(position)->data; }

FOIUnknown* CFOCompList::GetHead() const { return m_pNodeHead != nullptr ? m_pNodeHead->data : nullptr; }

FOIUnknown* CFOCompList::GetTail() const { return m_pNodeTail != nullptr ? m_pNodeTail->data : nullptr; }

POSITION CFOCompList::AddHead(FOIUnknown* object) {
  ZASSERT(object != nullptr);
  Node* node = NewNode(nullptr, m_pNodeHead);
  node->data = object;
  if (m_pNodeHead != nullptr) m_pNodeHead->pPrev = node;
  else m_pNodeTail = node;
  m_pNodeHead = node;
  object->AddRef();
  return reinterpret_cast<POSITION>(node);
}

POSITION CFOCompList::AddTail(FOIUnknown* object) {
  ZASSERT(object != nullptr);
  Node* node = NewNode(m_pNodeTail, nullptr);
  node->data = object;
  if (m_pNodeTail != nullptr) m_pNodeTail->pNext = node;
  else m_pNodeHead = node;
  m_pNodeTail = node;
  object->AddRef();
  return reinterpret_cast<POSITION>(node);
}

POSITION CFOCompList::InsertBefore(POSITION position, FOIUnknown* object) {
  if (position == nullptr) return AddHead(object);
  ZASSERT(object != nullptr);
  Node* old = reinterpret_cast<Node*>(position);
  Node* node = NewNode(old->pPrev, old);
  node->data = object;
  if (old->pPrev != nullptr) old->pPrev->pNext = node;
  else m_pNodeHead = node;
  old->pPrev = node;
  object->AddRef();
  return reinterpret_cast<POSITION>(node);
}

POSITION CFOCompList::InsertAfter(POSITION position, FOIUnknown* object) {
  if (position == nullptr) return AddTail(object);
  ZASSERT(object != nullptr);
  Node* old = reinterpret_cast<Node*>(position);
  Node* node = NewNode(old, old->pNext);
  node->data = object;
  if (old->pNext != nullptr) old->pNext->pPrev = node;
  else m_pNodeTail = node;
  old->pNext = node;
  object->AddRef();
  return reinterpret_cast<POSITION>(node);
}

void CFOCompList::AddTailList(const CFOCompList* other) {
  if (other == nullptr) return;
  // Walk a snapshot of the end so that adding a list to itself terminates.
  Node* last = other->m_pNodeTail;
  for (Node* node = other->m_pNodeHead; node != nullptr; node = node->pNext) {
    AddTail(node->data);
    if (node == last) break;
  }
}

// The object is released only after its node is unlinked and freed, so a destructor run by that
// release sees a consistent list.
void CFOCompList::RemoveAt(POSITION position) {
  Node* node = reinterpret_cast<Node*>(position);
  ZASSERT(node != nullptr);
  if (node == m_pNodeHead) m_pNodeHead = node->pNext;
  else node->pPrev->pNext = node->pNext;
  if (node == m_pNodeTail) m_pNodeTail = node->pPrev;
  else node->pNext->pPrev = node->pPrev;
  FOIUnknown* object = node->data;
  FreeNode(node);
  object->Release();
}

void CFOCompList::RemoveAll() {
  // Take the nodes off the list first: a release may delete a shape whose destructor touches lists.
  Node* node = m_pNodeHead;
  m_pNodeHead = m_pNodeTail = nullptr;
  std::vector<FOIUnknown*> objects;
  objects.reserve(static_cast<std::size_t>(m_nCount));
  for (; node != nullptr; node = node->pNext) objects.push_back(node->data);
  FreeBlocks();
  for (FOIUnknown* object : objects) object->Release();
}

void CFOCompList::DetachAll() { FreeBlocks(); }

// Passing a found position as startAfter finds the next occurrence of the same object. In A,B,A
// the first call returns the first node, the next the third, and a third call NULL.
POSITION CFOCompList::Find(FOIUnknown* object, POSITION startAfter) const {
  Node* node = startAfter == nullptr ? m_pNodeHead : reinterpret_cast<Node*>(startAfter)->pNext;
  for (; node != nullptr; node = node->pNext)
    if (node->data == object) return reinterpret_cast<POSITION>(node);
  return nullptr;
}

void CFOCompList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
    for (Node* node = m_pNodeHead; node != nullptr; node = node->pNext) ar.WriteObject(node->data);
  } else {
    // Loaded objects are appended after any already in the list. A missing object aborts the load
    // with badIndex and leaves those read so far in the list.
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
      FOIUnknown* object = static_cast<FOIUnknown*>(ar.ReadObject(RUNTIME_CLASS(FOIUnknown)));
      if (object == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
      AddTail(object);
    }
  }
}

// Only a different, non-NULL list resets the position to its head; passing the current list again
// keeps the place.
void CFOCompIterator::SetList(CFOCompList* list) {
  if (list != nullptr && list != m_pList) {
    m_pList = list;
    m_position = list->GetHeadPosition();
  }
}

// FALSE for no list or an empty one; then the position is NULL and GetCurrent returns NULL.
BOOL CFOCompIterator::MoveFirst() {
  if (m_pList == nullptr) return FALSE;
  m_position = m_pList->GetHeadPosition();
  return !m_pList->IsEmpty();
}

BOOL CFOCompIterator::MoveLast() {
  if (m_pList == nullptr) return FALSE;
  m_position = m_pList->GetTailPosition();
  return !m_pList->IsEmpty();
}

FOIUnknown* CFOCompIterator::GetCurrent() {
  if (m_pList == nullptr || m_position == nullptr) return nullptr;
  return m_pList->GetAt(m_position);
}

void CFOCompIterator::RemoveCurrent() {
  if (m_pList == nullptr || m_position == nullptr) return;
  m_pList->RemoveAt(m_position);
  m_position = nullptr;
}

// Does nothing once the position is NULL, so stepping past the tail stays at NULL.
void CFOCompIterator::MoveNext() {
  if (m_pList == nullptr || m_position == nullptr) return;
  m_pList->GetNext(m_position);
}

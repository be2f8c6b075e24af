// The one container of shapes, ports and links: an ordered, doubly linked list that holds one
// reference on every object it contains, so a shape may sit in several lists at once (the board, the
// selection, an undo action) and lives until the last of them lets it go. Nodes are cut from blocks
// and recycled through a free chain.
#pragma once

#include "canvas/shapes/FOIUnknown.h"
#include "framework/core/CObject.h"
#include "framework/core/Collections.h"


class CFOCompList : public CObject {
  DECLARE_SERIAL(CFOCompList)

 public:
  explicit CFOCompList(int blockSize = 10);
  CFOCompList(const CFOCompList&) = delete;
  CFOCompList& operator=(const CFOCompList&) = delete;
  ~CFOCompList() override;

  int GetCount() const { return m_nCount; }
  // Grows with every node linked or unlinked: a figure derived from the list's contents stays true
  // while this count does.
  unsigned GetChangeCount() const { return m_nChanges; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
  POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
  FOIUnknown* GetNext(POSITION& position) const;
  FOIUnknown* GetPrev(POSITION& position) const;
  FOIUnknown* GetAt(POSITION position) const;
  FOIUnknown* GetHead() const;
  FOIUnknown* GetTail() const;

  // Each links the object (never NULL), adds a reference and returns the new node's position.
  POSITION AddHead(FOIUnknown* object);
  POSITION AddTail(FOIUnknown* object);
  POSITION InsertBefore(POSITION position, FOIUnknown* object);
  POSITION InsertAfter(POSITION position, FOIUnknown* object);
  void AddTailList(const CFOCompList* other);

  // Unlinks the node and releases its object.
  void RemoveAt(POSITION position);
  void RemoveAll();
  // Empties the list without releasing: the references pass to the caller.
  void DetachAll();

  POSITION Find(FOIUnknown* object, POSITION startAfter = nullptr) const;

  void Serialize(CArchive& ar) override;

  // Number of node blocks currently allocated.
  int GetBlockCount() const;

 private:
  struct Node {
    Node* pNext;
    Node* pPrev;
    FOIUnknown* data;
  };
  struct Block {
    Block* pNext;
  };

  Node* NewNode(Node* prev, Node* next);
  void FreeNode(Node* node);
  void FreeBlocks();

  Node* m_pNodeHead = nullptr;
  Node* m_pNodeTail = nullptr;
  int m_nCount = 0;
  unsigned m_nChanges = 0;
  Node* m_pNodeFree = nullptr;
  Block* m_pBlocks = nullptr;
  int m_nBlockSize;
};

// Walks a shape list for the model, the view and the application.
class CFOCompIterator {
 public:
  CFOCompIterator() = default;
  explicit CFOCompIterator(CFOCompList* list) { SetList(list); }
  virtual ~CFOCompIterator() = default;

  virtual void SetList(CFOCompList* list);
  virtual BOOL MoveLast();
  virtual BOOL MoveFirst();
  virtual FOIUnknown* GetCurrent();
  // The position is no longer valid afterwards; position again before reading on.
  virtual void RemoveCurrent();
  void MoveNext();

 private:
  POSITION m_position = nullptr;
  CFOCompList* m_pList = nullptr;
};

// The object model the archive fuzz target loads, and the writer of its seed corpus
// (tests/framework/core checks that the committed seeds are what this writer makes).
// Include it in exactly one source file of a program: it defines the class records.
#pragma once

#include <set>
#include <vector>

#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/core/CollectionClasses.h"

// A node with a name, owned children (read through the owned-slot read), a peer it only refers
// to, a number and a block of raw bytes. Every live node is in LiveNodes(), so a harness can
// free what a damaged load left behind.
class CFuzzNode : public CObject {
  DECLARE_SERIAL(CFuzzNode)

 public:
  CFuzzNode() { LiveNodes().insert(this); }
  ~CFuzzNode() override {
    for (CFuzzNode* child : m_children) delete child;
    LiveNodes().erase(this);
  }
  static std::set<CFuzzNode*>& LiveNodes() {
    static std::set<CFuzzNode*> live;
    return live;
  }

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_name << m_value;
      ar.WriteCount(m_children.size());
      for (CFuzzNode* child : m_children) ar << child;
      ar << m_pPeer;
      ar << static_cast<DWORD>(m_bytes.size());
      ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    } else {
      ar >> m_name >> m_value;
      DWORD_PTR nCount = ar.ReadCount();
      ar.EnsureRemainingCount(nCount, 2);
      for (DWORD_PTR i = 0; i < nCount; ++i) {
        CFuzzNode* child = ReadOwned<CFuzzNode>(ar);
        if (!child) AfxThrowArchiveException(CArchiveException::badIndex);
        child->m_pOwner = this;
        m_children.push_back(child);
      }
      m_pPeer = ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
      DWORD nBytes;
      ar >> nBytes;
      ar.EnsureRemaining(nBytes);
      m_bytes.resize(nBytes);
      if (ar.Read(m_bytes.data(), nBytes) != nBytes) AfxThrowArchiveException(CArchiveException::endOfFile);
    }
  }

  CString m_name;
  double m_value = 0;
  std::vector<CFuzzNode*> m_children;
  CObject* m_pPeer = nullptr;  // not owned
  CFuzzNode* m_pOwner = nullptr;
  std::vector<BYTE> m_bytes;
};

IMPLEMENT_SERIAL(CFuzzNode, CObject, VERSIONABLE_SCHEMA | 1)

// The node and the framework's value collections. The object collections (CObArray, CObList,
// CMapWordToOb) own nothing, so what they hold when a load fails belongs to code that reads
// them with its own checks; they are left out here.
inline void RegisterArchiveFuzzClasses() {
  AfxRegisterClass(RUNTIME_CLASS(CFuzzNode));
  AfxRegisterClass(RUNTIME_CLASS(CStringArray));
  AfxRegisterClass(RUNTIME_CLASS(CByteArray));
  AfxRegisterClass(RUNTIME_CLASS(CDWordArray));
}

// Loads objects until the data ends or is found damaged, then frees everything it made.
// Returns the number of objects read.
inline int LoadArchiveFuzzInput(const BYTE* data, std::size_t size) {
  std::vector<BYTE> copy(data, data + size);
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  std::set<CObject*> topLevel;
  int nRead = 0;
  {
    CArchive ar(&file, CArchive::load);
    try {
      while (ar.GetBytesRemaining() > 0) {
        CObject* pOb = ar.ReadObject(nullptr);
        if (pOb && !pOb->IsKindOf(RUNTIME_CLASS(CFuzzNode))) topLevel.insert(pOb);
        ++nRead;
      }
      ar.Close();
    } catch (CException* e) {
      e->Delete();
      ar.Abort();
    }
  }
  for (CObject* pOb : topLevel) delete pOb;
  // Nodes nobody owns: the top level and new nodes that arrived through peer slots.
  for (bool freed = true; freed;) {
    freed = false;
    for (CFuzzNode* node : CFuzzNode::LiveNodes()) {
      if (!node->m_pOwner) {
        delete node;
        freed = true;
        break;
      }
    }
  }
  return nRead;
}

// The seeds: archives our own writer makes.
inline std::vector<std::vector<BYTE>> MakeArchiveFuzzSeeds() {
  auto store = [](auto fill) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      fill(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  std::vector<std::vector<BYTE>> seeds;
  seeds.push_back(store([](CArchive& ar) {
    CFuzzNode root;
    root.m_name = u"board";
    root.m_value = 1.5;
    auto* a = new CFuzzNode;
    a->m_name = CString(u'\x4E2D', 300);
    a->m_bytes = {1, 2, 3, 4};
    auto* b = new CFuzzNode;
    b->m_pPeer = a;
    b->m_pOwner = &root;
    a->m_pOwner = &root;
    root.m_children = {a, b};
    root.m_pPeer = &root;
    ar << &root << static_cast<CObject*>(nullptr) << a;
  }));
  seeds.push_back(store([](CArchive& ar) {
    CStringArray strings;
    strings.Add(u"");
    strings.Add(u"text");
    strings.Add(CString(u'x', 300));
    CFuzzNode node;
    ar << &strings << &node << &strings;
  }));
  seeds.push_back(store([](CArchive& ar) {
    std::vector<CFuzzNode> nodes(40);
    for (CFuzzNode& n : nodes) ar << &n;
  }));
  return seeds;
}

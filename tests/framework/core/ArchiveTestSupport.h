// Small serialisable classes and byte helpers shared by the archive tests.
#pragma once

#include <string>
#include <vector>

#include "tests/framework/core/CoreHeaders.h"

// A versionable object with one number.
class CTestShape : public CObject {
  DECLARE_SERIAL(CTestShape)

 public:
  int m_n = 0;
  UINT m_nLoadedSchema = 0;
  void Serialize(CArchive& ar) override;
};

// A schema-0 object that is not versionable.
class CTestPlain : public CObject {
  DECLARE_SERIAL(CTestPlain)

 public:
  void Serialize(CArchive&) override {}
};

// A node owning its one child, read through the owned-slot read.
class CTestNode : public CObject {
  DECLARE_SERIAL(CTestNode)

 public:
  ~CTestNode() override { delete m_pChild; }
  CString m_name;
  CTestNode* m_pChild = nullptr;
  void Serialize(CArchive& ar) override;
};

// Holds a reference (not ownership) to any object.
class CTestRef : public CObject {
  DECLARE_SERIAL(CTestRef)

 public:
  CObject* m_pPeer = nullptr;
  void Serialize(CArchive& ar) override;
};

// Runs out of memory while loading, as a count a file gets past the checks might make it.
class CTestGreedy : public CObject {
  DECLARE_SERIAL(CTestGreedy)

 public:
  void Serialize(CArchive& ar) override;
};

// Registered nowhere: its name must not load.
class CTestUnregistered : public CObject {
  DECLARE_SERIAL(CTestUnregistered)
};

void RegisterArchiveTestClasses();

using Bytes = std::vector<BYTE>;

template <class Fn>
Bytes StoreBytes(Fn fn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fn(ar);
    ar.Close();
  }
  Bytes out(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// Runs fn on a loading archive over a copy of the bytes; returns the cause of the
// CArchiveException it raised, or -1 when none.
template <class Fn>
int LoadBytes(const Bytes& bytes, Fn fn) {
  Bytes copy(bytes);
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  try {
    fn(ar);
  } catch (CArchiveException* e) {
    int cause = e->m_cause;
    e->Delete();
    ar.Abort();
    return cause;
  }
  ar.Close();
  return -1;
}

Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Latin1(const char* text);

/*
 * Registers the shared test classes and implements their serialisation for the archive tests,
 * which write with StoreBytes and read with LoadBytes. The loading side of CTestShape keeps the
 * schema it found, and CTestNode reads its child as owned. CTestGreedy throws std::bad_alloc so
 * the tests can see which cause the archive reports for a failed allocation.
 */
#include "tests/framework/core/ArchiveTestSupport.h"

#include <cstring>
#include <new>

IMPLEMENT_SERIAL(CTestShape, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestPlain, CObject, 0)
IMPLEMENT_SERIAL(CTestNode, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestRef, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CTestUnregistered, CObject, 1)
IMPLEMENT_SERIAL(CTestGreedy, CObject, 0)

void CTestShape::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_n;
  } else {
    m_nLoadedSchema = ar.GetObjectSchema();
    ar >> m_n;
  }
}

void CTestNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_name << m_pChild;
  } else {
    ar >> m_name;
    // ReadOwned hands the child to this node, so the destructor's delete of m_pChild frees it; the
    // tests expect it to refuse a back-reference or an object of another class.
    m_pChild = ReadOwned<CTestNode>(ar);
  }
}

void CTestRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_pPeer;
  } else {
    ar >> m_pPeer;
  }
}

void CTestGreedy::Serialize(CArchive& ar) {
  if (ar.IsLoading()) throw std::bad_alloc();
}

void RegisterArchiveTestClasses() {
  RegisterFrameworkClasses();
  AfxRegisterClass(RUNTIME_CLASS(CTestShape));
  AfxRegisterClass(RUNTIME_CLASS(CTestPlain));
  AfxRegisterClass(RUNTIME_CLASS(CTestNode));
  AfxRegisterClass(RUNTIME_CLASS(CTestRef));
  // CTestUnregistered is left out here, which is what UnregisteredNamesFailCleanly and the
  // unregistered-class damage case depend on.
  AfxRegisterClass(RUNTIME_CLASS(CTestGreedy));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Latin1(const char* text) { return Bytes(text, text + std::strlen(text)); }

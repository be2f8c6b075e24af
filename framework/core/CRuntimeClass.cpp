/*
 * Keeps the by-name class registry and implements lookup, creation and the archive form of a class
 * record. Registration fills the registry, and name lookups search it in insertion order. Creation
 * by name goes through lookup and then the record's factory.
 */
#include "framework/core/CRuntimeClass.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/CArchive.h"
#include "framework/core/CObject.h"
#include "platform/base/WideString.h"

namespace {

// A function-local static is built on first use, so registration during any static initialisation
// finds it ready.
std::vector<CRuntimeClass*>& RuntimeClassRegistry() {
  static std::vector<CRuntimeClass*> registry;
  return registry;
}

}  // namespace

// A class without a factory gives null instead of an object.
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// Walks the base-class chain starting with this class, so a class counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

// A linear, case-sensitive search in which the first match wins.
CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  for (CRuntimeClass* p : RuntimeClassRegistry())
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  // Class names are 8-bit; a wide name with a unit above 0xFF names no class.
  std::string name;
  for (LPCWSTR p = lpszClassName; *p; ++p) {
    if (*p > 0xFF) return nullptr;
    name.push_back(static_cast<char>(*p));
  }
  return FromName(name.c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
  // Only the low 16 bits of the schema are written, so the VERSIONABLE_SCHEMA bit is not part of
  // the stored record.
  ar << static_cast<WORD>(m_wSchema & 0xFFFF) << nLen;
  ar.Write(m_lpszClassName, nLen);
}

void AfxRegisterClass(CRuntimeClass* pClass) {
  std::vector<CRuntimeClass*>& registry = RuntimeClassRegistry();
  // Checking by pointer makes repeat calls harmless.
  for (CRuntimeClass* p : registry)
    if (p == pClass) return;
  registry.push_back(pClass);
}

// The class record of the object model: the 8-bit class name, the schema number written into
// archives, the factory for creatable classes and the base class. Records are plain constant
// data; a library makes its classes findable by name with one Register...Classes() call, because a
// static library drops self-registering objects nobody references.
#pragma once

#include "platform/base/WinTypes.h"

class CObject;
class CArchive;

// A versionable class accepts any schema number when loading and reports it through
// CArchive::GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;

  // A new object of this class, or NULL when the class is not creatable.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return (m_wSchema & 0xFFFF) != 0xFFFF; }

  // Lookup among the registered classes; NULL when no class of that name is registered.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CRuntimeClass* FromName(LPCWSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCWSTR lpszClassName);

  // The archive's class record: WORD schema, WORD name length, the 8-bit name.
  void Store(CArchive& ar) const;
};

// Makes a class findable by name (idempotent). Each library's Register...Classes() calls this.
void AfxRegisterClass(CRuntimeClass* pClass);

// Registers the serialisable classes of the framework core (CObject, the object collections).
void RegisterFrameworkClasses();

// The root of the object model: runtime class information, kind-of tests and serialisation.
#pragma once

#include "framework/core/CRuntimeClass.h"

// Every class in the model derives from this. A subclass gets its own class record and
// GetRuntimeClass override through the DECLARE_/IMPLEMENT_ macro pairs below.
class CObject {
 public:
  virtual ~CObject() = default;

  // Virtual so that IsKindOf and IsSerializable, called through a base pointer, see the record of
  // the most derived class that used DECLARE_DYNAMIC or one of its extensions.
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;
  // Does nothing here; serialisable classes override it.
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  // The constructors and copy operations are protected, so only subclasses create the CObject
  // part.
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Token-pastes to the static record: RUNTIME_CLASS(CSharedFile) becomes
// &CSharedFile::classCSharedFile.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                 \
 public:                                                            \
  static CRuntimeClass class##class_name;                           \
  static CRuntimeClass* GetThisClass() { return &class##class_name; } \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// Defines the static record and the GetRuntimeClass override. The record holds the name string,
// size, schema, factory and base-class pointer, and IsDerivedFrom follows that base pointer.
#define ZURERER_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)             \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                 (wSchema), (pfnNew), RUNTIME_CLASS(base_class_name)}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Schema 0xFFFF and no factory: the class answers kind-of tests but is neither serialisable nor
// creatable by name.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  ZURERER_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The factory default-constructs the class, so the class needs an accessible default constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)            \
  CObject* class_name::CreateObject() { return new class_name; } \
  ZURERER_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The typed extraction reads through CArchive::ReadObject with the class as the one required.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                    \
  CObject* class_name::CreateObject() { return new class_name; }                                \
  ZURERER_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                        \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                   \
    return ar;                                                                                  \
  }

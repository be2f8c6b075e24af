/*
 * Keeps a board's or shape's property objects in a CObList that owns them. Every removal path
 * deletes what it takes out, and Add, Replace and CopyReversedFrom store clones, so callers keep
 * their own objects. Lookup by id runs from the head, except in Remove, which searches from the
 * tail. Value access stops at the first object that accepts the id.
 */
#include "canvas/boards/CFOPropertyList.h"

#include "canvas/boards/CFOBaseProperties.h"
#include "framework/core/CArchive.h"

CFOPropertyList::~CFOPropertyList() { RemoveAll(); }

void CFOPropertyList::RemoveAll() {
  while (!m_objects.IsEmpty()) delete static_cast<CFOBaseProperties*>(m_objects.RemoveHead());
}

void CFOPropertyList::AddTail(CFOBaseProperties* properties) { m_objects.AddTail(properties); }

BOOL CFOPropertyList::Add(const CFOBaseProperties* properties) {
  // The duplicate check looks at the id only. An object whose id is already listed is never
  // cloned, and a NULL argument adds nothing.
  if (properties == nullptr || Find(properties->GetObjectId()) != nullptr) return FALSE;
  CFOBaseProperties* clone = properties->Clone();
  if (clone == nullptr) return FALSE;
  m_objects.AddTail(clone);
  return TRUE;
}

BOOL CFOPropertyList::Attach(CFOBaseProperties* properties) {
  const BOOL added = Add(properties);
  // Deleting NULL does nothing, so Attach(NULL) simply returns FALSE.
  delete properties;
  return added;
}

BOOL CFOPropertyList::Remove(int id) {
  // The search runs from the tail, so when AddTail has left two objects with one id, the later one
  // is removed. The position is copied before GetPrev moves pos on.
  for (POSITION pos = m_objects.GetTailPosition(); pos != nullptr;) {
    const POSITION at = pos;
    CFOBaseProperties* properties = static_cast<CFOBaseProperties*>(m_objects.GetPrev(pos));
    if (properties->GetObjectId() == id) {
      m_objects.RemoveAt(at);
      delete properties;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CFOPropertyList::Replace(const CFOBaseProperties* properties) {
  if (properties == nullptr) return FALSE;
  for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    CFOBaseProperties* existing = static_cast<CFOBaseProperties*>(m_objects.GetNext(pos));
    if (existing->GetObjectId() == properties->GetObjectId()) {
      // The clone is made before anything is deleted, so if cloning fails the list keeps its old
      // object.
      CFOBaseProperties* clone = properties->Clone();
      if (clone == nullptr) return FALSE;
      m_objects.SetAt(at, clone);
      delete existing;
      return TRUE;
    }
  }
  return FALSE;
}

CFOBaseProperties* CFOPropertyList::Find(int id) const {
  for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
    CFOBaseProperties* properties = static_cast<CFOBaseProperties*>(m_objects.GetNext(pos));
    if (properties->GetObjectId() == id) return properties;
  }
  return nullptr;
}

void CFOPropertyList::CopyReversedFrom(const CFOPropertyList& source) {
  RemoveAll();
  for (POSITION pos = source.m_objects.GetHeadPosition(); pos != nullptr;) {
    const CFOBaseProperties* properties = static_cast<const CFOBaseProperties*>(source.m_objects.GetNext(pos));
    // Clones that fail are skipped. With a source of A, B, C, this list ends as C, B, A.
    if (CFOBaseProperties* clone = properties->Clone()) m_objects.AddHead(clone);
  }
}

BOOL CFOPropertyList::SetPropValue(int propId, const CFOPropertyValue& value) {
  for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CFOBaseProperties*>(m_objects.GetNext(pos))->SetPropValue(propId, value)) return TRUE;
  return FALSE;
}

BOOL CFOPropertyList::GetPropValue(CFOPropertyValue& value, int propId) const {
  for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
    if (static_cast<const CFOBaseProperties*>(m_objects.GetNext(pos))->GetPropValue(value, propId)) return TRUE;
  return FALSE;
}

void CFOPropertyList::Store(CArchive& ar) const {
  ar << static_cast<DWORD>(m_objects.GetCount());
  for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_objects.GetNext(pos));
}

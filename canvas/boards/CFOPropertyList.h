// The list of property objects that a shape and a board each carry: the list owns its objects,
// keeps at most one per id when filled through Add, and offers property values to them in list
// order. It knows nothing of who holds it: what a change means for the holder (a board's modified
// flag, the shapes' order-number cache) is the holder's to decide, so every changing call says
// whether it changed anything.
#pragma once

#include "framework/core/CollectionClasses.h"

class CArchive;
class CFOBaseProperties;
class CFOPropertyValue;

class CFOPropertyList {
 public:
  CFOPropertyList() = default;
  CFOPropertyList(const CFOPropertyList&) = delete;
  CFOPropertyList& operator=(const CFOPropertyList&) = delete;
  ~CFOPropertyList();

  // Deletes every object.
  void RemoveAll();
  // Takes the object as it is, even when its id is already there (a stored list may hold two).
  void AddTail(CFOBaseProperties* properties);
  // A clone is appended unless an object with the id is there; the caller keeps the given object.
  BOOL Add(const CFOBaseProperties* properties);
  // As Add, and the given object is deleted either way.
  BOOL Attach(CFOBaseProperties* properties);
  // Removes and deletes the last object with the id.
  BOOL Remove(int id);
  // The first object with the id is deleted and a clone of the given one takes its place.
  BOOL Replace(const CFOBaseProperties* properties);
  // The first object with the id, or NULL.
  CFOBaseProperties* Find(int id) const;
  // Empties this list, then puts a clone of each of the source's objects at the head, so the copy
  // holds them in reverse order (stored documents were copied this way; the order is theirs).
  void CopyReversedFrom(const CFOPropertyList& source);

  // TRUE at the first object, in list order, that takes the value or knows the id.
  BOOL SetPropValue(int propId, const CFOPropertyValue& value);
  BOOL GetPropValue(CFOPropertyValue& value, int propId) const;

  int GetCount() const { return static_cast<int>(m_objects.GetCount()); }
  const CObList& GetList() const { return m_objects; }
  // The count as a 32-bit value, then each object.
  void Store(CArchive& ar) const;

 private:
  CObList m_objects;
};

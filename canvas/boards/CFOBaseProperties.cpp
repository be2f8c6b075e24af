/*
 * Implements the base property object, whose only state is its id. Copying, comparing and
 * serialising all act on that one value. Saving to and loading from a file wrap Serialize in
 * archive helpers, with ReleaseArchiveFile as their cleanup step.
 */
#include "canvas/boards/CFOBaseProperties.h"

#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOBaseProperties, CObject, VERSIONABLE_SCHEMA | 1)

CFOBaseProperties::CFOBaseProperties() : m_nObjectId(FO_COMP_PROPERTIES_ID) {}

CFOBaseProperties::CFOBaseProperties(int id) : m_nObjectId(id) {}

// The copy takes only the id; the CObject base is built fresh rather than copied.
CFOBaseProperties::CFOBaseProperties(const CFOBaseProperties& other) : CObject(), m_nObjectId(other.m_nObjectId) {}

void CFOBaseProperties::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The id is written as a LONG and read back into a LONG, so storing and loading use the same
    // width.
    ar << static_cast<LONG>(m_nObjectId);
  } else {
    LONG id = 0;
    ar >> id;
    m_nObjectId = id;
  }
}

BOOL CFOBaseProperties::SetPropValue(const int& /*propId*/, const CFOPropertyValue& /*value*/) { return FALSE; }

BOOL CFOBaseProperties::GetPropValue(CFOPropertyValue& /*value*/, const int& /*propId*/) const { return FALSE; }

// Builds the object with this class's copy constructor; a subclass that does not override this is
// cloned as a plain base object.
CFOBaseProperties* CFOBaseProperties::Clone() const { return new CFOBaseProperties(*this); }

CFOBaseProperties* CFOBaseProperties::CopyFrom(const CFOBaseProperties* other) {
  // A null source leaves the id unchanged; this object is returned either way, so calls can be
  // chained.
  if (other != nullptr) m_nObjectId = other->m_nObjectId;
  return this;
}

BOOL CFOBaseProperties::IsEqual(const CFOBaseProperties* other) const {
  return other != nullptr && other->m_nObjectId == m_nObjectId;
}

BOOL CFOBaseProperties::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOBaseProperties::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOBaseProperties::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

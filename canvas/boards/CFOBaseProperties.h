// Base of every property object: a serialisable bundle of values that a shape or a board carries,
// identified by its property-object id (5001 shape, 5020 form, 5030 page properties). Owners keep
// at most one object per id.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CArchive;
class CFile;
class CFOPropertyValue;

constexpr int FO_COMP_PROPERTIES_ID = 5001;
constexpr int FO_FORM_PROPERTIES_ID = 5020;
constexpr int FO_PAGE_PROPERTIES_ID = 5030;

class CFOBaseProperties : public CObject {
  DECLARE_SERIAL(CFOBaseProperties)

 public:
  CFOBaseProperties();
  explicit CFOBaseProperties(int id);
  CFOBaseProperties(const CFOBaseProperties& other);
  ~CFOBaseProperties() override = default;

  int GetObjectId() const { return m_nObjectId; }

  // The id as one 32-bit value; subclasses call this first.
  void Serialize(CArchive& ar) override;
  // TRUE when the id belongs to this kind and the value was taken; the base knows no id.
  virtual BOOL SetPropValue(const int& propId, const CFOPropertyValue& value);
  virtual BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const;
  // A new object of the same class and contents; the caller owns it.
  virtual CFOBaseProperties* Clone() const;
  virtual CFOBaseProperties* CopyFrom(const CFOBaseProperties* other);
  virtual BOOL IsEqual(const CFOBaseProperties* other) const;
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);

 protected:
  int m_nObjectId;
};

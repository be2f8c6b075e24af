// The lecture's background-music list, stored without a class record: a reserved number, then the
// files in play order as CTRItemData objects, which the document owns.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CollectionClasses.h"

class CMusicData : public CObject {
  DECLARE_SERIAL(CMusicData)

 public:
  CMusicData() = default;
  ~CMusicData() override;
  CMusicData(const CMusicData&) = delete;
  CMusicData& operator=(const CMusicData&) = delete;

  // Loading takes only new CTRItemData objects; a NULL or repeated entry is damage.
  void Serialize(CArchive& ar) override;
  // Deletes every entry.
  void RemoveAll();

  DWORD m_dwReserved = 0;
  CObArray m_items;  // CTRItemData*, owned
};

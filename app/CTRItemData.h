// One entry of a list that names a file (the music list). The row's name and type texts are the
// panes' and are not stored.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CTRItemData : public CObject {
  DECLARE_SERIAL(CTRItemData)

 public:
  CTRItemData() = default;
  // The path.
  void Serialize(CArchive& ar) override;

  CString m_strPath;
  CString m_strListName;
  CString m_strListType;
};

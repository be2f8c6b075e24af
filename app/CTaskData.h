// A task of the lecture's task list: a file to open or a web address, with the name shown for it.
#pragma once

#include "app/CTRItemData.h"

class CTaskData : public CTRItemData {
  DECLARE_SERIAL(CTaskData)

 public:
  enum Kind { kFile = 1, kWeb = 2 };

  CTaskData() = default;
  // Path, display name, kind.
  void Serialize(CArchive& ar) override;
  // Leading blanks go from the path. Only an http:// or https:// address is a web task, shown as it
  // is; anything else is a file, shown by its name and extension (or its whole path).
  void vUpdateType();

  CString m_strDisplayName;
  int m_nKind = kFile;
};

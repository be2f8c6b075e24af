// The recent-file list: the most recent first, kept in the profile as section/"File1".."FileN".
#pragma once

#include <vector>

#include "framework/core/CString.h"

class CCmdUI;

class CRecentFileList {
 public:
  CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize);

  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_files.size()); }
  CString operator[](int nIndex) const;
  // Puts the path first, dropping an older entry of the same path (compared without case) and the
  // oldest entry when the list is full; then writes the list to the profile.
  virtual void Add(LPCWSTR lpszPathName);
  virtual void Remove(int nIndex);
  virtual void ReadList();
  virtual void WriteList();
  // A menu's recent-file item becomes one item per file ("&1 path", ...) in its place; an empty
  // list leaves it greyed. Another user-interface item is enabled and named after the newest file.
  virtual void UpdateMenu(CCmdUI* pCmdUI);
  virtual ~CRecentFileList() = default;

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;

 private:
  int m_nSize;
  std::vector<CString> m_files;
};

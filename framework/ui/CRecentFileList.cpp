#include "framework/ui/CRecentFileList.h"

#include <algorithm>

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CWinApp.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(std::max(nSize, 0)) {}

CString CRecentFileList::operator[](int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_files[static_cast<size_t>(nIndex)] : CString();
}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
  CString path(lpszPathName);
  m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                               [&](const CString& f) { return f.CompareNoCase(path) == 0; }),
                m_files.end());
  m_files.insert(m_files.begin(), path);
  if (GetCount() > m_nSize) m_files.resize(static_cast<size_t>(m_nSize));
  WriteList();
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_files.erase(m_files.begin() + nIndex);
  WriteList();
}

void CRecentFileList::ReadList() {
  m_files.clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    CString path = app->GetProfileString(m_strSectionName, entry);
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    if (i < GetCount())
      app->WriteProfileString(m_strSectionName, entry, m_files[static_cast<size_t>(i)]);
    else
      app->WriteProfileString(m_strSectionName, entry, nullptr);
  }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetCount() > 0);
  if (GetCount() > 0) pCmdUI->SetText(m_files[0]);
}

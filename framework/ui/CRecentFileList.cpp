/*
 * Keeps a newest-first list of paths, at most m_nSize long, mirrors it to the application profile
 * and shows it in menus. Add and Remove change the vector and then rewrite the profile through
 * WriteList, while ReadList rebuilds the vector from the profile.
 */
#include "framework/ui/CRecentFileList.h"

#include <algorithm>

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CWinApp.h"

// A negative size becomes 0, which makes Add do nothing and leaves ReadList and WriteList with no
// entries to visit.
CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(std::max(nSize, 0)) {}

CString CRecentFileList::operator[](int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_files[static_cast<size_t>(nIndex)] : CString();
}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
  CString path(lpszPathName);
  // Duplicates are removed before the insert: adding "b" to [a, B, c] gives [b, a, c], and adding
  // d to the full list [a, b, c] gives [d, a, b, c], which is then cut back to [d, a, b].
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
    // Entry numbers start at 1, so slot 0 uses the format with 1; empty values are skipped, so
    // gaps in the profile close up.
    entry.Format(m_strEntryFormat, i + 1);
    CString path = app->GetProfileString(m_strSectionName, entry);
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // Every slot up to m_nSize is written, and those past the count get a null value, so entries
  // from a longer earlier list are not kept as they were.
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
  if (GetCount() == 0) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CMenu* menu = pCmdUI->m_pMenu;
  if (menu == nullptr) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(m_files[0]);
    return;
  }
  // The placeholder item gives way to one item per file, numbered from 1, in its place.
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
  for (int i = 0; i < GetCount(); ++i) {
    CString path = m_files[static_cast<size_t>(i)];
    // Doubling & keeps a path's ampersands as text, because a single & in menu text marks the next
    // character as the mnemonic.
    path.Replace(u"&", u"&&");
    CString text;
    text.Format(u"&%d %s", i + 1, static_cast<LPCWSTR>(path));
    menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(i), MF_STRING | MF_BYPOSITION, m_nStart + static_cast<UINT>(i),
                     text);
  }
  // The update of the popup goes on after the last file.
  pCmdUI->m_nIndex += static_cast<UINT>(GetCount() - 1);
  pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
  pCmdUI->m_bEnableChanged = TRUE;
}

/*
 * Keeps the first non-flag argument as the file to open.
 */
#include "framework/ui/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL) {
  if (bFlag || !m_strFileName.IsEmpty()) return;
  m_strFileName = pszParam;
  m_nShellCommand = FileOpen;
}

/*
 * Stores a task's path, display name and kind in that order and reads them back in the same order.
 * vUpdateType derives the kind and the display name from the path.
 */
#include "app/CTaskData.h"

#include "app/ExceptionReport.h"
#include "framework/core/CArchive.h"
#include "support/CPathSplitter.h"

IMPLEMENT_SERIAL(CTaskData, CTRItemData, 1)

void CTaskData::Serialize(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      ar << m_strPath << m_strDisplayName << static_cast<DWORD>(m_nKind);
      return;
    }
    ar >> m_strPath >> m_strDisplayName >> m_nKind;
  } catch (CException* e) {
    zurerer::ReportFrameworkException(e, u"CTaskData", u"Serialize");
    throw;
  }
}

void CTaskData::vUpdateType() {
  // The stored path itself loses its leading blanks, so the scheme test and the display name both
  // see it without them.
  m_strPath.TrimLeft();
  // "httpd.conf" or "http-tool" are files: a web address needs its scheme and "://".
  if (m_strPath.Left(7).CompareNoCase(u"http://") == 0 || m_strPath.Left(8).CompareNoCase(u"https://") == 0) {
    m_nKind = kWeb;
    m_strDisplayName = m_strPath;
    return;
  }
  // Anything without a web scheme is a file, shown by the name and extension parts the splitter
  // gives. When the splitter gives nothing, the whole path is shown instead.
  m_nKind = kFile;
  CPathSplitter splitter;
  m_strDisplayName = splitter.Split(m_strPath, CPathSplitter::kName | CPathSplitter::kExtension);
  if (m_strDisplayName.IsEmpty()) m_strDisplayName = m_strPath;
}

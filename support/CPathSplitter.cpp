#include "support/CPathSplitter.h"

#include "platform/base/WideString.h"
#include "support/CatchProtocol.h"

CString CPathSplitter::Split(LPCWSTR pszPath, UINT nFlags) {
  return zurerer::RunGuarded(u"CPathSplitter", u"Split", CString(), [&] {
    // The parts are not limited in length, so a long path is never cut.
    zurerer::PathParts parts = zurerer::SplitPath(pszPath ? pszPath : u"");
    CString strResult;
    if (nFlags & kDrive) strResult += parts.drive.c_str();
    if (nFlags & kFolder) strResult += parts.dir.c_str();
    if (nFlags & kName) strResult += parts.fname.c_str();
    if (nFlags & kExtension) strResult += parts.ext.c_str();
    return strResult;
  });
}

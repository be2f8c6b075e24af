// Reports of framework exceptions caught by the program's loaders and painters, in the catch
// protocol's words: "Exception Reason: <reason>; At: <class>::<method>" when the exception names a
// reason, else "Exception At: <class>::<method>". The exception is not deleted.
#pragma once

#include "platform/base/WinTypes.h"

class CException;

namespace zurerer {

void ReportFrameworkException(const CException* e, LPCWSTR pszClass, LPCWSTR pszMethod);

// Whether the path names something that exists and is not a folder.
bool IsExistingFile(LPCWSTR path);

}  // namespace zurerer

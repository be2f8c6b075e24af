/*
 * Splits by cutting each found piece and its delimiter off the front of a working copy.
 */
#include "support/CStringUtil.h"

#include "support/CatchProtocol.h"

void CStringUtil::vSplit(const CString& strText, const CString& strDelimiter, CStringArray& arList) {
  zurerer::RunGuarded(u"CStringUtil", u"vSplit", [&] {
    CString strRest = strText;
    if (strDelimiter.IsEmpty()) {
      if (!strRest.IsEmpty()) arList.Add(strRest);
      return;
    }
    while (!strRest.IsEmpty()) {
      int nAt = strRest.Find(strDelimiter);
      if (nAt < 0) {
        arList.Add(strRest);
        return;
      }
      arList.Add(strRest.Left(nAt));
      // For "a,,b" and ",": "a", then "", then "b" remains without a delimiter and is added whole.
      strRest = strRest.Mid(nAt + strDelimiter.GetLength());
    }
  });
}

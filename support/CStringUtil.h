// Splits a wide string at a delimiter.
#pragma once

#include "framework/core/CollectionClasses.h"
#include "framework/core/CString.h"

class CStringUtil {
 public:
  // Appends to arList (not emptied first) the pieces of strText between occurrences of the
  // delimiter, empty middle pieces included; a text ending with the delimiter gives no empty last
  // piece and an empty text gives none. An empty delimiter gives the whole text as one piece.
  void vSplit(const CString& strText, const CString& strDelimiter, CStringArray& arList);
};

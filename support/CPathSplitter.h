// Takes a path apart into drive, folder, file name and extension and joins the parts asked for.
#pragma once

#include "framework/core/CString.h"

class CPathSplitter {
 public:
  // Part flags of Split; kDrive | kFolder gives a file's folder with its trailing separator.
  static constexpr UINT kDrive = 1;
  static constexpr UINT kFolder = 2;
  static constexpr UINT kName = 4;       // file name without extension
  static constexpr UINT kExtension = 8;  // with its dot

  virtual ~CPathSplitter() = default;

  // The chosen parts of the path, in the order drive, folder, name, extension.
  CString Split(LPCWSTR pszPath, UINT nFlags);
};

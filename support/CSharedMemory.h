// A named block of memory that several processes of the user map under the same name.
#pragma once

#include "platform/base/WinTypes.h"

class CSharedMemory {
 public:
  CSharedMemory();
  virtual ~CSharedMemory();
  CSharedMemory(const CSharedMemory&) = delete;
  CSharedMemory& operator=(const CSharedMemory&) = delete;

  // Creates the named block of dwSize bytes, or opens it when it exists, and maps all of it.
  // A block made earlier by this object is released first. TRUE when the view is mapped.
  BOOL bCreate(LPCWSTR pszName, DWORD dwSize);
  // Copies at most the block's size from pData to the start of the view and returns the number of
  // bytes copied (0 without a view).
  int Write(const void* pData, int nCount);

  HANDLE m_hMapping;
  void* m_pView;
  DWORD m_dwSize;

 private:
  void Release();
};

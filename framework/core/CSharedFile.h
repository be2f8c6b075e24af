// A memory file whose bytes live in a global memory block, as the clipboard wants them.
#pragma once

#include "framework/core/CMemFile.h"

class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)

 public:
  explicit CSharedFile(UINT nAllocFlags = 0x0002 /* GMEM_MOVEABLE */, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // Gives the block (sized to the data) to the caller and leaves the file empty.
  HGLOBAL Detach();
  // Reads and writes an existing block; with bAllowGrow it may be reallocated.
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

 protected:
  BYTE* Alloc(SIZE_T nBytes) override;
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
  void Free(BYTE* lpMem) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory = nullptr;
  BOOL m_bAllowGrow = TRUE;
};

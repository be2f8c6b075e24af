/*
 * Gives CMemFile a global memory block in place of its own buffer. The Alloc, Realloc and Free
 * overrides keep m_hGlobalMemory locked while the file uses it. Detach hands the block out and
 * SetHandle takes one in, and each resets the file's size and position.
 */
#include "framework/core/CSharedFile.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/GlobalMemory.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

CSharedFile::~CSharedFile() {
  // The base class would free the block with its own allocator: close while ours is in place.
  Close();
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL hMem = m_hGlobalMemory;
  // With no block held it returns null and leaves the file as it is.
  if (!hMem) return nullptr;
  GlobalUnlock(hMem);
  // The receiver sees exactly the bytes written.
  if (m_nFileSize > 0 && m_nFileSize != GlobalSize(hMem)) {
    // With flags 0 the resize can fail, and the original, larger block is then handed out.
    if (HGLOBAL hSized = GlobalReAlloc(hMem, m_nFileSize, 0)) hMem = hSized;
  }
  m_hGlobalMemory = nullptr;
  m_lpBuffer = nullptr;
  m_nFileSize = m_nBufferSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  // Close first releases any block this file holds. The new block's whole size then counts as file
  // data, read from position 0.
  Close();
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
  // A block that fails to lock gives an empty file.
  m_nBufferSize = m_lpBuffer ? GlobalSize(hGlobalMemory) : 0;
  m_nFileSize = m_nBufferSize;
  m_nPosition = 0;
  m_bAllowGrow = bAllowGrow;
  m_bAutoDelete = TRUE;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
  ZASSERT(m_hGlobalMemory == nullptr);
  m_hGlobalMemory = GlobalAlloc(m_nAllocFlags, nBytes);
  return m_hGlobalMemory ? static_cast<BYTE*>(GlobalLock(m_hGlobalMemory)) : nullptr;
}

// Works on the handle, not the pointer passed in. On failure the old block is locked again, so its
// data stays reachable.
BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes) {
  if (!m_bAllowGrow || !m_hGlobalMemory) return nullptr;
  GlobalUnlock(m_hGlobalMemory);
  HGLOBAL hNew = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
  if (!hNew) {
    GlobalLock(m_hGlobalMemory);
    return nullptr;
  }
  m_hGlobalMemory = hNew;
  return static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
}

void CSharedFile::Free(BYTE*) {
  if (!m_hGlobalMemory) return;
  GlobalUnlock(m_hGlobalMemory);
  GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = nullptr;
}

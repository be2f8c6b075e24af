#include "support/CSharedMemory.h"

#include <algorithm>
#include <cstring>

#include "platform/base/FileMapping.h"
#include "platform/base/Handles.h"
#include "support/CatchProtocol.h"

CSharedMemory::CSharedMemory() : m_hMapping(nullptr), m_pView(nullptr), m_dwSize(0) {}

CSharedMemory::~CSharedMemory() { Release(); }

void CSharedMemory::Release() {
  if (m_pView) UnmapViewOfFile(m_pView);
  if (m_hMapping) CloseHandle(m_hMapping);
  m_pView = nullptr;
  m_hMapping = nullptr;
  m_dwSize = 0;
}

BOOL CSharedMemory::bCreate(LPCWSTR pszName, DWORD dwSize) {
  return zurerer::RunGuarded(u"CSharedMemory", u"bCreate", FALSE, [&] {
    Release();
    m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, dwSize, pszName);
    if (!m_hMapping) return FALSE;
    // The view covers the size asked for; a block of that name made smaller by someone else is
    // refused rather than written past its end.
    m_pView = MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, dwSize);
    if (!m_pView) return FALSE;
    m_dwSize = dwSize;
    return TRUE;
  });
}

int CSharedMemory::Write(const void* pData, int nCount) {
  return zurerer::RunGuarded(u"CSharedMemory", u"Write", 0, [&] {
    if (!m_pView || !pData || nCount <= 0) return 0;
    // Never past the end of the block, whatever the caller asks.
    size_t nBytes = std::min<size_t>(static_cast<size_t>(nCount), m_dwSize);
    std::memcpy(m_pView, pData, nBytes);
    return static_cast<int>(nBytes);
  });
}

// Data offered by a drag or by the clipboard, read by format.
#pragma once

#include <memory>

#include "framework/core/CObject.h"
#include "platform/window/DropTarget.h"

class CFile;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_ENHMF = 64;

// One format's data handed to the caller, who releases it with ReleaseStgMedium.
struct STGMEDIUM {
  DWORD tymed;
  union {
    HGLOBAL hGlobal;
    HENHMETAFILE hEnhMetaFile;
  };
  void* pUnkForRelease;
};
void ReleaseStgMedium(STGMEDIUM* pMedium);

class COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Reads the clipboard as it is now (a copy of every format that is a global block).
  BOOL AttachClipboard();
  // Reads dragged data (copied; the data object does not keep the caller's).
  void Attach(const zurerer::window::DropData& data);
  void Release();
  BOOL IsDataAvailable(UINT cfFormat) const;
  // A new global block with a copy of the data, which the caller frees; NULL when not offered.
  HGLOBAL GetGlobalData(UINT cfFormat) const;
  // A memory file over a copy of the data, which the caller deletes; NULL when not offered.
  CFile* GetFileData(UINT cfFormat) const;
  BOOL GetData(UINT cfFormat, STGMEDIUM* pMedium) const;

 private:
  std::unique_ptr<zurerer::window::DropData> m_data;
};

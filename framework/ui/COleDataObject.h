// Data offered by a drag or by the clipboard, read by format.
#pragma once

#include <memory>

#include "framework/core/CObject.h"
#include "platform/window/DropTarget.h"

class CFile;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_ENHMF = 64;
constexpr DWORD DVASPECT_CONTENT = 1;

using CLIPFORMAT = WORD;
struct DVTARGETDEVICE;

// Which format is asked for and in which media (TYMED_ bits) the caller takes it.
struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};

// One format's data handed to the caller, who releases it with ReleaseStgMedium (which frees the
// global block or deletes the metafile).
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

  // Reads the clipboard as it is now: a copy of every format that is a global block, and of the
  // metafile (CF_ENHMETAFILE).
  BOOL AttachClipboard();
  // Reads dragged data (copied; the data object does not keep the caller's).
  void Attach(const zurerer::window::DropData& data);
  void Release();
  BOOL IsDataAvailable(UINT cfFormat) const;
  // A new global block with a copy of the data, which the caller frees; NULL when not offered or
  // when the format is not a block (a metafile).
  HGLOBAL GetGlobalData(UINT cfFormat) const;
  // A memory file over a copy of the data, which the caller deletes; NULL as for GetGlobalData.
  CFile* GetFileData(UINT cfFormat) const;
  // The data in a medium the caller takes (all of them without lpFormatEtc): CF_ENHMETAFILE as a
  // new metafile (TYMED_ENHMF), other formats as a new global block (TYMED_HGLOBAL). FALSE when
  // not offered, not in a medium asked for, or a metafile's bytes are not one.
  BOOL GetData(UINT cfFormat, STGMEDIUM* pMedium, const FORMATETC* lpFormatEtc = nullptr) const;

 private:
  std::unique_ptr<zurerer::window::DropData> m_data;
};

/*
 * Holds a private copy of drag or clipboard data as a DropData of per-format byte vectors and
 * hands out new copies on request. Attach copies drag data, AttachClipboard snapshots the
 * clipboard, and Release drops the copy. CF_ENHMETAFILE is stored as metafile bits and comes back
 * only from GetData, as a rebuilt metafile. Every other format comes back as a new global block or
 * memory file that the caller owns.
 */
#include "framework/ui/COleDataObject.h"

#include <cstring>

#include "framework/core/CMemFile.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/WinUser.h"

void ReleaseStgMedium(STGMEDIUM* pMedium) {
  if (!pMedium) return;
  // Only the handle matching tymed is freed. The medium is then marked empty, so a second call
  // frees nothing.
  if (pMedium->tymed == TYMED_HGLOBAL && pMedium->hGlobal) ::GlobalFree(pMedium->hGlobal);
  if (pMedium->tymed == TYMED_ENHMF && pMedium->hEnhMetaFile) ::DeleteEnhMetaFile(pMedium->hEnhMetaFile);
  pMedium->tymed = TYMED_NULL;
  pMedium->hGlobal = nullptr;
}

COleDataObject::~COleDataObject() = default;

void COleDataObject::Release() { m_data.reset(); }

void COleDataObject::Attach(const zurerer::window::DropData& data) {
  m_data = std::make_unique<zurerer::window::DropData>(data);
}

BOOL COleDataObject::AttachClipboard() {
  // The old copy goes first, so when the clipboard cannot be opened the object holds no data.
  Release();
  if (!::OpenClipboard(nullptr)) return FALSE;
  auto data = std::make_unique<zurerer::window::DropData>();
  for (UINT format = ::EnumClipboardFormats(0); format; format = ::EnumClipboardFormats(format)) {
    if (format == CF_ENHMETAFILE) {
      auto metafile = static_cast<HENHMETAFILE>(::GetClipboardData(format));
      // The first call asks for the size and the second fills the buffer. The format is kept only
      // when the full size was copied.
      std::vector<BYTE> bytes(::GetEnhMetaFileBits(metafile, 0, nullptr));
      if (!bytes.empty() && ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data()) == bytes.size())
        data->formats.emplace_back(format, std::move(bytes));
      continue;
    }
    if (format == CF_BITMAP) continue;  // a handle, not a block
    auto block = static_cast<HGLOBAL>(::GetClipboardData(format));
    if (!block) continue;
    const void* bytes = ::GlobalLock(block);
    // The size comes from the block itself, so the whole allocated block is copied.
    SIZE_T size = ::GlobalSize(block);
    if (bytes) {
      const auto* begin = static_cast<const BYTE*>(bytes);
      data->formats.emplace_back(format, std::vector<BYTE>(begin, begin + size));
      ::GlobalUnlock(block);
    }
  }
  ::CloseClipboard();
  // The snapshot replaces m_data only after the clipboard is closed. A format that could not be
  // read is simply absent.
  m_data = std::move(data);
  return TRUE;
}

BOOL COleDataObject::IsDataAvailable(UINT cfFormat) const { return m_data && m_data->Has(cfFormat); }

HGLOBAL COleDataObject::GetGlobalData(UINT cfFormat) const {
  return m_data && cfFormat != CF_ENHMETAFILE ? m_data->GlobalCopy(cfFormat) : nullptr;
}

CFile* COleDataObject::GetFileData(UINT cfFormat) const {
  const std::vector<BYTE>* bytes = m_data && cfFormat != CF_ENHMETAFILE ? m_data->Get(cfFormat) : nullptr;
  if (!bytes) return nullptr;
  auto* file = new CMemFile();
  // An offered but empty format still yields an empty file rather than NULL.
  if (!bytes->empty()) file->Write(bytes->data(), static_cast<UINT>(bytes->size()));
  file->SeekToBegin();
  return file;
}

BOOL COleDataObject::GetData(UINT cfFormat, STGMEDIUM* pMedium, const FORMATETC* lpFormatEtc) const {
  if (!pMedium) return FALSE;
  pMedium->tymed = TYMED_NULL;
  pMedium->hGlobal = nullptr;
  pMedium->pUnkForRelease = nullptr;
  // Without lpFormatEtc every bit is set, so any medium is accepted.
  const DWORD media = lpFormatEtc ? lpFormatEtc->tymed : ~DWORD{0};
  if (cfFormat == CF_ENHMETAFILE) {
    const std::vector<BYTE>* bytes = m_data ? m_data->Get(cfFormat) : nullptr;
    if (!bytes || !(media & TYMED_ENHMF)) return FALSE;
    HENHMETAFILE metafile = ::SetEnhMetaFileBits(static_cast<UINT>(bytes->size()), bytes->data());
    if (!metafile) return FALSE;
    pMedium->tymed = TYMED_ENHMF;
    pMedium->hEnhMetaFile = metafile;
    return TRUE;
  }
  if (!(media & TYMED_HGLOBAL)) return FALSE;
  HGLOBAL block = GetGlobalData(cfFormat);
  if (!block) return FALSE;
  pMedium->tymed = TYMED_HGLOBAL;
  pMedium->hGlobal = block;
  return TRUE;
}

// The board's archive record: settings, header and footer, canvas, font, the property objects, the
// shapes in drawing order and the printer block. Loading trusts nothing: the property objects must be
// of the class their id names, the printer blocks are bounded by what the archive holds, and a board
// that comes without its form properties gets default ones.
#include <algorithm>
#include <cstring>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/ByteOrder.h"

namespace {

void ArchiveStoreBool(CArchive& ar, BOOL v) { ar << static_cast<LONG>(v); }

int ArchiveLoadInt(CArchive& ar) {
  LONG v = 0;
  ar >> v;
  return v;
}

// An object whose id names a kind of property object must be of that kind, and the other way round;
// a crafted record that mixes them would be used as the wrong class.
bool ArchivePropertiesConsistent(const CFOBaseProperties* properties) {
  const int id = properties->GetObjectId();
  const bool isForm = properties->IsKindOf(RUNTIME_CLASS(CFOFormProperties));
  const bool isPage = properties->IsKindOf(RUNTIME_CLASS(CFOPageProperties));
  if (id == FO_FORM_PROPERTIES_ID || isForm) return id == FO_FORM_PROPERTIES_ID && isForm;
  if (id == FO_PAGE_PROPERTIES_ID || isPage) return id == FO_PAGE_PROPERTIES_ID && isPage;
  return true;
}

// Reads a global block of the given size from the archive; the size was checked against what remains.
HGLOBAL ArchiveReadBlock(CArchive& ar, SIZE_T size, SIZE_T readSize, SIZE_T offset = 0, HGLOBAL block = nullptr) {
  if (block == nullptr) {
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  }
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (readSize != 0) ar.Read(bytes + offset, static_cast<UINT>(readSize));
  GlobalUnlock(block);
  return block;
}

void ArchiveSkip(CArchive& ar, SIZE_T count) {
  std::vector<BYTE> sink(std::min<SIZE_T>(count, 4096));
  while (count != 0) {
    const UINT n = static_cast<UINT>(std::min<SIZE_T>(count, sink.size()));
    ar.Read(sink.data(), n);
    count -= n;
  }
}

}  // namespace

void CFODataModel::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    StoreLinkNames(&m_shapes);
    m_settings.Serialize(ar);
    ar << static_cast<LONG>(m_nSettingA) << static_cast<LONG>(m_nSettingB);
    for (const CString& s : m_strHeader) ar << s;
    for (const CString& s : m_strFooter) ar << s;
    ArchiveStoreBool(ar, m_bFormMode);
    ArchiveStoreBool(ar, m_bFormLayout);
    const RECT canvas = m_rcCanvas;
    ar.Write(&canvas, sizeof(RECT));
    ar << static_cast<LONG>(m_nScaleX) << static_cast<LONG>(m_nScaleY);
    ar << m_strFontFace;
    ar << static_cast<LONG>(m_nPointSize) << static_cast<LONG>(m_nFontExtra) << static_cast<LONG>(m_nFontHeight)
       << static_cast<LONG>(m_nWeight);
    ArchiveStoreBool(ar, m_bItalic);
    ArchiveStoreBool(ar, m_bUnderline);
    ArchiveStoreBool(ar, m_bStrikeOut);
    ArchiveStoreBool(ar, m_bShowPorts);
    ArchiveStoreBool(ar, m_bScaleSet);
    ar << static_cast<LONG>(m_nSettingC);
    m_properties.Store(ar);
    ar << static_cast<LONG>(m_shapes.GetCount());
    for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_shapes.GetNext(pos));
    SerializePrinterSettings(ar);
    return;
  }

  m_settings.Serialize(ar);
  m_nSettingA = ArchiveLoadInt(ar);
  m_nSettingB = ArchiveLoadInt(ar);
  for (CString& s : m_strHeader) ar >> s;
  for (CString& s : m_strFooter) ar >> s;
  m_bFormMode = ArchiveLoadInt(ar);
  m_bFormLayout = ArchiveLoadInt(ar);
  RemoveAllProperties();
  ReleaseHeaderFooterFont();
  RECT canvas{};
  ar.EnsureRemaining(sizeof(RECT));
  ar.Read(&canvas, sizeof(RECT));
  m_rcCanvas = canvas;
  m_nScaleX = ArchiveLoadInt(ar);
  m_nScaleY = ArchiveLoadInt(ar);
  ar >> m_strFontFace;
  m_nPointSize = ArchiveLoadInt(ar);
  m_nFontExtra = ArchiveLoadInt(ar);
  m_nFontHeight = ArchiveLoadInt(ar);
  m_nWeight = ArchiveLoadInt(ar);
  m_bItalic = ArchiveLoadInt(ar);
  m_bUnderline = ArchiveLoadInt(ar);
  m_bStrikeOut = ArchiveLoadInt(ar);
  m_bShowPorts = ArchiveLoadInt(ar);
  m_bScaleSet = ArchiveLoadInt(ar);
  m_nSettingC = ArchiveLoadInt(ar);

  const int propertyCount = ArchiveLoadInt(ar);
  for (int i = 0; i < propertyCount; ++i) {
    CFOBaseProperties* properties = ReadOwned<CFOBaseProperties>(ar);
    if (properties == nullptr) continue;
    if (!ArchivePropertiesConsistent(properties)) {
      delete properties;
      AfxThrowArchiveException(CArchiveException::badClass);
    }
    m_properties.AddTail(properties);
  }
  EnsureDefaultProperties();

  const int shapeCount = ArchiveLoadInt(ar);
  ReadShapes(ar, shapeCount);
  SerializePrinterSettings(ar);
  m_rcPage = GetPaperRect();
  RelinkShapes(&m_shapes);
}

void CFODataModel::EnsureDefaultProperties() {
  if (GetFormProperties() == nullptr) {
    CFOFormProperties form;
    AddProperties(&form);
  }
}

void CFODataModel::ReadShapes(CArchive& ar, int count) {
  for (int i = 0; i < count; ++i) {
    // Reading a new shape changes none on the board: its number is the one above the highest now.
    const int order = GetMaxShapeOrder() + 1;
    CFODrawShape* shape = ReadOwned<CFODrawShape>(ar);
    if (shape == nullptr) continue;
    shape->AddRef();
    FOShapeSetInt(shape, P_ID_TAB_ORDER, order);
    shape->SetModel(this);
    shape->UpdateArea();
    m_shapes.AddTail(shape);
    NoteMaxShapeOrder(order);
    shape->Release();
  }
}

void CFODataModel::SerializePrinterSettings(CArchive& ar) {
  if (ar.IsStoring()) {
    const DWORD namesSize = m_pageSetup.hDevNames != nullptr ? static_cast<DWORD>(GlobalSize(m_pageSetup.hDevNames)) : 0;
    const BYTE* names = namesSize != 0 ? static_cast<const BYTE*>(GlobalLock(m_pageSetup.hDevNames)) : nullptr;
    ar << (names != nullptr ? namesSize : DWORD{0});
    if (names != nullptr) {
      ar.Write(names, namesSize);
      GlobalUnlock(m_pageSetup.hDevNames);
    }
    WORD modeSize = 0, modeExtra = 0;
    const SIZE_T modeBlock = m_pageSetup.hDevMode != nullptr ? GlobalSize(m_pageSetup.hDevMode) : 0;
    const BYTE* mode = modeBlock >= FO_DEVMODE_EXTRA_OFFSET + 2
                           ? static_cast<const BYTE*>(GlobalLock(m_pageSetup.hDevMode)) : nullptr;
    if (mode != nullptr) {
      modeSize = zurerer::ReadLe16(mode + FO_DEVMODE_SIZE_OFFSET);
      modeExtra = zurerer::ReadLe16(mode + FO_DEVMODE_EXTRA_OFFSET);
      // Never more than the block holds, whatever its size fields claim.
      modeExtra = static_cast<WORD>(std::min<SIZE_T>(modeExtra, modeBlock));
      modeSize = static_cast<WORD>(std::min<SIZE_T>(modeSize, modeBlock - modeExtra));
    }
    ar << modeSize << modeExtra;
    if (mode != nullptr) {
      ar.Write(mode, static_cast<UINT>(modeSize) + modeExtra);
      GlobalUnlock(m_pageSetup.hDevMode);
    }
    ar << static_cast<DWORD>(m_pageSetup.Flags);
    ar.Write(&m_pageSetup.ptPaperSize, sizeof(POINT));
    ar.Write(&m_pageSetup.rtMinMargin, sizeof(RECT));
    ar.Write(&m_pageSetup.rtMargin, sizeof(RECT));
    return;
  }

  if (m_pageSetup.hDevNames != nullptr) GlobalFree(m_pageSetup.hDevNames);
  if (m_pageSetup.hDevMode != nullptr) GlobalFree(m_pageSetup.hDevMode);
  m_pageSetup.hDevNames = m_pageSetup.hDevMode = nullptr;

  DWORD namesSize = 0;
  ar >> namesSize;
  if (namesSize != 0) {
    // The names block is a few device and port names; anything larger is damage.
    if (namesSize > kFOMaxDevNamesSize) AfxThrowArchiveException(CArchiveException::badIndex);
    ar.EnsureRemaining(namesSize);
    m_pageSetup.hDevNames = ArchiveReadBlock(ar, namesSize, namesSize);
  }
  WORD modeSize = 0, modeExtra = 0;
  ar >> modeSize >> modeExtra;
  if (modeSize != 0) {
    ar.EnsureRemaining(static_cast<ULONGLONG>(modeSize) + modeExtra);
    const SIZE_T kept = std::min<SIZE_T>(modeSize, FO_DEVMODE_BASE_SIZE);
    HGLOBAL mode = ArchiveReadBlock(ar, FO_DEVMODE_BASE_SIZE + static_cast<SIZE_T>(modeExtra), kept);
    m_pageSetup.hDevMode = mode;
    ArchiveSkip(ar, modeSize - kept);
    ArchiveReadBlock(ar, 0, modeExtra, FO_DEVMODE_BASE_SIZE, mode);
    // The block now has the base layout and these extra bytes: its size fields say so, so a save
    // writes exactly the block.
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(mode));
    const WORD baseSize = FO_DEVMODE_BASE_SIZE;
    std::memcpy(bytes + FO_DEVMODE_SIZE_OFFSET, &baseSize, 2);
    std::memcpy(bytes + FO_DEVMODE_EXTRA_OFFSET, &modeExtra, 2);
    GlobalUnlock(mode);
  } else {
    ArchiveSkip(ar, modeExtra);
  }
  DWORD flags = 0;
  ar >> flags;
  m_pageSetup.Flags = flags;
  ar.EnsureRemaining(sizeof(POINT) + 2 * sizeof(RECT));
  ar.Read(&m_pageSetup.ptPaperSize, sizeof(POINT));
  ar.Read(&m_pageSetup.rtMinMargin, sizeof(RECT));
  ar.Read(&m_pageSetup.rtMargin, sizeof(RECT));
}

BOOL CFODataModel::SaveToFile(const CString& path) {
  m_strFilePath = path;
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFODataModel::LoadFromFile(const CString& path) {
  m_strFilePath = path;
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFODataModel::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

// Clipboard helpers of the view tests: what is on the clipboard, putting text and metafiles there,
// and shape blocks as bytes.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "canvas/shapes/CFOCompList.h"
#include "canvas/view/FOShapeClipBlock.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/WinUser.h"

namespace view_test {

inline std::vector<UINT> ClipboardFormats() {
  std::vector<UINT> formats;
  if (!::OpenClipboard(nullptr)) return formats;
  for (UINT f = ::EnumClipboardFormats(0); f != 0; f = ::EnumClipboardFormats(f)) formats.push_back(f);
  ::CloseClipboard();
  return formats;
}

inline std::vector<BYTE> ClipboardBytes(UINT format) {
  std::vector<BYTE> bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  if (HANDLE block = ::GetClipboardData(format)) {
    const auto* p = static_cast<const BYTE*>(::GlobalLock(block));
    bytes.assign(p, p + ::GlobalSize(block));
    ::GlobalUnlock(block);
  }
  ::CloseClipboard();
  return bytes;
}

inline void PutOnClipboard(UINT format, HANDLE data) {
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::SetClipboardData(format, data);
  ::CloseClipboard();
}

inline HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (size) std::memcpy(::GlobalLock(block), bytes, size);
  ::GlobalUnlock(block);
  return block;
}

inline void PutTextOnClipboard(const std::u16string& text) {
  PutOnClipboard(CF_UNICODETEXT, BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t)));
}

// A metafile holding one filled rectangle.
inline HENHMETAFILE RectangleMetafile(const RECT& rect) {
  HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  return ::CloseEnhMetaFile(dc);
}

// The shape block of a list, as a copy writes it.
inline std::vector<BYTE> ShapeBlock(const CFOCompList& shapes) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    FOWriteShapeBlock(ar, &shapes);
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Reads a block from bytes; the shapes go to the list.
inline BOOL ReadBlock(const std::vector<BYTE>& bytes, CFOCompList& shapes) {
  std::vector<BYTE> copy = bytes;
  CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
  return FOReadShapeBlock(&file, shapes);
}

}  // namespace view_test

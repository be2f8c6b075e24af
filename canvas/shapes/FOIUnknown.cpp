/*
 * Reference counting for canvas objects, whole-file saving and loading through Serialize, and the
 * shape clipboard format. SaveToFile and LoadFromFile give the file helpers two callbacks,
 * Serialize and ReleaseArchiveFile, so a subclass that overrides either one changes what goes to
 * disk and how the file is closed.
 */
#include "canvas/shapes/FOIUnknown.h"

#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

IMPLEMENT_SERIAL(FOIUnknown, CObject, VERSIONABLE_SCHEMA | 1)

int FOIUnknown::AddRef() { return ++m_nRefCount; }

// Deletion happens only on the step from 1 to 0. A Release on an object already at 0 takes it to
// -1 and does not delete it.
int FOIUnknown::Release() {
  const int count = --m_nRefCount;
  if (count == 0) delete this;
  return count;
}

void FOIUnknown::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL FOIUnknown::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL FOIUnknown::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void FOIUnknown::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

UINT FOGetShapeClipboardFormat() {
  // The function-local static registers the format once, on the first call, and every later call
  // returns that same id.
  static const UINT format = RegisterClipboardFormatW(u"Dariv Shape");
  return format;
}

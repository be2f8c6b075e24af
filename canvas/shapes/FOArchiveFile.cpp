/*
 * Runs one caller-supplied Serialize function against a file opened for storing or loading, and
 * once the file is open hands it to a caller-supplied release function on both success and
 * failure.
 */
#include "canvas/shapes/FOArchiveFile.h"

#include "framework/core/CArchive.h"
#include "framework/core/CMirrorFile.h"

void FOReleaseArchiveFile(CFile* file, BOOL abort) {
  if (file == nullptr) return;
  // Close may throw when the data cannot be committed; the file object then stays alive, and the
  // caller's exception path releases it again with abort set.
  if (abort) file->Abort();
  else file->Close();
  delete file;
}

namespace {

BOOL ArchiveFileRun(const CString& path, bool storing, const FOSerializeFunction& serialize,
                    const FOReleaseFunction& release) {
  CMirrorFile* file = new CMirrorFile();
  // Saving creates or truncates the file and locks others out; loading lets others read but not
  // write.
  const UINT mode = storing ? CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive
                            : CFile::modeRead | CFile::shareDenyWrite;
  if (!file->Open(path, mode)) {
    // The file never opened, so it is deleted directly rather than passed to release.
    delete file;
    return FALSE;
  }
  try {
    // bNoFlushOnDelete keeps the archive from flushing while it is destroyed during an exception
    // unwind; the buffer is 4096 bytes.
    CArchive ar(file, (storing ? CArchive::store : CArchive::load) | CArchive::bNoFlushOnDelete, 4096);
    if (storing || file->GetLength() != 0) serialize(ar);
    ar.Close();
    release(file, FALSE);
  } catch (CException* e) {
    e->Delete();
    release(file, TRUE);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL FOSaveObjectFile(const CString& path, const FOSerializeFunction& serialize, const FOReleaseFunction& release) {
  return ArchiveFileRun(path, true, serialize, release);
}

BOOL FOLoadObjectFile(const CString& path, const FOSerializeFunction& serialize, const FOReleaseFunction& release) {
  return ArchiveFileRun(path, false, serialize, release);
}

// The whole-object file pair that every serialisable canvas class offers: one object's Serialize
// into a file (no header), or out of it. Saving goes through a mirror file, so a failed save leaves
// the old file as it was; an empty file loads nothing and still succeeds. Every failure is FALSE.
#pragma once

#include <functional>

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CFile;

using FOSerializeFunction = std::function<void(CArchive&)>;
using FOReleaseFunction = std::function<void(CFile*, BOOL)>;

BOOL FOSaveObjectFile(const CString& path, const FOSerializeFunction& serialize, const FOReleaseFunction& release);
BOOL FOLoadObjectFile(const CString& path, const FOSerializeFunction& serialize, const FOReleaseFunction& release);

// Aborts (abort TRUE) or closes the file, then deletes the file object.
void FOReleaseArchiveFile(CFile* file, BOOL abort);

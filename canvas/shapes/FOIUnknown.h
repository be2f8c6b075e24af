// The reference-counted root of everything that stands on a board (shapes, ports, links). A new
// object has count 0; every holder adds a reference and gives it back, and the release that brings
// the count from 1 to 0 deletes the object. Nobody deletes one directly.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CArchive;
class CFile;

class FOIUnknown : public CObject {
  DECLARE_SERIAL(FOIUnknown)

 public:
  FOIUnknown() = default;

  // The new count.
  int AddRef();
  // The new count; the object is deleted when it goes from 1 to 0 (never from 0 to -1).
  int Release();

  void Serialize(CArchive& ar) override;
  // Exactly what Serialize writes, no header; FALSE for every failure, nothing shown.
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);

 protected:
  ~FOIUnknown() override = default;

 private:
  int m_nRefCount = 0;
};

// The shape clipboard format ("Dariv Shape"), registered on first use; the 16-bit format id is its
// low word.
UINT FOGetShapeClipboardFormat();

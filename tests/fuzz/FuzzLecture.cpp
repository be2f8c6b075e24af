// Lectures from arbitrary bytes: the document reads what it can, the boards are drawn as
// thumbnails and copied, and the lecture is written again.
#include <cstdint>
#include <cstdlib>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CZurererDoc.h"
#include "app/DocumentVersion.h"
#include "app/ProgramClasses.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

// The font library keeps what it finds for the whole run; that is no leak of an input's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

void DrawThumbnails(CZurererDoc& doc) {
  HDC screen = GetDC(nullptr);
  CDC dc;
  dc.Attach(CreateCompatibleDC(screen));
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
  const CObList& pages = doc.m_pDataManager->GetPageList();
  for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;) {
    auto* board = static_cast<CExtDataModel*>(pages.GetNext(pos));
    // Thumbnails paint the whole canvas: keep it small, whatever the file said.
    board->SetCanvasRect(CRect(0, 0, 64, 48));
    board->DrawItemShape(CRect(0, 0, 32, 24), &dc);
    delete board->Clone();
  }
  SelectObject(dc.m_hDC, old);
  DeleteObject(bitmap);
  DeleteDC(dc.Detach());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterProgramClasses(), true);
  (void)ready;
  CZurererDoc doc;
  doc.m_bAutoDelete = FALSE;
  {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);  // damage is caught inside and ends the reading
  }
  DocumentVersion() = kLectureVersion;
  DrawThumbnails(doc);
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  doc.Serialize(ar);
  ar.Close();
  return 0;
}

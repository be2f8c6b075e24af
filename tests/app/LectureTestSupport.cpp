/*
 * Builds the lectures and the saved bytes used by the lecture document tests. NewDocument turns
 * off m_bAutoDelete so the returned unique_ptr owns the document. NewLecture runs OnNewDocument
 * and sets kFixedTargetTime. FullLecture and LectureOfBoards start from NewLecture and add shapes,
 * backgrounds, tasks and music. SavedBytes saves through OnSaveDocument and reads the file back.
 */
#include "tests/app/LectureTestSupport.h"

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CTRItemData.h"
#include "app/CTaskData.h"
#include "app/OBackShape.h"
#include "app/OImageShape.h"
#include "app/OTextShape.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "framework/ui/CBitmap.h"
#include "platform/gdi/Gdi.h"

namespace apptest {

namespace {

// The shape is created by type with a picture path, and the caption is set only when one is given.
// Release after InsertShape leaves this function holding no reference.
void AddShape(CExtDataModel* board, UINT type, const CRect& rect, const char16_t* caption) {
  CFODrawShape* shape = board->DoCreateShapeByType(type, rect, u"/pictures/missing.bmp");
  if (caption) FOShapeSetString(shape, P_ID_CAPTION, caption);
  board->InsertShape(shape);
  shape->Release();
}

}  // namespace

std::unique_ptr<CZurererDoc> NewDocument() {
  auto doc = std::make_unique<CZurererDoc>();
  doc->m_bAutoDelete = FALSE;
  return doc;
}

std::unique_ptr<CZurererDoc> NewLecture() {
  auto doc = NewDocument();
  doc->OnNewDocument();
  doc->m_meeting.m_dwTargetTime = kFixedTargetTime;
  return doc;
}

std::unique_ptr<CZurererDoc> FullLecture() {
  auto doc = NewLecture();
  CExtDataManager* manager = doc->m_pDataManager;
  auto* white = static_cast<CExtDataModel*>(manager->FindPageById(1001));
  AddShape(white, OImageShape::kType, CRect(100, 100, 300, 200), u"caption\r\nof a picture");
  AddShape(white, OTextShape::kType, CRect(50, 50, 50, 50), nullptr);
  AddShape(white, 30, CRect(10, 10, 90, 60), nullptr);
  auto* grey = static_cast<CExtDataModel*>(manager->FindPageById(1002));
  grey->GetBack()->SetBackPicture(OBackShape::kPictureFile, u"/pictures/background.jpg");
  PixelCanvas frozen(5, 3, RGB(200, 100, 50));
  // Attach borrows the canvas's current bitmap for SetBackImage. Detach happens before the CBitmap
  // goes out of scope.
  CBitmap bitmap;
  bitmap.Attach(GetCurrentObject(frozen.hdc(), OBJ_BITMAP));
  CExtDataModel* copy = manager->AddPageCopy(white, CString());
  copy->GetBack()->SetBackImage(frozen.dc(), &bitmap);
  bitmap.Detach();

  doc->m_meeting.m_strImagePath = u"/pictures/clock.png";
  doc->m_meeting.m_nMinutes = 45;
  doc->m_meeting.m_strReserved = u"reserved";
  doc->m_meeting.m_nOpacity = 70;
  // The leading spaces exercise the trimming in vUpdateType.
  for (const char16_t* path : {u"  HTTPS://example.org/talk", u"/home/me/slides/notes.txt"}) {
    auto* task = new CTaskData;
    task->m_strPath = path;
    task->vUpdateType();
    doc->m_tasks.Add(task);
  }
  for (const char16_t* path : {u"/music/one.ogg", u"/music/two.mp3"}) {
    auto* item = new CTRItemData;
    item->m_strPath = path;
    doc->m_music.m_items.Add(item);
  }
  doc->m_music.m_dwReserved = 7;
  return doc;
}

std::unique_ptr<CZurererDoc> LectureOfBoards(int boards) {
  auto doc = NewLecture();
  CExtDataManager* manager = doc->m_pDataManager;
  // Boards are inserted until the total reaches boards, so a value of 3 or less adds none. n
  // shifts each board's shapes.
  while (manager->GetPageCount() < boards) {
    auto* board = static_cast<CExtDataModel*>(manager->InsertPage(CString()));
    const int n = manager->GetPageCount();
    AddShape(board, OTextShape::kType, CRect(10 * n, 10, 10 * n + 100, 60), u"a line\r\nanother");
    AddShape(board, 30, CRect(5, 5 * n, 200, 5 * n + 40), nullptr);
    AddShape(board, OImageShape::kType, CRect(300, 300, 400, 380), nullptr);
  }
  // The desktop layer is made current again after the inserts.
  manager->SetCurrentPageById(1000);
  return doc;
}

// The result of OnSaveDocument is ignored. The bytes returned are whatever the file holds
// afterwards.
Bytes SavedBytes(CZurererDoc& doc, const std::string& path) {
  doc.OnSaveDocument(CString(path.c_str()));
  return ReadFileBytes(path);
}

}  // namespace apptest

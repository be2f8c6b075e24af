/*
 * Stores boards through the base manager but loads them itself. It reads a 32-bit count, then
 * reads each board as an owned CExtDataModel, attaches it to this manager and appends it.
 * CreateModel and AddPageCopy both finish their board with SetUpAsNewBoard.
 */
#include "app/CExtDataManager.h"

#include "app/CExtDataModel.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CExtDataManager, CFOMultiPageModelManager, 0)

void CExtDataManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFOMultiPageModelManager::Serialize(ar);
    return;
  }
  DWORD count = 0;
  ar >> count;
  // A board takes at least its two-byte tag: a count the file cannot hold is damage, not a loop.
  ar.EnsureRemaining(static_cast<ULONGLONG>(count) * 2);
  for (DWORD i = 0; i < count; ++i) {
    CExtDataModel* board = ReadOwned<CExtDataModel>(ar);
    // A null board stops the whole load with a badIndex archive exception, so no board is left
    // out.
    if (board == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
    board->SetManager(this);
    m_pages.AddTail(board);
  }
}

CFOMultiPageModel* CExtDataManager::CreateModel() {
  auto* board = new CExtDataModel;
  board->SetUpAsNewBoard();
  return board;
}

CExtDataModel* CExtDataManager::AddPageCopy(CExtDataModel* source, const CString& caption) {
  if (source == nullptr) return nullptr;
  const int id = GetNextFreePageId();
  const CString text = caption.IsEmpty() ? GetUniquePageCaption() : caption;
  auto* copy = static_cast<CExtDataModel*>(source->Clone());
  if (copy == nullptr) return nullptr;
  if (CFOPageProperties* page = copy->GetPageProperties()) {
    page->SetCaption(text);
    page->SetPageId(id);
    page->SetSelected(FALSE);
  }
  copy->SetManager(this);
  copy->SetUpAsNewBoard();
  m_pages.AddTail(copy);
  SetModified(TRUE);
  return copy;
}

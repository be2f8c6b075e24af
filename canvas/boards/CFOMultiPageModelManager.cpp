/*
 * Owns an ordered list of boards, tracks which one is current and tells registered observers when
 * that changes. Boards enter through InsertPageBefore or through loading. New boards get ids from
 * 1000 up and a generated caption when none is given, and every added board is linked back to the
 * manager with SetManager. The current-board setters other than SetCurrentPage notify observers
 * with the board pointer. The modified state combines the manager's own flag with each board's
 * flag. Lookups by id and caption walk the list from the head, so the first match in list order
 * wins.
 */
#include "canvas/boards/CFOMultiPageModelManager.h"

#include <algorithm>

#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"
#include "support/Localisation.h"

IMPLEMENT_SERIAL(CFOMultiPageModelManager, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Reads the board at pos and moves pos on; callers rely on the list holding only boards.
CFOMultiPageModel* ManagerBoardAt(const CObList& pages, POSITION& pos) {
  return static_cast<CFOMultiPageModel*>(pages.GetNext(pos));
}
}  // namespace

CFOMultiPageModelManager::CFOMultiPageModelManager() = default;

CFOMultiPageModelManager::~CFOMultiPageModelManager() {
  // Observers are told while every board still exists, then dropped so none is called during the
  // deletion.
  NotifyObservers(FO_NOTIFY_MANAGER_DYING, 0);
  m_observers.RemoveAll();
  m_pCurrentPage = nullptr;
  while (!m_pages.IsEmpty()) delete static_cast<CFOMultiPageModel*>(m_pages.RemoveHead());
}

void CFOMultiPageModelManager::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The count is written as a 32-bit LONG ahead of the boards so loading knows how many objects
    // to read.
    ar << static_cast<LONG>(m_pages.GetCount());
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_pages.GetNext(pos));
    return;
  }
  LONG count = 0;
  ar >> count;
  for (LONG i = 0; i < count; ++i) {
    // Each board is a new object the manager owns; a reference to one read before is damage.
    CFOMultiPageModel* board = ReadOwned<CFOMultiPageModel>(ar);
    // A board that could not be read is skipped, so the list can end up with fewer boards than the
    // stored count.
    if (board == nullptr) continue;
    board->SetManager(this);
    m_pages.AddTail(board);
  }
}

void CFOMultiPageModelManager::AddObserver(CFOModelObserver* observer) {
  // NULL and an observer already registered are ignored, so each observer is called at most once
  // per notification.
  if (observer == nullptr || m_observers.Find(observer) != nullptr) return;
  m_observers.AddTail(observer);
}

void CFOMultiPageModelManager::RemoveObserver(CFOModelObserver* observer) {
  if (POSITION pos = m_observers.Find(observer)) m_observers.RemoveAt(pos);
}

BOOL CFOMultiPageModelManager::NotifyObservers(UINT code, LPARAM value) {
  BOOL result = FALSE;
  for (POSITION pos = m_observers.GetHeadPosition(); pos != nullptr;) {
    CFOModelObserver* observer = static_cast<CFOModelObserver*>(m_observers.GetNext(pos));
    // Every observer is called in registration order and each answer overwrites the previous one:
    // observers answering TRUE then FALSE give FALSE.
    result = observer->OnModelNotify(this, code, value);
  }
  return result;
}

void CFOMultiPageModelManager::RemoveAllObservers() { m_observers.RemoveAll(); }

void CFOMultiPageModelManager::SetCurrentPage(CFOMultiPageModel* board) {
  // The board is not checked against the list, so any board can be made current here.
  if (board == nullptr) return;
  m_pCurrentPage = board;
  board->SetManager(this);
}

void CFOMultiPageModelManager::RemoveAllPages() {
  // Nothing may point at a deleted board afterwards.
  m_pCurrentPage = nullptr;
  while (!m_pages.IsEmpty()) delete static_cast<CFOMultiPageModel*>(m_pages.RemoveHead());
}

// The sum over all boards, each counting its own visible shapes.
int CFOMultiPageModelManager::GetVisibleShapeCount() const {
  int count = 0;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) count += ManagerBoardAt(m_pages, pos)->GetVisibleShapeCount();
  return count;
}

CFOMultiPageModel* CFOMultiPageModelManager::InsertPage(const CString& caption) {
  return InsertPageBefore(nullptr, caption);
}

CFOMultiPageModel* CFOMultiPageModelManager::InsertPageBefore(CFOMultiPageModel* before, const CString& caption) {
  // The id and caption are picked before the board exists, so the new board cannot collide with
  // itself; an empty caption gets a generated one.
  const int id = GetNextFreePageId();
  const CString text = caption.IsEmpty() ? GetUniquePageCaption() : caption;
  CFOMultiPageModel* board = CreateModel();
  if (board == nullptr) return nullptr;
  // A board from an overriding CreateModel that has no page properties gets no id, caption or
  // selected mark.
  if (CFOPageProperties* page = board->GetPageProperties()) {
    page->SetCaption(text);
    page->SetPageId(id);
    page->SetSelected(TRUE);
  }
  board->SetManager(this);
  // A NULL or unlisted neighbour sends the board to the end of the list.
  POSITION at = before != nullptr ? m_pages.Find(before) : nullptr;
  if (at != nullptr) m_pages.InsertBefore(at, board);
  else m_pages.AddTail(board);
  // Finding the board by its new id makes it current and notifies the observers.
  SetCurrentPageById(id);
  SetModified(TRUE);
  return board;
}

BOOL CFOMultiPageModelManager::HasPageId(int id) const { return FindPageById(id) != nullptr; }

CFOMultiPageModel* CFOMultiPageModelManager::TakeSelectedPage() {
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    CFOMultiPageModel* board = ManagerBoardAt(m_pages, pos);
    CFOPageProperties* page = board->GetPageProperties();
    // The first selected board in list order is returned with its mark cleared; it stays in the
    // list.
    if (page != nullptr && page->IsSelected()) {
      page->SetSelected(FALSE);
      return board;
    }
  }
  return nullptr;
}

// 0 for an empty list; otherwise the largest bottom edge among the boards' canvas rectangles,
// never below 0.
int CFOMultiPageModelManager::GetMaxPageHeight() const {
  int height = 0;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;)
    height = std::max(height, ManagerBoardAt(m_pages, pos)->GetCanvasRect().bottom);
  return height;
}

int CFOMultiPageModelManager::GetNextFreePageId() const {
  // The lowest free id from 1000 up: with ids 1000, 1001 and 1003 taken, 1002 is returned.
  int id = 1000;
  while (HasPageId(id)) ++id;
  return id;
}

BOOL CFOMultiPageModelManager::HasPageCaption(const CString& caption) const {
  return FindPageByCaption(caption) != nullptr;
}

CFOMultiPageModel* CFOMultiPageModelManager::FindPageByCaption(const CString& caption) const {
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    CFOMultiPageModel* board = ManagerBoardAt(m_pages, pos);
    // The first board whose caption compares equal is returned.
    if (board->GetPageCaption() == caption) return board;
  }
  return nullptr;
}

CFOMultiPageModel* CFOMultiPageModelManager::CreateModel() { return new CFOMultiPageModel(); }

CString CFOMultiPageModelManager::GetUniquePageCaption() const {
  const CString base = LangLoadString(28090);
  // The loaded base text followed by the smallest unused number from 0: with base+"0" and base+"1"
  // taken, base+"2" is returned.
  for (UINT n = 0;; ++n) {
    CString candidate;
    candidate.Format(u"%s%u", base.GetString(), n);
    if (!HasPageCaption(candidate)) return candidate;
  }
}

CFOMultiPageModel* CFOMultiPageModelManager::GetPageByCaption(const CString& caption) const {
  return FindPageByCaption(caption);
}

CFOMultiPageModel* CFOMultiPageModelManager::FindPageById(int id) const {
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    CFOMultiPageModel* board = ManagerBoardAt(m_pages, pos);
    const CFOPageProperties* page = board->GetPageProperties();
    // Boards without page properties never match any id.
    if (page != nullptr && page->GetPageId() == id) return board;
  }
  return nullptr;
}

// Observers are notified even when the board was already current.
BOOL CFOMultiPageModelManager::SetCurrentPageByCaption(const CString& caption) {
  CFOMultiPageModel* board = GetPageByCaption(caption);
  if (board == nullptr) return FALSE;
  board->SetManager(this);
  m_pCurrentPage = board;
  NotifyCurrentPage();
  return TRUE;
}

BOOL CFOMultiPageModelManager::SetCurrentPageById(int id) {
  CFOMultiPageModel* board = FindPageById(id);
  if (board == nullptr) return FALSE;
  board->SetManager(this);
  m_pCurrentPage = board;
  NotifyCurrentPage();
  return TRUE;
}

CFOMultiPageModel* CFOMultiPageModelManager::RemovePage(CFOMultiPageModel* board) {
  // The last board cannot be removed, so some board is always left to become current.
  if (board == nullptr || m_pages.GetCount() < 2) return nullptr;
  POSITION at = m_pages.Find(board);
  if (at == nullptr) return nullptr;
  POSITION neighbour = at;
  CFOMultiPageModel* successor = nullptr;
  // The successor is the next board when the head is removed and the previous one otherwise: for
  // A, B, C, removing A gives B, removing B gives A and removing C gives B.
  if (IsFirstPage(board)) {
    // GetNext moves neighbour past the removed board; the two-board minimum makes that next
    // position valid.
    m_pages.GetNext(neighbour);
    successor = static_cast<CFOMultiPageModel*>(m_pages.GetAt(neighbour));
  } else {
    m_pages.GetPrev(neighbour);
    successor = static_cast<CFOMultiPageModel*>(m_pages.GetAt(neighbour));
  }
  // The board is only unlinked, not deleted.
  m_pages.RemoveAt(at);
  SetCurrentPage(successor);
  NotifyCurrentPage();
  SetModified(TRUE);
  return successor;
}

BOOL CFOMultiPageModelManager::ReselectCurrentPage() {
  // Only a board still in the list is made current again, which resends the notification.
  if (m_pCurrentPage == nullptr || m_pages.Find(m_pCurrentPage) == nullptr) return FALSE;
  SetCurrentPage(m_pCurrentPage);
  NotifyCurrentPage();
  return TRUE;
}

BOOL CFOMultiPageModelManager::MoveFirstPage() {
  if (m_pages.IsEmpty()) return FALSE;
  SetCurrentPage(static_cast<CFOMultiPageModel*>(m_pages.GetHead()));
  NotifyCurrentPage();
  return TRUE;
}

BOOL CFOMultiPageModelManager::MoveLastPage() {
  if (m_pages.IsEmpty()) return FALSE;
  SetCurrentPage(static_cast<CFOMultiPageModel*>(m_pages.GetTail()));
  NotifyCurrentPage();
  return TRUE;
}

BOOL CFOMultiPageModelManager::NotifyCurrentPage() {
  // The current board goes out as a CObject pointer packed into the LPARAM, NULL when nothing is
  // current.
  return NotifyObservers(FO_NOTIFY_ACTION, reinterpret_cast<LPARAM>(static_cast<CObject*>(m_pCurrentPage)));
}

void CFOMultiPageModelManager::SetModified(BOOL modified) {
  m_bModified = modified;
  // Setting the flag leaves the boards alone; clearing it also clears each board's flag through
  // SetModifiedFlag.
  if (modified) return;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) ManagerBoardAt(m_pages, pos)->SetModifiedFlag(FALSE);
}

BOOL CFOMultiPageModelManager::IsModified() const {
  if (m_bModified) return TRUE;
  // TRUE when the manager flag or any board's flag is set.
  BOOL any = FALSE;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;)
    if (ManagerBoardAt(m_pages, pos)->IsModified()) any = TRUE;
  return any;
}

BOOL CFOMultiPageModelManager::IsFirstPage(CFOMultiPageModel* board) const {
  // A pointer comparison with the head; FALSE for an empty list.
  return !m_pages.IsEmpty() && m_pages.GetHead() == board;
}

void CFOMultiPageModelManager::AddNewPage() {
  CFOMultiPageModel* board = InsertPage(CString());
  // An empty caption makes InsertPage generate one; the new board's selected mark is set here as
  // well.
  if (board != nullptr && board->GetPageProperties() != nullptr) board->GetPageProperties()->SetSelected(TRUE);
}

void CFOMultiPageModelManager::EnsureFirstPage() {
  CFOMultiPageModel* board = nullptr;
  // An existing head board becomes current without a notification; only an empty list gets a new
  // board, which InsertPage makes current with one.
  if (!m_pages.IsEmpty()) {
    board = static_cast<CFOMultiPageModel*>(m_pages.GetHead());
    SetCurrentPage(board);
  } else {
    board = InsertPage(CString());
  }
  if (board != nullptr && board->GetPageProperties() != nullptr) board->GetPageProperties()->SetSelected(TRUE);
}

void CFOMultiPageModelManager::ResetAllPages() {
  // Each board clears its own content; the list, the current board and the flags are left as they
  // are.
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) ManagerBoardAt(m_pages, pos)->ResetContent();
}

BOOL CFOMultiPageModelManager::SaveToFile(const CString& path) {
  // Serialize writes the boards, and the release callback closes the file through
  // ReleaseArchiveFile.
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOMultiPageModelManager::LoadFromFile(const CString& path) {
  // Loading appends the file's boards to those already present and leaves the current board
  // unchanged.
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

// Virtual, so a derived manager can change how the archive file is released.
void CFOMultiPageModelManager::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

/*
 * Holds a lecture as a board manager plus meeting settings, owned tasks and music, which Serialize
 * stores and loads in that order. New and Open both end with the desktop layer present, unselected
 * and current, and the panel refilled. DeleteContents empties everything in between and first
 * makes the panel let go of it. A load that throws keeps what was read, marks the lecture
 * recovered and sends its next Save through DoFileSave to a name prompt.
 */
#include "app/CZurererDoc.h"

#include <memory>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CTaskData.h"
#include "app/DocumentVersion.h"
#include "app/ExceptionReport.h"
#include "app/OwnedArrays.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "framework/core/CFileException.h"
#include "framework/ui/CWinApp.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/CDlgControl.h"

IMPLEMENT_DYNCREATE(CZurererDoc, CDocument)

namespace {

// Page id of the desktop drawing layer; both new and opened lectures are left with it as the
// current board.
constexpr int kDesktopBoardId = 1000;

// Skipped while the panel or its window does not exist yet, as during the first New or Open at
// start-up.
void UpdatePanel() {
  CDlgControl* panel = ControlPanel();
  if (panel != nullptr && panel->m_hWnd != nullptr) panel->vUpdateData();
}

// Gives a board a plain background of the given colour and leaves its page unselected; a null
// board from a failed insert is ignored.
void SetUpBoard(CFOMultiPageModel* board, COLORREF background) {
  if (board == nullptr) return;
  if (CFOFormProperties* form = board->GetFormProperties()) {
    form->ResetBackBrush();
    form->SetBackColor(background);
  }
  if (CFOPageProperties* page = board->GetPageProperties()) page->SetSelected(FALSE);
}

}  // namespace

CZurererDoc::CZurererDoc() : m_pDataManager(new CExtDataManager) { DocumentVersion() = kLectureVersion; }

CZurererDoc::~CZurererDoc() {
  RemoveTasks();
  delete m_pDataManager;
}

// The array owns its tasks: each one is deleted before the pointers are dropped.
void CZurererDoc::RemoveTasks() {
  for (INT_PTR i = 0; i < m_tasks.GetSize(); ++i) delete m_tasks[i];
  m_tasks.RemoveAll();
}

void CZurererDoc::DeleteContents() {
  // The panes' rows point at the boards, the tasks and the music: they let go first, and are
  // filled again after New and Open.
  if (CDlgControl* panel = ControlPanel()) panel->vReleaseLecture();
  m_pDataManager->ResetAllPages();
  m_pDataManager->RemoveAllPages();
  RemoveTasks();
  m_music.RemoveAll();
  CDocument::DeleteContents();
}

// The first page added is the desktop layer, then two boards named from the language table with
// built-in fallbacks; the desktop layer ends up current.
void CZurererDoc::AddNewLectureBoards() {
  m_pDataManager->AddNewPage();
  // The desktop layer is never a selected board.
  if (CFOMultiPageModel* layer = m_pDataManager->FindPageById(kDesktopBoardId))
    if (CFOPageProperties* page = layer->GetPageProperties()) page->SetSelected(FALSE);
  SetUpBoard(m_pDataManager->InsertPage(LangGetText(u"37", u"白板")), RGB(0xFF, 0xFF, 0xFF));
  SetUpBoard(m_pDataManager->InsertPage(LangGetText(u"38", u"黑板")), RGB(0xC0, 0xC0, 0xC0));
  m_pDataManager->SetCurrentPageById(kDesktopBoardId);
}

BOOL CZurererDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  // A new lecture is never recovered, so a later Save writes under its name normally.
  m_bRecovered = FALSE;
  AddNewLectureBoards();
  UpdatePanel();
  return TRUE;
}

BOOL CZurererDoc::OnOpenDocument(LPCWSTR lpszPathName) {
  CFileException error;
  // Probing the file first lets an unreadable file fail quietly, before the framework's load would
  // report it.
  CFile* probe = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
  if (probe == nullptr) return FALSE;
  ReleaseFile(probe, FALSE);

  // Reset before loading: Serialize sets the damage flag only on failure, so a TRUE left from an
  // earlier load would mark a sound file.
  m_bLoadDamaged = FALSE;
  m_bRecovered = FALSE;
  if (!CDocument::OnOpenDocument(lpszPathName)) return FALSE;
  if (m_pDataManager->GetPageCount() == 0) {
    // An empty file, or one whose boards could not be read: the boards of a new lecture.
    AddNewLectureBoards();
  } else if (!m_pDataManager->HasPageId(kDesktopBoardId)) {
    // Everything else expects the desktop drawing layer; it goes first, as in every lecture.
    m_pDataManager->InsertPageBefore(static_cast<CFOMultiPageModel*>(m_pDataManager->GetPageList().GetHead()),
                                     CString());
    if (CFOMultiPageModel* layer = m_pDataManager->FindPageById(kDesktopBoardId))
      if (CFOPageProperties* page = layer->GetPageProperties()) page->SetSelected(FALSE);
  }
  // The boards added above are not user changes, so the lecture opens unmodified.
  m_pDataManager->SetModified(FALSE);
  if (m_bLoadDamaged) {
    m_bRecovered = TRUE;
    AfxMessageBox(LangLoadString(IDS_LECTURE_RECOVERED), MB_ICONEXCLAMATION);
  }
  UpdatePanel();
  m_pDataManager->SetCurrentPageById(kDesktopBoardId);
  return TRUE;
}

BOOL CZurererDoc::OnSaveDocument(LPCWSTR lpszPathName) {
  if (CDlgControl* panel = ControlPanel()) panel->SaveData();
  if (!CDocument::OnSaveDocument(lpszPathName)) return FALSE;
  m_bRecovered = FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}


BOOL CZurererDoc::DoFileSave() {
  // DoSave with no path makes the framework ask for a name, so a recovered file is never
  // overwritten in place.
  if (m_bRecovered) return DoSave(nullptr);
  return CDocument::DoFileSave();
}

BOOL CZurererDoc::bSaveIfNamed() {
  // TRUE here does not mean saved: an unnamed or recovered lecture is left for the SaveModified
  // question the caller asks next.
  if (GetPathName().IsEmpty() || m_bRecovered) return TRUE;
  return DoFileSave();
}

// The modified state lives in the board manager, so board edits and this flag are one and the same
// state.
void CZurererDoc::SetModifiedFlag(BOOL bModified) { m_pDataManager->SetModified(bModified); }

BOOL CZurererDoc::IsModified() { return m_pDataManager->IsModified(); }

void CZurererDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(kLectureVersion);
    m_pDataManager->Serialize(ar);
    m_meeting.Serialize(ar);
    m_tasks.Serialize(ar);
    m_music.Serialize(ar);
    // A saved lecture is in the current format, whatever version it was read as.
    DocumentVersion() = kLectureVersion;
    return;
  }
  try {
    ar >> DocumentVersion();
    m_pDataManager->Serialize(ar);
    m_meeting.Serialize(ar);
    // Tasks are read through ReadOwnedArray, with CTaskData as the expected class.
    ReadOwnedArray(ar, m_tasks, RUNTIME_CLASS(CTaskData));
    m_music.Serialize(ar);
    DocumentVersion() = kLectureVersion;
  } catch (CException* e) {
    zurerer::ReportFrameworkException(e, u"", u"Serialize");
    e->Delete();
    // What was read before the throw stays; OnOpenDocument turns this flag into the recovered
    // state and a warning.
    m_bLoadDamaged = TRUE;
  }
}

/*
 * Keeps one document's data, file name, title, modified flag and the list of views that show it.
 * New, Open and Save run DeleteContents and Serialize through a CArchive over a file from GetFile,
 * which ReleaseFile later closes or aborts, and failures are reported through
 * ReportSaveLoadException. The Save, Save As and Close commands go through DoFileSave, DoSave and
 * SaveModified, which ask the user as needed and then call OnSaveDocument and SetPathName. Views
 * join and leave through AddView and RemoveView, and when the last one leaves an auto-deleting
 * document, OnCloseDocument deletes it.
 */
#include "framework/ui/CDocument.h"

#include <algorithm>
#include <memory>
#include <unistd.h>

#include "framework/core/CArchive.h"
#include "framework/core/CArchiveException.h"
#include "framework/core/CFileException.h"
#include "framework/core/CMirrorFile.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/AfxStrings.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
  // Views that outlive the document get their back-pointer cleared, and the template drops the
  // document from its list.
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR lpszTitle) {
  m_strTitle = lpszTitle ? CString(lpszTitle) : CString();
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName ? CString(lpszPathName) : CString();
  CString title = m_strPathName;
  // The title is the part after the last '/': "/docs/plan.txt" gives "plan.txt", and a path
  // without a slash is its own title.
  int slash = title.ReverseFind(u'/');
  if (slash >= 0) title = title.Mid(slash + 1);
  // SetTitle renumbers and retitles the frames, so the new name shows at once.
  SetTitle(title);
  if (bAddToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView) {
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  std::erase(m_viewList, pView);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // Losing the last view closes an auto-deleting document, which deletes it; otherwise the
  // remaining frames are renumbered.
  if (m_viewList.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
  // The frames in the order of their first visible view; a hidden view does not count.
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_viewList) {
    // A view whose window does not exist yet, or is hidden, is skipped.
    if (!view->m_hWnd || !view->IsWindowVisible()) continue;
    CFrameWnd* frame = view->GetParentFrameWnd();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  const int count = static_cast<int>(frames.size());
  // Example: views in frames A, A and B give frames {A, B}, so A gets 1 and B gets 2; a single
  // frame gets 0, so no number is shown.
  for (int i = 0; i < count; ++i) frames[static_cast<std::size_t>(i)]->m_nWindow = count > 1 ? i + 1 : 0;
  for (CFrameWnd* frame : frames) frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Iterates a copy, so an OnUpdate that adds or removes views does not disturb the loop; the
  // sender is not told of its own change.
  for (CView* view : std::vector<CView*>(m_viewList))
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

CFile* CDocument::GetFile(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // The unique_ptr frees the file when Open fails; on success the caller owns the file and hands
  // it back to ReleaseFile.
  auto file = std::make_unique<CMirrorFile>();
  if (!file->Open(lpszFileName, nOpenFlags, pError)) return nullptr;
  return file.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
  if (!pFile) return;
  // Abort after a failure and Close after success; the object is deleted either way.
  if (bAbort)
    pFile->Abort();
  else
    pFile->Close();
  delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName) {
  CFileException fe;
  CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (!file) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  // Old contents are cleared only after the file has opened, so a file that cannot be opened
  // leaves the document as it was.
  DeleteContents();
  SetModifiedFlag();  // dirty while loading
  try {
    CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    // A zero-length file is not read and opens as an empty document.
    if (file->GetLength() != 0) Serialize(ar);
    ar.Close();
    ReleaseFile(file, FALSE);
  } catch (CException* e) {
    ReleaseFile(file, TRUE);
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR lpszPathName) {
  CFileException fe;
  CFile* file = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
  if (!file) {
    ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  try {
    CArchive ar(file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    ReleaseFile(file, FALSE);  // replaces the target only now
  } catch (CException* e) {
    ReleaseFile(file, TRUE);
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The path and the saving flag are not used.
void CDocument::ReportSaveLoadException(LPCWSTR, CException* e, BOOL, UINT nIDPDefault) {
  CString prompt;
  // Only file and archive exceptions supply their own text, at most 511 characters; any other kind
  // gets the default message named by nIDPDefault.
  if (e && (e->IsKindOf(RUNTIME_CLASS(CFileException)) || e->IsKindOf(RUNTIME_CLASS(CArchiveException)))) {
    WCHAR text[512] = {0};
    if (e->GetErrorMessage(text, 512) && text[0]) prompt = text;
  }
  if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;  // already reported
  if (prompt.IsEmpty()) prompt = AfxLoadFrameworkString(nIDPDefault);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPDefault);
}

void CDocument::OnCloseDocument() {
  BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the last view going must not delete us twice
  // Iterates a copy because destroying windows can take views out of m_viewList; a view inside a
  // frame goes with its whole frame.
  for (CView* view : std::vector<CView*>(m_viewList)) {
    if (CFrameWnd* frame = view->GetParentFrameWnd())
      frame->DestroyWindow();
    else
      view->DestroyWindow();
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  // After delete this, nothing may touch the object, so a caller must not use an auto-deleting
  // document after OnCloseDocument.
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // The prompt names the document by its path, else its title, else the untitled string.
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  if (name.IsEmpty()) name = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
  CString prompt = AfxFormatString1(AFX_IDP_ASK_TO_SAVE, name);
  // No returns TRUE without saving, and the modified flag stays set.
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    default:
      return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

BOOL CDocument::DoSave(LPCWSTR lpszPathName, BOOL bReplace) {
  // A null or empty name opens the file dialog seeded with the current path or title; cancelling
  // it, or having no application, returns FALSE.
  CString name = lpszPathName ? CString(lpszPathName) : CString();
  if (name.IsEmpty()) {
    name = m_strPathName;
    if (name.IsEmpty()) name = m_strTitle;
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(name, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
  }
  if (!OnSaveDocument(name)) return FALSE;
  // With bReplace FALSE the document keeps its old path and title, so the file written is only a
  // copy; SetPathName also adds the name to the recent-file list.
  if (bReplace) SetPathName(name);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  if (m_strPathName.IsEmpty()) return DoSave(nullptr);
  std::string path = zurerer::ToUtf8(m_strPathName.str());
  // A file we may not write is saved under a new name rather than failing.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return DoSave(nullptr);
  return DoSave(m_strPathName);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
void CDocument::OnFileClose() {
  // Cancel keeps the document open.
  if (!SaveModified()) return;
  OnCloseDocument();
}

/*
 * Runs a program with one document at a time. m_pOnlyDoc records that document; AddDocument and
 * RemoveDocument keep it in step, and the document enumeration uses the pointer itself as its only
 * position. OpenDocumentFile reuses the document and its frame when they exist, creates them
 * otherwise, then either starts a new document or loads a file, and on failure removes only what
 * it created.
 */
#include "framework/ui/CSingleDocTemplate.h"

#include "framework/ui/AfxStrings.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  // Both links are cut before the close, so the closing document no longer refers back to this
  // template, which is being destroyed.
  if (m_pOnlyDoc) {
    CDocument* doc = m_pOnlyDoc;
    m_pOnlyDoc = nullptr;
    doc->m_pDocTemplate = nullptr;
    doc->OnCloseDocument();
  }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, fileNewName)) title = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
  pDocument->SetTitle(title);
}

BOOL CSingleDocTemplate::SaveAllModified() { return m_pOnlyDoc ? m_pOnlyDoc->SaveModified() : TRUE; }

void CSingleDocTemplate::CloseAllDocuments(BOOL) {
  if (m_pOnlyDoc) m_pOnlyDoc->OnCloseDocument();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = nullptr;
  CFrameWnd* frame = nullptr;
  BOOL createdDoc = FALSE;
  BOOL createdFrame = FALSE;
  if (m_pOnlyDoc) {
    doc = m_pOnlyDoc;
    if (!doc->SaveModified()) return nullptr;
    for (CView* view : doc->GetViews()) {
      // Reuses the frame of the first view that has one; without any, a new frame is made below.
      if ((frame = view->GetParentFrameWnd()) != nullptr) break;
    }
  } else {
    doc = CreateNewDocument();
    if (!doc) {
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
      return nullptr;
    }
    createdDoc = TRUE;
  }
  if (!frame) {
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a frame that fails must not take the document with it
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      // Only a document created by this call is deleted; the existing one stays with the template.
      if (createdDoc) delete doc;
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
      return nullptr;
    }
    createdFrame = TRUE;
  }
  if (!lpszPathName) {
    SetDefaultTitle(doc);
    // Without bMakeVisible a new document is marked embedded.
    if (!bMakeVisible) doc->m_bEmbedded = TRUE;
    if (!doc->OnNewDocument()) {
      if (createdFrame) frame->DestroyWindow();
      return nullptr;
    }
  } else {
    BOOL wasModified = doc->IsModified();
    // Clearing the flag before loading lets a failed load show whether OnOpenDocument changed the
    // contents: still unmodified means the old data is untouched.
    doc->SetModifiedFlag(FALSE);
    if (!doc->OnOpenDocument(lpszPathName)) {
      if (createdFrame) {
        frame->DestroyWindow();
      } else if (!doc->IsModified()) {
        doc->SetModifiedFlag(wasModified);  // nothing was lost: the old contents stay
      } else {
        // The old contents were already dropped for the load: start from a new document.
        SetDefaultTitle(doc);
        doc->OnNewDocument();
        InitialUpdateFrame(frame, doc, bMakeVisible);
      }
      return nullptr;
    }
    doc->SetPathName(lpszPathName);
  }
  CWinApp* app = AfxGetApp();
  // The first frame created becomes the main window when the application has none yet.
  if (createdFrame && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  // There is no separate position object: the position is the document pointer itself.
  return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* doc = reinterpret_cast<CDocument*>(rPos);
  // Setting the position to null ends the loop after the one document.
  rPos = nullptr;
  return doc;
}

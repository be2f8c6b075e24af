// The template of a program with one document at a time, shown in the main frame.
#pragma once

#include "framework/ui/CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)

 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  // The one document is reused: a modified document is offered for saving first; a NULL path makes
  // it new, a path loads it; then the frame's views get their first update (OnInitialUpdate) every
  // time.
  CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // The one document, when there is one.
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void SetDefaultTitle(CDocument* pDocument) override;
  BOOL SaveAllModified() override;
  void CloseAllDocuments(BOOL bEndSession) override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }

  CDocument* m_pOnlyDoc = nullptr;
};

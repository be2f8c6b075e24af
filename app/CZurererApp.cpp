#include "app/CZurererApp.h"

#include "app/CAppContext.h"
#include "app/CMainFrame.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/ExceptionReport.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "platform/base/ProgramFolder.h"
#include "res/resource.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

CZurererApp::CZurererApp() : CWinApp(u"Zurerer") {}

// Never destroyed: at process exit the window system it would close its frame through is gone.
CZurererApp& TheApp() {
  static CZurererApp* app = new CZurererApp;
  return *app;
}

CZurererDoc* CZurererApp::GetDocument() const {
  if (GetDocTemplateCount() == 0) return nullptr;
  auto* tmpl = static_cast<CSingleDocTemplate*>(GetDocTemplate(0));
  return static_cast<CZurererDoc*>(tmpl->GetOnlyDocument());
}

BOOL CZurererApp::InitInstance() {
  SetRegistryKey(u"Zurerer");
  LoadStdProfileSettings(4);
  GetAppContext()->bInitialize();

  auto* tmpl = new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc), RUNTIME_CLASS(CMainFrame),
                                      RUNTIME_CLASS(CZurererView));
  AddDocTemplate(tmpl);

  // The lecture named on the command line, else the default lecture when there is one.
  CString lecture = m_arguments.empty() ? CString() : m_arguments.front();
  if (lecture.IsEmpty()) {
    const CString defaultLecture(zurerer::ProgramFileToRead(u"Default.trv"));
    if (zurerer::IsExistingFile(defaultLecture)) lecture = defaultLecture;
  }
  if (!tmpl->OpenDocumentFile(lecture.IsEmpty() ? nullptr : static_cast<LPCWSTR>(lecture), FALSE)) return FALSE;

  auto* panel = new CDlgControl;
  if (!panel->bCreate()) {
    delete panel;
    return FALSE;
  }
  ControlPanel() = panel;
  ControlCenter().bInit();
  panel->vUpdateData();
  m_bStarted = TRUE;
  return TRUE;
}

int CZurererApp::ExitInstance() {
  if (m_bStarted) {
    ControlCenter().vEnd();
    GetAppContext()->bUninitialize();
  }
  CloseAllDocuments(TRUE);
  return CWinApp::ExitInstance();
}

BOOL CZurererApp::bSaveCurrentDocument() {
  CZurererDoc* doc = GetDocument();
  if (doc == nullptr) return TRUE;
  if (CDlgControl* panel = ControlPanel()) panel->SaveData();
  if (!doc->bSaveIfNamed()) return FALSE;
  return doc->SaveModified();
}

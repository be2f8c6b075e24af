// The application: start-up (options, the lecture document with its hidden full-screen frame and
// drawing view, the control panel) and exit (the options file is written only when start-up
// finished).
#pragma once

#include "framework/ui/CWinApp.h"

class CZurererDoc;

class CZurererApp : public CWinApp {
 public:
  CZurererApp();

  BOOL InitInstance() override;
  int ExitInstance() override;

  // Before the program leaves, New or Open: the lecture is saved when it has a name, and an unnamed
  // modified one is offered for saving. FALSE when that failed or the user cancelled.
  BOOL bSaveCurrentDocument();
  CZurererDoc* GetDocument() const;

 private:
  BOOL m_bStarted = FALSE;
};

// The one application object of the process.
CZurererApp& TheApp();

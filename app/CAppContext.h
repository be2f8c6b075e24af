// The application context: the process's diagnostics log, the run-time settings from the registry,
// the program's folders and the user's options. There is one, reached through GetAppContext.
#pragma once

#include "app/CZurererOption.h"
#include "framework/core/CString.h"
#include "support/CTraceLog.h"

class CAppContext : public CTraceLog {
 public:
  CAppContext();
  ~CAppContext() override;

  // Settings, program folder, options, temp folder and help file; TRUE unless the settings fail.
  BOOL bInitialize() override;
  // Writes the options file; called at exit only when start-up finished.
  BOOL bUninitialize() override;
  LPCWSTR GetLogName() override;
  // Run mode, trace mask and pop-up flag from HKLM\SOFTWARE\Zurerer (DWORD values only).
  BOOL bLoadSettings() override;
  // The About box, modal; the panel's About command shows it.
  void vShowAbout();

  CZurererOption m_option;
  CString m_strHelpFile;
  CString m_strTempFolder;
  CString m_strAppFolder;  // ends with a separator
  BOOL m_bAutoHideAllowed = FALSE;
};

// The one context, built at the first call.
CAppContext* GetAppContext();
// The user's options held by that context.
CZurererOption& AppOptions();

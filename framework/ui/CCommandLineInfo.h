// What the command line asks the program to do at start: a new document or a file to open.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CCommandLineInfo : public CObject {
 public:
  enum NewShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  // Takes one argument: the first that is not a flag names the file to open.
  virtual void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast);
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  NewShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;
};

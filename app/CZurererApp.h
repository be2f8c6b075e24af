// The application: start-up (crash handlers, languages, the single instance, options, the lecture
// document with its hidden full-screen frame and drawing view, the control panel), the hand-over
// of a lecture from a second start, and exit (the options file is written only when start-up
// finished).
#pragma once

#include "framework/ui/CWinApp.h"
#include "kit/CBCGPWorkspace.h"

class CZurererDoc;
class CSingleDocTemplate;

// The single instance: the lock every run takes, and the registered message through which a second
// start finds the running panel.
inline constexpr char16_t kInstanceMutexName[] = u"Zurerer-7C1B4E90-3A2D-4F6B-9E85-D0C4A1B2F3E6";
inline constexpr char16_t kFindInstanceMessage[] = u"ZURERERFIND-7C1B4E90-3A2D-4F6B-9E85-D0C4A1B2F3E6";
// The panel's "Show Window" command, and the message that hands over a lecture to open.
inline constexpr UINT ID_SHOW_WINDOW = 26027;
inline constexpr UINT WM_OPEN_HANDED_OVER = WM_USER + 1010;

class CZurererApp : public CWinApp, public CBCGPWorkspace {
 public:
  CZurererApp();

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;

  // Before the program leaves, New or Open: the lecture is saved when it has a name, and an unnamed
  // modified one is offered for saving; either way it is asked about only once. FALSE when that
  // failed or the user cancelled.
  BOOL bSaveCurrentDocument();
  CZurererDoc* GetDocument() const;
  // Opens a lecture handed over by a second start the way Open does: the current lecture is saved
  // first, and a failed save keeps it open. FALSE when nothing was opened.
  BOOL bOpenHandedOver(const CString& path);

  // Exit: the lecture is saved, the panel goes, then the frame closes and the message loop ends.
  void OnAppExit();
  // New and Open: the current lecture is saved first (a failed save keeps it open), then a new
  // lecture is made or the one the user picked is opened.
  void OnFileNew();
  void OnFileOpen();
  // Every lecture opens through the template with the frame left hidden (also a recent file's).
  CDocument* OpenDocumentFile(LPCWSTR lpszFileName) override;

  // Repaint requests any thread may post to the program's thread (nothing in the program posts
  // them). kRefreshPage: the shown board is drawn anew as a whole. kInvalidatePageFirst to
  // kInvalidatePageLast: the board's rectangle left = LOWORD(wParam), top = HIWORD(wParam),
  // right = LOWORD(lParam), bottom = HIWORD(lParam), unsigned, is drawn anew at once.
  static constexpr UINT kRefreshPage = WM_USER + 1;
  static constexpr UINT kInvalidatePageFirst = WM_USER + 2;
  static constexpr UINT kInvalidatePageLast = WM_USER + 5;
  void OnRefreshPage(WPARAM wParam, LPARAM lParam);
  void OnInvalidatePageRect(WPARAM wParam, LPARAM lParam);

 private:
  // A second start: shows the running panel and hands over the lecture named on the command line;
  // FALSE when no running program of this user answered.
  BOOL bHandOver(const CCommandLineInfo& cmdInfo);

  // The program's one document template, the lecture's (the first and only one added).
  CSingleDocTemplate* LectureTemplate() const;

  HANDLE m_hMutex = nullptr;
  BOOL m_bStarted = FALSE;

  DECLARE_MESSAGE_MAP()
};

// The one application object of the process.
CZurererApp& TheApp();

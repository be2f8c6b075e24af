// The control panel, as far as the lecture document, the application and the control centre need it
// today: the panes are filled from the document after New and Open and hand their settings back
// before a save; a second start of the program finds the panel, shows it and hands it a lecture to
// open; Options shows the options sheet; Exit ends the program; the global input of the hot keys
// arrives here and goes on to the control centre. The panel's tabs and panes come later; until then
// it is a plain top-level window whose closing ends the program.
#pragma once

#include "framework/ui/CWnd.h"

class CDlgControl : public CWnd {
 public:
  CDlgControl();
  ~CDlgControl() override;

  // Creates the panel's window; FALSE when it cannot be made.
  BOOL bCreate();
  // Fills the panes from the active lecture. There are no panes yet.
  void vUpdateData();
  // Copies the panes' settings into the lecture and the options. There are no panes yet.
  void SaveData();

 protected:
  void PostNcDestroy() override;
  void OnClose();
  // "Show Window": the panel comes back to the screen and to the front.
  void OnShowWindow();
  void OnAppExit();
  // "Options": the modal options sheet with the general and the hot-key page.
  void OnOptionsSet();
  // A second start asks whether this is the running panel: the answer is the message's own id.
  LRESULT OnFindInstance(WPARAM wParam, LPARAM lParam);
  // A second start hands over a lecture: the path is taken now and opened once the second start
  // has been answered.
  LRESULT OnOpenHandedOver(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenTakenOver(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  // Global input: key-downs and mouse moves go to the control centre; button messages do nothing.
  LRESULT OnHookKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookButton(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  CString m_strHandedOver;
};

// The one control panel of the process, or NULL while there is none.
CDlgControl*& ControlPanel();

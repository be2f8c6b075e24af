// The control panel, as far as the lecture document and the control centre need it today: the panes
// are filled from the document after New and Open and hand their settings back before a save, and
// the global input of the hot keys arrives here and goes on to the control centre. The panel's
// tabs and panes come later; until then it is a plain top-level window whose closing ends the
// program.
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
  void OnDestroy();
  // Global input: key-downs and mouse moves go to the control centre; button messages do nothing.
  LRESULT OnHookKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnHookButton(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

// The one control panel of the process, or NULL while there is none.
CDlgControl*& ControlPanel();

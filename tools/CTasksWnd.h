// The tasks pane: the lecture's documents, programs, folders and web addresses that the lecturer
// opens during the talk, in a two-column list (name, type) under a tip text and a small toolbar
// (Add, Remove, URL). Tasks come from a multi-select file dialog, the address dialog or files
// dropped on the pane; a double click or Enter opens one with the desktop's opener. The pane edits
// the active lecture's task list directly; the rows carry the lecture's records.
#pragma once

#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPWnd.h"
#include "tools/CExtListCtrl.h"

class CTaskData;

class CTasksWnd : public CBCGPWnd {
  DECLARE_DYNCREATE(CTasksWnd)

 public:
  CTasksWnd() = default;

  // All rows anew from the active lecture's tasks; the first row selected, the list focused.
  void vUpdateList();
  // Appends the row of a task: its name, type text, icon and record.
  void vAddTaskItem(CTaskData* pTask);
  // Takes a task out of the active lecture and deletes it.
  void vRemoveTask(CTaskData* pTask);
  // Empties the list before the lecture's records go (New, Open).
  void vReleaseRecords();

  // What the desktop's opener gets for a task: an http or https address as it is, anything else as
  // a file path made absolute, so that no name can pass for an option or another kind of address.
  static CString OpenTarget(const CTaskData& task);

  CBCGPToolBar m_wndToolBar;
  CExtListCtrl m_wndList;

 protected:
  int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnAddNew();
  void OnRemove();
  void OnUrl();
  void OnUpdateRemove(CCmdUI* pCmdUI);
  void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnReturnList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnDropFiles(HDROP hDropInfo);

  DECLARE_MESSAGE_MAP()

 private:
  // A new task from a path or address, added to the list and to the lecture.
  void vAddNewTask(const CString& strPath);
  void vOpenFocused();
};

// A window object over an "Edit" control: creation and the edit messages as member calls.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/Controls.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit() = default;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Selection: start and end as character positions (the end is one past the last selected).
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();

  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  BOOL FmtLines(BOOL bAddEOL);
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  int GetLineCount() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};

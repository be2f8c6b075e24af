// The edit box a text shape opens over itself to change its text in place. Enter and Esc ask the
// view to end the edit (WM_NOTIFY code 200 from control 2234), Shift+Enter starts a new line in
// multi-line text, the arrow keys stay in the box, and copy, cut and paste always take the box's whole
// text as Unicode text, whichever road they come by (Ctrl+C/X/V typed in the box, or the view's
// commands sending WM_COPY/WM_CUT/WM_PASTE).
#pragma once

#include "framework/core/CString.h"
#include "framework/ui/controls/CEdit.h"

class CFOStaticShape;

class CFOLabelEdit : public CEdit {
 public:
  explicit CFOLabelEdit(CFOStaticShape* owner);

  virtual BOOL SetEditable(BOOL editable);
  virtual BOOL IsEditable() const { return m_bEditable; }
  // The whole text on the clipboard as Unicode text; FALSE when not editable, empty, or the
  // clipboard did not take it.
  virtual BOOL CopyText();
  // Unicode text from the clipboard in place of the selection; TRUE when there was some.
  virtual BOOL PasteText();
  // Copies the whole text, then removes the selection.
  virtual BOOL CutText();
  virtual int GetInputOn() const { return m_nInputOn; }
  virtual BOOL IsInputOn() const { return m_nInputOn != 0; }
  virtual BOOL CanPaste() const;
  virtual BOOL AcceptText(const CString& text);
  // TRUE: the edit control handles the character itself; FALSE: the box has handled it.
  virtual BOOL FilterChar(UINT nChar, UINT nRepCnt, UINT nFlags);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Repaints the box in place and takes the focus, keeping text, selection and the box's undo.
  void Refresh();
  // The private format's name, "Labedit " and the process id in eight hexadecimal digits.
  static CString PrivateFormatName();
  UINT GetPrivateFormat() const { return m_nPrivateFormat; }
  // The text without the soft line breaks that the box shows while formatting lines.
  CString GetEditText() const;

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSetFocus(CWnd* pOldWnd);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  UINT OnGetDlgCode();
  LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
  LRESULT OnCut(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam);

 private:
  void NotifyEnd();
  BOOL IsMultiLineText() const;
  void AfterClick();
  static void EmptyTheClipboard(HWND owner);

  CFOStaticShape* m_pOwner;
  int m_nInputOn = 1;
  BOOL m_bEditable = TRUE;
  UINT m_nPrivateFormat = 0;
  CString m_strPending;
  int m_nInserting = 0;
  int m_nRefreshing = 0;

  DECLARE_MESSAGE_MAP()
};

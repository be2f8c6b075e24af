// The kit's edit box with a browse button: with the file-browse mode on, a button marked "..."
// stands at the right end of the box in room the box takes from its client area (WM_NCCALCSIZE),
// so the text never runs under it; clicking it runs OnBrowse, which by default asks for a file
// with the open dialog (the box's text as the proposed name) and puts the chosen path in the box,
// then calls OnAfterUpdate. The box keeps a modified flag that typing sets.
#pragma once

#include "framework/ui/controls/CEdit.h"

class CBCGPEdit : public CEdit {
  DECLARE_DYNAMIC(CBCGPEdit)

 public:
  enum BrowseMode { BrowseMode_None, BrowseMode_File };

  CBCGPEdit() = default;
  ~CBCGPEdit() override;

  using CEdit::Create;
  // Makes the box; a button enabled before takes its room at once.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

  void EnableFileBrowseButton(LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFilter = nullptr);
  BrowseMode GetMode() const { return m_Mode; }
  // The browse button's place in window coordinates, right of the client area (empty without one).
  CRect GetBrowseButtonRect() const;

  void SetModify(BOOL bModified = TRUE) { m_bModified = bModified; }
  BOOL GetModify() const { return m_bModified; }

  static constexpr int kBrowseButtonWidth = 20;

 protected:
  virtual void OnBrowse();
  // Called after OnBrowse put a new text in the box.
  virtual void OnAfterUpdate() {}

  void DrawBrowseButton(CDC& dc);
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  void OnNcPaint();
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnChange();
  // Has the window system ask for the client area again, after the button came or went.
  void RecalcFrame();
  BOOL BrowseButtonHit(CPoint screen) const;

  BrowseMode m_Mode = BrowseMode_None;
  CString m_strDefExt;
  CString m_strFilter;
  BOOL m_bButtonPressed = FALSE;
  BOOL m_bModified = FALSE;

  DECLARE_MESSAGE_MAP()
};

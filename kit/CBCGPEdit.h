// The kit's edit box with a browse button: with the file-browse mode on, a button marked "..."
// covers the right end of the box; clicking it runs OnBrowse, which by default asks for a file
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

  void EnableFileBrowseButton(LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFilter = nullptr);
  BrowseMode GetMode() const { return m_Mode; }
  // The browse button's place in client coordinates (empty without one).
  CRect GetBrowseButtonRect() const;

  void SetModify(BOOL bModified = TRUE) { m_bModified = bModified; }
  BOOL GetModify() const { return m_bModified; }

  static constexpr int kBrowseButtonWidth = 20;

 protected:
  virtual void OnBrowse();
  // Called after OnBrowse put a new text in the box.
  virtual void OnAfterUpdate() {}

  void DrawBrowseButton(CDC& dc);
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  BOOL OnChange();

  BrowseMode m_Mode = BrowseMode_None;
  CString m_strDefExt;
  CString m_strFilter;
  BOOL m_bButtonPressed = FALSE;
  BOOL m_bModified = FALSE;

  DECLARE_MESSAGE_MAP()
};

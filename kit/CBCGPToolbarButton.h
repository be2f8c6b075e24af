// One button of a kit toolbar: its command, image, text, style and state bits, and where the
// toolbar placed it.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"

// Button styles and states (the state bits sit in the high word).
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_HIDDEN = 0x00080000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;

class CBCGPToolBar;

class CBCGPToolbarButton : public CObject {
  DECLARE_SERIAL(CBCGPToolbarButton)

 public:
  CBCGPToolbarButton() = default;
  CBCGPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr);
  ~CBCGPToolbarButton() override = default;

  BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
  BOOL IsDisabled() const { return (m_nStyle & TBBS_DISABLED) != 0; }
  BOOL IsChecked() const { return (m_nStyle & TBBS_CHECKED) != 0; }
  void SetImage(int iImage) { m_iImage = iImage; }
  int GetImage() const { return m_iImage; }
  const CRect& Rect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }

  // A click on the button; TRUE when the button handled it itself (a menu button opens its
  // menu), FALSE when the toolbar sends the command.
  virtual BOOL OnClick(CBCGPToolBar* pToolBar);

  UINT m_nID = 0;
  int m_iImage = -1;
  CString m_strText;
  BOOL m_bText = FALSE;   // text shown beside the image
  BOOL m_bImage = TRUE;   // image shown
  UINT m_nStyle = TBBS_BUTTON;

 protected:
  CRect m_rect;
};

// The close-tool window: one or two image buttons at the top-right corner of the screen while the
// drawing is frozen. "Close the Tool" ends the drawing; over the desktop layer a second button goes
// back to the see-through desktop.
#pragma once

#include "app/CNoBorderButton.h"
#include "framework/core/CString.h"
#include "kit/CBCGPWnd.h"

class CCloseToolWnd : public CBCGPWnd {
 public:
  CCloseToolWnd();

  using CBCGPWnd::Create;
  // Makes the window and its buttons, owned by the main frame; TRUE at once when it exists.
  virtual BOOL Create();
  // Ends the drawing: the desktop layer is emptied, a board keeps its shapes and the desktop layer
  // becomes current; then the drawing layer is hidden.
  void OnCloseTool();
  // Back to the see-through desktop (the desktop layer), or from a board to the hidden desktop layer.
  void OnReturnTo();

  CNoBorderButton m_btnClose;
  CNoBorderButton m_btnReturn;
  CString m_strCloseTip;
  UINT m_nCloseImage = 223;
  CString m_strReturnTip;
  UINT m_nReturnImage = 223;
  BOOL m_bTwoButtons = TRUE;

  DECLARE_MESSAGE_MAP()
};

// The image picker's window and its popup form, which the tools pane drops down for the picture, the
// pointer and the arrow style. The window paints the grid through a memory DC, captures the mouse on
// a press and passes the grid's choice or cancel on to its owner with the requester id.
#pragma once

#include "app/CImagePickerCtrl.h"
#include "canvas/view/CFOPickerWnd.h"

class CImagePickerWnd : public CFOPickerWnd {
 public:
  // The grid is made with the window; fill it (bInit, vAddImage) before the window is created.
  CImagePickerWnd();
  ~CImagePickerWnd() override;

  CImagePickerCtrl* GetControl() const { return m_pControl; }

 protected:
  void DrawControl(CDC* dc) override;
  CRect GetLayoutRect() const override;
  void TrackControlAt(CPoint point) override;
  void ReleaseControlAt(CPoint point) override;
  void ControlKeyDown(UINT key) override;
  LRESULT OnChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelled(WPARAM wParam, LPARAM lParam);

  CImagePickerCtrl* m_pControl;

  DECLARE_MESSAGE_MAP()
};

class CImagePickerPopupWnd : public CImagePickerWnd {
 public:
  // A popup of the given style at the rectangle, owned by the owner; its grid in popup form with the
  // current picture, focused. The three last values are not used.
  virtual BOOL Create(DWORD style, int requesterId, const CRect& rect, CWnd* owner, int current, int unused1 = 0,
                      int unused2 = 0, int unused3 = 0);
  using CWnd::Create;
};

// The window of a picker: it owns a picker control, paints it through a memory DC, captures the mouse
// on a press and passes the control's messages on to its owner. In popup form it grows by the shadow's
// size on its first paint, paints the drop shadow into the added strip (over what lay beneath it) and
// hides when it is deactivated.
#pragma once

#include "canvas/view/CFODropShadow.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CWnd.h"

class CFOPickerWnd : public CWnd {
 public:
  CFOPickerWnd() = default;
  ~CFOPickerWnd() override;

  CWnd* GetNotifyOwner() const { return m_pOwner; }
  BOOL IsPopupForm() const { return m_bPopup; }
  void SetRequesterId(int id) { m_nRequesterId = id; }
  int GetRequesterId() const { return m_nRequesterId; }

 protected:
  // The control's part of the work.
  virtual void DrawControl(CDC* dc) = 0;
  virtual CRect GetLayoutRect() const = 0;
  virtual void TrackControlAt(CPoint point) = 0;
  virtual void ReleaseControlAt(CPoint point) = 0;
  virtual void ControlKeyDown(UINT key) = 0;
  virtual void DoubleClickAt(CPoint point);

  // Creates the window with a class of CS_DBLCLKS, the arrow cursor and no background.
  BOOL CreatePickerWindow(DWORD exStyle, LPCWSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Posts the message to the owner with lParam replaced by the requester id.
  void ForwardToOwner(UINT message, WPARAM wParam);

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  UINT OnGetDlgCode();
  void OnSysColorChange();
  void OnActivate(UINT state, CWnd* other, BOOL minimized);

  BOOL m_bFirstPaint = TRUE;
  BOOL m_bPopup = FALSE;
  CFODropShadow m_shadow;
  CWnd* m_pOwner = nullptr;
  int m_nRequesterId = -1;

 private:
  // What lay on the screen where the popup grows, taken before it grows.
  CBitmap m_bmpUnder;

  DECLARE_MESSAGE_MAP()
};

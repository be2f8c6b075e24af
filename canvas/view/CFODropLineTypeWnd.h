// The window of the pen-style picker and its popup form, which drops down under the pen-style button.
#pragma once

#include "canvas/view/CFOLineTypeControl.h"
#include "canvas/view/CFOPickerWnd.h"

class CFODropLineTypeWnd : public CFOPickerWnd {
 public:
  CFODropLineTypeWnd() = default;
  ~CFODropLineTypeWnd() override;

  // A WS_POPUP | WS_VISIBLE window owned by the owner; the style argument is not used.
  BOOL CreatePopup(DWORD style, const CRect& rect, CWnd* owner, UINT id, int value, BOOL popup);
  CFOLineTypeControl* GetControl() const { return m_pControl; }

 protected:
  void DrawControl(CDC* dc) override;
  CRect GetLayoutRect() const override;
  void TrackControlAt(CPoint point) override;
  void ReleaseControlAt(CPoint point) override;
  void ControlKeyDown(UINT key) override;
  // Passes a picker message on to the owner and hides the popup form.
  void AnswerOwner(UINT message, WPARAM value);
  LRESULT OnSelectOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectCustom(WPARAM wParam, LPARAM lParam);

  CFOLineTypeControl* m_pControl = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CFOLineTypePopupWnd : public CFODropLineTypeWnd {
 public:
  // As the colour popup's Create: placed by flags bit 0, focused once made.
  virtual BOOL Create(DWORD flags, const CRect& button, CWnd* owner, int value, int width, int height,
                      int reserved = 0);
  using CWnd::Create;
};

// The pen-style button: shows the current pen style as a line and drops down the pen-style picker.
// It tells its parent of a choice (and of a change of style) and of a cancel, with its control id.
#pragma once

#include "framework/ui/controls/CButton.h"

class CDataExchange;
class CFOLineTypePopupWnd;

class CFODropLineTypeButton : public CButton {
 public:
  CFODropLineTypeButton() = default;
  ~CFODropLineTypeButton() override;

  virtual int GetValue() const { return m_nValue; }
  // Stores the style without repainting.
  virtual void SetValue(int value) { m_nValue = value; }
  virtual void DrawContent(CDC* dc, const DRAWITEMSTRUCT* item);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL IsDropped() const { return m_bDropped; }
  BOOL IsOpen() const { return m_bOpen; }
  CFOLineTypePopupWnd* GetPopup() const { return m_pPopup; }

 protected:
  void PreSubclassWindow() override;
  // Keeps the position and gives the button the height and least width of a drop button.
  void LayoutDropButton();
  void DropDown();
  // Ends the wait for the picker; TRUE when the style changed.
  BOOL TakeAnswer(int value, BOOL keep);
  void Notify(UINT message, WPARAM value);

  int OnCreate(LPCREATESTRUCTW create);
  void OnClicked();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  UINT OnGetDlgCode();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  LRESULT OnSelectOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectCustom(WPARAM wParam, LPARAM lParam);

  CFOLineTypePopupWnd* m_pPopup = nullptr;
  BOOL m_bDropped = FALSE;
  int m_nValue = 0;
  CWnd* m_pNotifyWnd = nullptr;
  int m_nPopupWidth = 155;
  int m_nPopupHeight = 125;
  BOOL m_bOpen = FALSE;

  DECLARE_MESSAGE_MAP()
};

// Dialog data exchange of a pen-style button: loading shows the value, saving reads the button's.
void DDX_DropButton(CDataExchange* pDX, int nIDC, int& value);

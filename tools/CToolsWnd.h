// The control panel's tools pane: every presentation tool as a toolbar button (the indicator tools,
// the drawing tools, the shapes and commands), three drop-down pickers (the pointer picture, the
// picture tool's picture, the line-end arrow style) and the pen panel at its foot. A button starts
// its tool through the control centre; Line and Picture first open their picker, and the tool
// starts when a choice is made there. The buttons show the tool, pointer and magnifier that run.
#pragma once

#include "app/CExtToolBar.h"
#include "app/CImagePickerWnd.h"
#include "kit/CBCGPWnd.h"
#include "tools/CDlgPenProperty.h"

class CCmdUI;

class CToolsWnd : public CBCGPWnd {
  DECLARE_DYNCREATE(CToolsWnd)

 public:
  static constexpr int kPicturePicker = 1;
  static constexpr int kPointerPicker = 2;
  static constexpr int kArrowPicker = 3;

  CToolsWnd() = default;

  // The pen panel's width into the options.
  void SaveData();
  // Places the toolbars and the pen panel below the tip box and the caption bands.
  void vAdjustLayout();

  CExtToolBar m_tbIndicator;
  CExtToolBar m_tbDraw;
  CExtToolBar m_tbShapes;
  CImagePickerPopupWnd m_pickPointer;
  CImagePickerPopupWnd m_pickPicture;
  CImagePickerPopupWnd m_pickArrow;
  CDlgPenProperty m_dlgPen;

 protected:
  int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnTool(UINT nID);
  void OnUpdateTool(CCmdUI* pCmdUI);
  void OnPointer();
  void OnUpdatePointer(CCmdUI* pCmdUI);
  void OnZoom();
  void OnUpdateZoom(CCmdUI* pCmdUI);
  void OnLight();
  // A picker's choice: the picture, the pointer picture or the arrow style (lParam the picker).
  LRESULT OnPickerChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnPickerIgnored(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL bCreateParts();
  // Opens the picker under the toolbar's button.
  static void vOpenPicker(CImagePickerPopupWnd& picker, CExtToolBar& bar, int nButton);
};

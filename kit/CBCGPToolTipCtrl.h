// The kit's tooltip control over the window system's tooltips: each tip shows an optional icon
// (GetIconSize/OnDrawIcon, which a subclass supplies), a label and, below a separator line, the
// tool's text as its description, wrapped at the parameters' description width. The label is
// what SetLabel gave for the tip about to show (set it in a TTN_SHOW handler before calling
// this class's OnShow); without one the tool's text is the label and there is no description.
// Colours come from the parameters or, where they give none (or ask for it), the visual manager.
#pragma once

#include <map>

#include "framework/ui/controls/CToolTipCtrl.h"
#include "kit/CBCGPToolTipParams.h"

class CBCGPToolTipCtrl : public CToolTipCtrl {
  DECLARE_DYNCREATE(CBCGPToolTipCtrl)

 public:
  explicit CBCGPToolTipCtrl(CBCGPToolTipParams* pParams = nullptr);

  // NULL restores the defaults.
  void SetParams(CBCGPToolTipParams* pParams);
  const CBCGPToolTipParams& GetParams() const { return m_Params; }

  void SetLabel(const CString& strLabel) { m_strLabel = strLabel; }
  // The label and description of the tip shown now.
  const CString& GetLabel() const { return m_strShownLabel; }
  const CString& GetDescription() const { return m_strDescription; }
  // The id of the tool whose tip shows now (its window handle for a whole-window tool).
  UINT_PTR GetCurrentToolId() const { return m_nCurrentTool; }

  // The icon beside the texts: its size ((0, 0): none) and its drawing (TRUE when drawn).
  virtual CSize GetIconSize() { return CSize(0, 0); }
  virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);

  static constexpr int kMargin = 4;

 protected:
  // Lays out the tip for the tool about to show and resizes it (its top-left corner stays).
  BOOL OnShow(NMHDR* pNMHDR, LRESULT* pResult);
  CSize LayOut(CDC& dc);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CBCGPToolTipParams m_Params;
  CString m_strLabel;  // for the next tip
  CString m_strShownLabel;
  CString m_strDescription;
  UINT_PTR m_nCurrentTool = 0;
  std::map<UINT_PTR, CString> m_toolTexts;  // the texts the tools were given, by id
  CRect m_rectIcon, m_rectLabel, m_rectDescription;
  int m_ySeparator = -1;

  DECLARE_MESSAGE_MAP()
};

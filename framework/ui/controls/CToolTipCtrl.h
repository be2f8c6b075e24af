// A window object over a tooltip window ("tooltips_class32"): tools, texts, delays and relaying.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/ToolTips.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl() = default;

  using CWnd::Create;
  // A topmost popup owned by pParentWnd's window.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

  // A tool: the whole window pWnd (lpRectTool NULL, nIDTool 0) or a rectangle of it under nIDTool.
  // LPSTR_TEXTCALLBACKW asks pWnd for the text (TTN_GETDISPINFOW) each time.
  BOOL AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  void UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  int GetToolCount() const;
  void Activate(BOOL bActivate);
  void SetDelayTime(UINT nDelay);
  void SetDelayTime(DWORD dwDuration, int iTime);
  int SetMaxTipWidth(int iWidth);
  void RelayEvent(LPMSG lpMsg);
  void Pop();
};

// The control panel's tab strip: a column of image-drawn tabs (normal, lit under the mouse,
// selected) with an icon each, on the picture the panel painted beneath it. Choosing a tab posts
// WM_USER+100 with its index to the parent.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/CDC.h"
#include "framework/ui/controls/CStatic.h"
#include "kit/CBCGPToolBarImages.h"
#include "platform/window/WinUser.h"

class CSkinTab : public CStatic {
 public:
  static constexpr UINT kTabChosenMessage = WM_USER + 100;

  CSkinTab() = default;
  ~CSkinTab() override;
  CSkinTab(const CSkinTab&) = delete;
  CSkinTab& operator=(const CSkinTab&) = delete;

  // n tabs with empty rectangles and images; the old ones are released.
  void SetItemCount(int n);
  void SetItemRect(int i, int left, int top, int right, int bottom);
  void SetItemImages(int i, UINT normalId, UINT hoverId, UINT selectedId);
  void SetItemIcon(int i, UINT iconId);
  // Selects the tab and tells the parent, also when it was selected already.
  void SetCurSel(int i);
  int GetCurSel() const { return m_nSelected; }
  int GetHover() const { return m_nHover; }
  int GetItemCount() const { return m_nCount; }

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL OnEraseBkgnd(CDC* pDC);

  // The first tab whose rectangle holds the point, or -1.
  int TabAt(CPoint point) const;
  void DrawTab(CDC* dc, int i, const CBCGPToolBarImages& face) const;

  std::vector<RECT> m_rects;
  int m_nCount = 0;
  int m_nSelected = -1;
  int m_nHover = -1;
  TRACKMOUSEEVENT m_track{};
  std::vector<std::unique_ptr<CBCGPToolBarImages>> m_normal;
  std::vector<std::unique_ptr<CBCGPToolBarImages>> m_hover;
  std::vector<std::unique_ptr<CBCGPToolBarImages>> m_selected;
  std::vector<std::unique_ptr<CBCGPToolBarImages>> m_icons;
  BOOL m_bBackground = FALSE;
  CDC m_dcBackground;
  HBITMAP m_hBackground = nullptr;
  HGDIOBJ m_hOldBackground = nullptr;

  DECLARE_MESSAGE_MAP()
};

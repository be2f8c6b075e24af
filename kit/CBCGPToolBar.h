// The kit toolbar: one row of buttons loaded from a TOOLBAR resource with their images (and hot
// images), painted through the visual manager, sending their commands to the owner, updated
// through a command target at idle time, and showing each button's tip (the second part of its
// command string) while the pointer rests on it. Laid out at the top of a frame, or placed by
// its parent. The toolbar also keeps the images that popup menus show beside commands.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/CWnd.h"
#include "kit/CBCGPToolBarImages.h"
#include "kit/CBCGPToolbarButton.h"

// Toolbar control style.
constexpr DWORD TBSTYLE_FLAT = 0x0800;
// Bar styles (the low word and the gripper bit of the style given to CreateEx).
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD dwDefaultToolbarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;

// The registered message "BCGTOOLBAR_RESETTOOLBAR": a toolbar sends it to its owner with the
// resource id in wParam when its buttons have been set from that resource.
UINT BCGMResetToolbarMessage();
extern const UINT BCGM_RESETTOOLBAR;

class CBCGPToolBar : public CWnd {
  DECLARE_DYNCREATE(CBCGPToolBar)

 public:
  CBCGPToolBar();
  ~CBCGPToolBar() override;

  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = dwDefaultToolbarStyle,
                        CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
  // Buttons from the TOOLBAR resource uiResID; images from the bitmap or PNG resource uiResID
  // (or uiColdResID when given), hot images from uiHotResID (none for 0). FALSE when the toolbar
  // resource or its images cannot be read.
  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                           UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);

  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle);

  // Buttons.
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  CBCGPToolbarButton* GetButton(int iIndex) const;
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  // Puts a button in place of the one at iIndex (the toolbar owns it); the command keeps its
  // image. Used for menu buttons.
  BOOL ReplaceButton(int iIndex, CBCGPToolbarButton* pButton);
  // Text beside the image of a button: the given text, or the tip of its command.
  BOOL SetToolBarBtnText(UINT nBtnIndex, LPCWSTR szText = nullptr, BOOL bShowText = TRUE, BOOL bShowImage = TRUE);
  // The button under a client point, or -1.
  int HitTest(CPoint point) const;
  int GetHighlightedButton() const { return m_iHot; }

  // Layout: the size the bar needs (bStretch: as wide as the parent's client area).
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // Places the buttons in the window; called whenever the bar's size or buttons change.
  virtual void AdjustLocations();
  // Rebuilds the tips of the buttons from OnUserToolTip.
  void UpdateTooltips();
  // The tip of the button under the pointer now (empty when none is shown).
  CString GetShownTip() const;

  // The tip of a button: FALSE for none. The default is the second part of the command's string
  // resource (between the first and the second line feed).
  virtual BOOL OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const;

  // Command update of the buttons through a target; the idle update uses the owner.
  void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

  CBCGPToolBarImages& GetImages() { return m_Images; }
  CBCGPToolBarImages& GetHotImages() { return m_ImagesHot; }

  // The images popup menus show beside commands: those of a toolbar resource's buttons, taken
  // from an image resource cut at the toolbar's button size.
  static BOOL AddImagesFromToolBar(UINT uiToolBarResID, UINT uiImagesResID);
  static CBCGPToolBarImages& GetMenuImages();
  static int GetCommandImage(UINT uiCmd);
  static void ResetAllImages();

  // How long the pointer rests on a button before its tip shows.
  static constexpr UINT kTipDelayMs = 500;

 protected:
  CSize GetButtonSize(const CBCGPToolbarButton& button) const;
  void SetHot(int iHot);
  void ShowTip();
  void HideTip();
  void DrawButton(CDC& dc, int iIndex);

  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseLeave();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnCancelMode();
  void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  std::vector<std::unique_ptr<CBCGPToolbarButton>> m_buttons;
  std::vector<CString> m_tips;
  CBCGPToolBarImages m_Images;
  CBCGPToolBarImages m_ImagesHot;
  CSize m_sizeButton{23, 22};
  CRect m_rcBorders{1, 1, 1, 1};
  DWORD m_dwBarStyle = 0;
  DWORD m_dwCtrlStyle = TBSTYLE_FLAT;
  BOOL m_bLocked = FALSE;
  int m_iHot = -1;
  int m_iPressed = -1;
  BOOL m_bTracking = FALSE;
  std::unique_ptr<class CBCGPTipWnd> m_pTip;

  DECLARE_MESSAGE_MAP()
};

// A frame window: it holds the active view, routes commands to it and its document before itself
// and the application, shows status-line messages and lays out its bars and view.
#pragma once

#include "framework/ui/CWnd.h"

class CDocument;
class CView;
struct CCreateContext;

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// The layout request a frame sends each child when it lays itself out: a bar takes its strip from
// `rect`; what is left goes to the view.
struct AFX_SIZEPARENTPARAMS {
  void* hDWP;
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd() = default;

  using CWnd::Create;
  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  // Makes the named accelerator table the frame's keyboard; FALSE when there is no such table.
  BOOL LoadAccelTable(LPCWSTR lpszResourceName);
  virtual BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);
  virtual void ActivateFrame(int nCmdShow = -1);
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // The status-line text of a command id: the part of its string resource before the first line
  // feed.
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  virtual CWnd* GetMessageBar();
  void SetMessageText(LPCWSTR lpszText);
  void SetMessageText(UINT nID);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Keys meant for the frame or any window inside it go through the frame's accelerator table
  // before they are dispatched; a matched key becomes the table's command and goes no further.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;

  static const RECT rectDefault;
  UINT m_nIDHelp = 0;
  // The frame's number among the frames of its document (shown as ":n" after the document's
  // title); 0 when it is the only one, -1 before its document counted it.
  int m_nWindow = -1;
  UINT m_nIDLastMessage = 0;
  UINT m_nIDTracking = 0;
  HACCEL m_hAccelTable = nullptr;

 protected:
  int OnCreate(LPCREATESTRUCTW lpcs);
  void OnClose();
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  // Runs the command-update handlers over the items of the popup about to open.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSetFocus(CWnd* pOldWnd);
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  CView* m_pViewActive = nullptr;
  CCreateContext* m_pCreateContext = nullptr;
  CString m_strTitle;

  DECLARE_MESSAGE_MAP()
};

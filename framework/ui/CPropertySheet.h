// A modal property sheet: a tab per page (titled with the page's title) above the pages, shown one
// at a time, and OK, Cancel and Apply below. Choosing a tab leaves the current page only when it
// lets go (OnKillActive). OK and Apply ask every page that was shown to apply itself; Cancel
// applies nothing.
#pragma once

#include <vector>

#include "framework/ui/CWnd.h"
#include "framework/ui/controls/CTabCtrl.h"

class CPropertyPage;

constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  void SetTitle(LPCWSTR lpszText);
  const CString& GetTitle() const { return m_strCaption; }
  virtual INT_PTR DoModal();
  void PressButton(int nButton);
  void EndDialog(int nEndID);

  CTabCtrl* GetTabControl() { return m_tabCtrl.m_hWnd ? &m_tabCtrl : nullptr; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CWnd* m_pParentWnd = nullptr;

 protected:
  // Takes the active page's values and lets every shown page apply them; FALSE when a page refused.
  BOOL ApplyPages();
  void OnOK();
  void OnCancel();
  void OnApplyNow();
  void OnClose();
  LRESULT OnGetDefID(WPARAM wParam, LPARAM lParam);

  std::vector<CPropertyPage*> m_pages;
  int m_nActive = 0;
  CString m_strCaption;
  CTabCtrl m_tabCtrl;
  POINT m_pageOrigin{0, 0};  // where the pages sit in the sheet's client area

  DECLARE_MESSAGE_MAP()
};

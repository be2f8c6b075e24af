// One page of a property sheet: a child dialog made from its template when first shown. Its
// changes are applied (OnApply) only when the sheet's OK or Apply is pressed.
#pragma once

#include "framework/ui/CDialog.h"

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USETITLE = 0x0008;

struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCWSTR pszTemplate;
  LPCWSTR pszTitle;
  LPARAM lParam;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);

  // Marks the page as holding changes to apply (the sheet's Apply becomes useful).
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bChanged; }
  CPropertySheet* GetSheet() const { return m_pSheet; }
  // The page's title: m_psp.pszTitle with PSP_USETITLE, else its template's caption.
  CString GetTitle() const;

  virtual BOOL OnSetActive();
  // Validates and takes the page's values (UpdateData); FALSE keeps the page showing.
  virtual BOOL OnKillActive();
  // Applies the page's values; the base calls OnOK and clears the modified mark.
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETPAGEW m_psp{};

 protected:
  friend class CPropertySheet;
  BOOL CreatePage(CPropertySheet* pSheet, POINT origin);
  SIZE PageSize() const;

  CPropertySheet* m_pSheet = nullptr;
  BOOL m_bChanged = FALSE;
  CString m_strCaption;
};

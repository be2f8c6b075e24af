// The options sheet's general page: whether the tool windows stay on top, whether the program looks
// for a new version, and whether a drawing tool stays chosen after each shape. It edits the
// application context's options when the sheet's OK or Apply is pressed.
#pragma once

#include "framework/ui/CPropertyPage.h"

struct HELPINFO;

class CPgeOptGenral : public CPropertyPage {
  DECLARE_DYNCREATE(CPgeOptGenral)

 public:
  CPgeOptGenral();

  int m_bTopMost;
  int m_bNoVersionCheck;
  int m_bDrawingContinued;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // F1 here has no help page.
  BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  CString m_strTitle;
};

// The options sheet's hot-key page: for each of the eight actions a check box that switches its hot
// key on or off and a box that shows the key; pressing a combination in a box captures it. The
// options' hot keys change only for actions changed on the page, when OK or Apply is pressed.
#pragma once

#include <map>

#include "app/CHotKey.h"
#include "framework/ui/CPropertyPage.h"

struct HELPINFO;

class CPgeOptHotKey : public CPropertyPage {
  DECLARE_DYNCREATE(CPgeOptHotKey)

 public:
  static constexpr int kActions = 8;

  CPgeOptHotKey();

  int m_anEnabled[kActions];
  CHotKey m_keys[kActions];
  int m_anChanged[kActions];
  // Key box control id -> action number, walked in ascending id.
  std::map<UINT, int> m_boxes;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // A key pressed in one of the boxes is captured there and never reaches the box as a character.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCheckClicked(UINT nId);
  // F1: the help page of the hot keys.
  BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  // Each key box is enabled exactly when its action's check box is checked.
  void vEnableBoxes();

  CString m_strTitle;
};

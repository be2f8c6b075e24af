// A board's page properties (id 5030): the board's identity in the board manager (page id, caption), its
// selected mark and the rectangle of its item in the board list. Property ids 3001-3005.
#pragma once

#include "canvas/boards/CFOBaseProperties.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

enum : int {
  P_ID_PAGE_ID = 3001, P_ID_PAGE_SELECTED = 3002, P_ID_PAGE_RECT = 3003, P_ID_PAGE_CAPTION = 3004,
  P_ID_PAGE_COLOR = 3005,
};

class CFOPageProperties : public CFOBaseProperties {
  DECLARE_SERIAL(CFOPageProperties)

 public:
  explicit CFOPageProperties(int id = FO_PAGE_PROPERTIES_ID);
  CFOPageProperties(const CFOPageProperties& source) = default;
  CFOPageProperties& operator=(const CFOPageProperties&) = delete;
  ~CFOPageProperties() override = default;

  // The id, page id, list rectangle, caption and colour; the selected mark is not stored.
  void Serialize(CArchive& ar) override;
  // 3001, 3002, 3004 and 3005 are stored; 3003 is accepted and changes (or fills) nothing.
  BOOL SetPropValue(const int& propId, const CFOPropertyValue& value) override;
  BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const override;
  CFOBaseProperties* Clone() const override;
  BOOL IsEqual(const CFOBaseProperties* other) const override;

  int GetPageId() const { return m_nPageId; }
  void SetPageId(int id) { m_nPageId = id; }
  BOOL IsSelected() const { return m_bSelected; }
  void SetSelected(BOOL selected) { m_bSelected = selected; }
  CRect GetListRect() const { return m_rcList; }
  void SetListRect(const RECT& rect) { m_rcList = rect; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(const CString& caption) { m_strCaption = caption; }
  COLORREF GetColor() const { return m_crColor; }

 private:
  int m_nPageId = 0;
  BOOL m_bSelected = FALSE;
  CRect m_rcList;
  CString m_strCaption;
  COLORREF m_crColor = 0xFFFFFF;
};

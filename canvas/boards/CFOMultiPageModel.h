// One board of a lecture: a board model with its page properties (page id, caption, selected mark and
// list rectangle), a reserved text and value kept for stored boards, and the link to its manager. It
// draws itself as an item of the board list.
#pragma once

#include "canvas/boards/CFODataModel.h"

class CFOMultiPageModelManager;
class CFOPageProperties;

class CFOMultiPageModel : public CFODataModel {
  DECLARE_SERIAL(CFOMultiPageModel)

 public:
  CFOMultiPageModel();
  ~CFOMultiPageModel() override;

  // The board model, then the reserved text and value.
  void Serialize(CArchive& ar) override;
  CFODataModel* Clone() const override;
  void CopyFrom(const CFOMultiPageModel& source);
  BOOL SaveToFile(const CString& path) override;
  BOOL LoadFromFile(const CString& path) override;
  // The page id formatted "%u".
  CString GetIdText() const override;
  // The page caption.
  CString GetCaption() const override;

  virtual void SetManager(CFOMultiPageModelManager* manager);
  // Draws the board's list item inside the list rectangle; the item number counts from 1.
  virtual void DrawItem(CDC* dc, int item);
  // Deletes the board object.
  virtual void Destroy();
  virtual void DrawItemWithName(CDC* dc, int item);
  virtual void DrawItemWithNameSelected(CDC* dc, int item);
  virtual BOOL DrawItemFrame(CDC* dc, const CRect& rect);

  // NULL when the board has no page properties of that class.
  CFOPageProperties* GetPageProperties() const;
  CString GetPageCaption() const;
  CFOMultiPageModelManager* GetManager() const { return m_pManager; }
  CString GetReservedText() const { return m_strReserved; }
  DWORD GetReservedValue() const { return m_dwReserved; }

 protected:
  void EnsureDefaultProperties() override;

 private:
  void DrawItemLabel(CDC* dc, int item, const CRect& itemRect);

  CString m_strReserved;
  DWORD m_dwReserved = 0;
  CFOMultiPageModelManager* m_pManager = nullptr;
};

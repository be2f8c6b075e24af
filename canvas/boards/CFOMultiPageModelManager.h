// The boards of one lecture: an ordered list of boards that the manager owns, the current board, page
// ids from 1000 up, generated captions ("Page0", "Page1", ...), a modified flag and observers told when
// the current board changes. Board 1000 of a lecture is its desktop drawing layer.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"

class CFile;
class CFOModelObserver;
class CFOMultiPageModel;

class CFOMultiPageModelManager : public CObject {
  DECLARE_SERIAL(CFOMultiPageModelManager)

 public:
  CFOMultiPageModelManager();
  // Tells the observers (3084) before any board is deleted.
  ~CFOMultiPageModelManager() override;
  CFOMultiPageModelManager(const CFOMultiPageModelManager&) = delete;
  CFOMultiPageModelManager& operator=(const CFOMultiPageModelManager&) = delete;

  // A 32-bit count, then each board as an object. Loading appends and touches nothing else.
  void Serialize(CArchive& ar) override;
  virtual void AddObserver(CFOModelObserver* observer);
  virtual void RemoveObserver(CFOModelObserver* observer);
  // The answer of the last observer called; FALSE when none is registered.
  virtual BOOL NotifyObservers(UINT code, LPARAM value);
  virtual void RemoveAllObservers();
  // No notification; the board must not be NULL.
  virtual void SetCurrentPage(CFOMultiPageModel* board);
  // Deletes every board; nothing is current afterwards.
  virtual void RemoveAllPages();
  virtual int GetVisibleShapeCount() const;
  virtual CFOMultiPageModel* InsertPage(const CString& caption);
  virtual CFOMultiPageModel* InsertPageBefore(CFOMultiPageModel* before, const CString& caption);
  virtual BOOL HasPageId(int id) const;
  virtual CFOMultiPageModel* TakeSelectedPage();
  virtual int GetMaxPageHeight() const;
  virtual int GetNextFreePageId() const;
  virtual BOOL HasPageCaption(const CString& caption) const;
  virtual CFOMultiPageModel* FindPageByCaption(const CString& caption) const;
  // A new board of the manager's board class, not in the list; the caller owns it.
  virtual CFOMultiPageModel* CreateModel();
  virtual CString GetUniquePageCaption() const;
  virtual CFOMultiPageModel* GetPageByCaption(const CString& caption) const;
  virtual CFOMultiPageModel* FindPageById(int id) const;
  virtual BOOL SetCurrentPageByCaption(const CString& caption);
  virtual BOOL SetCurrentPageById(int id);
  // Unlinks the board (the caller takes it over) and makes its neighbour current; NULL when refused.
  virtual CFOMultiPageModel* RemovePage(CFOMultiPageModel* board);
  virtual BOOL ReselectCurrentPage();
  virtual BOOL MoveFirstPage();
  virtual BOOL MoveLastPage();
  virtual BOOL NotifyCurrentPage();
  virtual void SetModified(BOOL modified);
  virtual BOOL IsModified() const;
  virtual BOOL IsFirstPage(CFOMultiPageModel* board) const;
  virtual void AddNewPage();
  virtual void EnsureFirstPage();
  virtual void ResetAllPages();
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);

  CFOMultiPageModel* GetCurrentPage() const { return m_pCurrentPage; }
  const CObList& GetPageList() const { return m_pages; }
  int GetPageCount() const { return static_cast<int>(m_pages.GetCount()); }

 protected:
  CFOMultiPageModel* m_pCurrentPage = nullptr;
  CObList m_pages;
  CPtrList m_observers;
  BOOL m_bModified = FALSE;
};

// The image picker's grid: small pictures of one size, from the bitmaps of a folder or from bitmap
// resources, laid out in a near-square grid. The mouse and the arrow keys move the current picture;
// a click or Enter chooses it and Esc cancels, each posted to the picker window, which passes it on
// to its owner. The current picture is always one that exists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CImagePickerCell.h"
#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/ui/CImageList.h"
#include "platform/window/WindowConstants.h"

class CDC;
class CWnd;

// To the picker's owner, lParam the requester id: a picture was chosen (wParam its index), the
// choice was cancelled (wParam the current index).
constexpr UINT WM_IMAGEPICKER_CHOSEN = WM_USER + 1150;
constexpr UINT WM_IMAGEPICKER_CANCELLED = WM_USER + 1151;

class CImagePickerCtrl : public CObject {
 public:
  CImagePickerCtrl();
  ~CImagePickerCtrl() override;
  CImagePickerCtrl(const CImagePickerCtrl&) = delete;
  CImagePickerCtrl& operator=(const CImagePickerCtrl&) = delete;

  // The item size, every "*.bmp" of the folder (NULL: none) in name order, then the grid's size:
  // ceil(sqrt(n)) columns, as many rows as needed, a margin on every side and, with grip room, a
  // 10-pixel grip strip. Without pictures the grid keeps its defaults.
  BOOL bInit(int itemWidth, int itemHeight, LPCWSTR folder, BOOL gripRoom);
  // Adds one picture from a file, or from a bitmap resource of the program; one that cannot be
  // loaded is skipped.
  void vAddImage(LPCWSTR path);
  void vAddImage(UINT resourceId);
  // The file of the current picture; empty for a picture from a resource.
  std::u16string GetSelectedFile() const;

  virtual void Init(CWnd* window, int current, BOOL popup);
  virtual void AdjustLayout();
  virtual void LayoutCells(int left, int top, int right, int bottom);
  virtual void LoadValues();
  virtual void OnDraw(CDC* dc);
  virtual void Relayout();
  // Makes the picture under the point current; FALSE when there is none.
  virtual BOOL TrackCellAt(int x, int y);
  virtual void OnSelectValue(int value, LPARAM lParam);
  virtual void OnCancelValue(int value, LPARAM lParam);
  void OnLButtonUp(int x, int y);
  void OnKeyDown(UINT key);
  // Makes the picture current and repaints the old and the new cell; nothing for a missing one.
  void SetCurrentValue(int value);

  int GetCurrentValue() const { return m_nCurrent; }
  int GetCount() const { return m_nCount; }
  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }
  CRect GetControlRect() const { return m_rcControl; }
  const CImagePickerCell& GetCell(int index) const { return *m_cells[static_cast<size_t>(index)]; }

 private:
  int CellAt(int x, int y) const;
  void InvalidateCell(int position);
  void PostAndHide(UINT message, int value);
  void AddBitmap(HBITMAP bitmap, const std::u16string& file);

  int m_nItemWidth = 0;
  int m_nItemHeight = 0;
  int m_nCount = 0;
  CImageList m_images;
  std::map<int, std::u16string> m_files;
  std::vector<std::unique_ptr<CImagePickerCell>> m_cells;
  CRect m_rcControl;
  int m_nCurrent = 0;
  CWnd* m_pWindow = nullptr;
  BOOL m_bPopup = FALSE;
  int m_nMargin = 8;
  int m_nRows = 3;
  int m_nColumns = 3;
};

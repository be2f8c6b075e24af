/*
 * Pictures go into one image list with one cell each; bInit sizes the grid from their count, and
 * Init places the cells row by row inside the margins. Hit tests, drawing and keys work on cell
 * positions, which LoadValues keeps equal to picture indices, and choices or cancels are posted to
 * the attached window.
 */
#include "app/CImagePickerCtrl.h"

#include <cmath>

#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/FindFile.h"
#include "platform/base/Files.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/ResourceImages.h"

namespace {

// Height of the grip strip above the cells in popup form; bInit adds it to the control height and
// AdjustLayout moves the cells down by it.
constexpr int kGripRoom = 10;

}  // namespace

CImagePickerCtrl::CImagePickerCtrl() = default;

CImagePickerCtrl::~CImagePickerCtrl() = default;

BOOL CImagePickerCtrl::bInit(int itemWidth, int itemHeight, LPCWSTR folder, BOOL gripRoom) {
  m_nItemWidth = itemWidth;
  m_nItemHeight = itemHeight;
  // The image list is created only on the first call, at that call's item size, with 24-bit colour
  // and no mask.
  if (!m_images.GetSafeHandle() && !m_images.Create(itemWidth, itemHeight, ILC_COLOR24, 0, 4)) return FALSE;
  if (folder) {
    const std::u16string base = std::u16string(folder) + u"/";
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((base + u"*.bmp").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) vAddImage((base + found.cFileName).c_str());
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
  }
  // Example: 10 pictures give ceil(sqrt(10)) = 4 columns and 10/4 = 2 rows plus 1 for the
  // remainder, 3 rows; the control is 4 widths plus 16 wide with the default margin of 8.
  const int n = m_nCount;
  if (n < 1) return TRUE;
  m_nColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  m_nRows = n / m_nColumns + (n % m_nColumns != 0 ? 1 : 0);
  m_rcControl.SetRect(0, 0, m_nColumns * m_nItemWidth + 2 * m_nMargin,
                      m_nRows * m_nItemHeight + 2 * m_nMargin + (gripRoom ? kGripRoom : 0));
  return TRUE;
}

void CImagePickerCtrl::AddBitmap(HBITMAP bitmap, const std::u16string& file) {
  if (!bitmap) return;
  CBitmap picture;
  picture.Attach(bitmap);
  const int before = m_images.GetImageCount();
  m_images.Add(&picture, static_cast<CBitmap*>(nullptr));
  // A bitmap of another size than the item size would give the list more or fewer pictures than
  // cells: only one that became exactly one picture counts.
  if (m_images.GetImageCount() != before + 1) return;
  m_files[m_nCount] = file;
  auto cell = std::make_unique<CImagePickerCell>();
  cell->m_nIndex = m_nCount;
  m_cells.push_back(std::move(cell));
  ++m_nCount;
}

void CImagePickerCtrl::vAddImage(LPCWSTR path) {
  if (!path) return;
  // Width and height 0 load the file at its own size; a failed load gives a null handle, which
  // AddBitmap ignores.
  AddBitmap(static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)), path);
}

void CImagePickerCtrl::vAddImage(UINT resourceId) {
  AddBitmap(static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, 0)),
            std::u16string());
}

std::u16string CImagePickerCtrl::GetSelectedFile() const {
  auto it = m_files.find(m_nCurrent);
  return it == m_files.end() ? std::u16string() : it->second;
}

void CImagePickerCtrl::Init(CWnd* window, int current, BOOL popup) {
  m_pWindow = window;
  m_nCurrent = current;
  m_bPopup = popup;
  AdjustLayout();
}

void CImagePickerCtrl::AdjustLayout() {
  // LoadValues renumbers the cells by position first, so a cell's index equals its place in the
  // grid, which CellAt, InvalidateCell and OnKeyDown rely on.
  LoadValues();
  CRect inner = m_rcControl;
  inner.DeflateRect(m_nMargin, m_nMargin);
  // In popup form the cells start below the grip strip; right and bottom are passed on but unused.
  if (m_bPopup) inner.top += kGripRoom;
  LayoutCells(inner.left, inner.top, inner.right, inner.bottom);
}

void CImagePickerCtrl::LayoutCells(int left, int top, int /*right*/, int /*bottom*/) {
  for (size_t k = 0; k < m_cells.size(); ++k) {
    const int column = static_cast<int>(k) % m_nColumns;
    const int row = static_cast<int>(k) / m_nColumns;
    m_cells[k]->m_rect.SetRect(left + column * m_nItemWidth, top + row * m_nItemHeight,
                               left + (column + 1) * m_nItemWidth, top + (row + 1) * m_nItemHeight);
  }
}

void CImagePickerCtrl::LoadValues() {
  for (size_t k = 0; k < m_cells.size(); ++k) m_cells[k]->m_nIndex = static_cast<int>(k);
}

void CImagePickerCtrl::Relayout() { AdjustLayout(); }

void CImagePickerCtrl::OnDraw(CDC* dc) {
  CRect r = m_rcControl;
  r.DeflateRect(1, 1);
  dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
  r.DeflateRect(1, 1);
  dc->FillSolidRect(&r, FOGetMenuBackColor());
  if (m_bPopup) {
    // The grip strip covers rows 4 to 10 of the grip room, and its grip pattern is inset 40 pixels
    // at each end.
    CRect grip(m_rcControl.left + m_nMargin, m_rcControl.top + 4, m_rcControl.right - m_nMargin, m_rcControl.top + 11);
    dc->FillSolidRect(&grip, ::GetSysColor(COLOR_BTNFACE));
    FOFillGrip(dc, grip.left + 40, grip.top, grip.right - 40, grip.bottom);
  }
  CImagePickerCell* current = nullptr;
  for (auto& cell : m_cells) {
    const BOOL isCurrent = cell->m_nIndex == m_nCurrent;
    cell->OnDraw(dc, &m_images, isCurrent);
    if (isCurrent) current = cell.get();
  }
  // The selection frame is drawn after all cells so that no later cell paints over it.
  if (current) current->DrawSelected(dc);
}

int CImagePickerCtrl::CellAt(int x, int y) const {
  for (size_t k = 0; k < m_cells.size(); ++k) {
    if (m_cells[k]->HitTest(x, y)) return static_cast<int>(k);
  }
  return -1;
}

void CImagePickerCtrl::InvalidateCell(int position) {
  // Nothing happens without an attached window handle or for a position outside the grid; the area
  // is grown by 2 pixels and not erased.
  if (!m_pWindow || !m_pWindow->m_hWnd || position < 0 || position >= m_nCount) return;
  CRect r = m_cells[static_cast<size_t>(position)]->m_rect;
  r.InflateRect(2, 2);
  m_pWindow->InvalidateRect(&r, FALSE);
}

void CImagePickerCtrl::SetCurrentValue(int value) {
  if (value < 0 || value >= m_nCount || value == m_nCurrent) return;
  InvalidateCell(m_nCurrent);
  m_nCurrent = value;
  InvalidateCell(m_nCurrent);
}

BOOL CImagePickerCtrl::TrackCellAt(int x, int y) {
  const int cell = CellAt(x, y);
  if (cell < 0) return FALSE;
  // Returns TRUE even when the hit picture is already current.
  SetCurrentValue(m_cells[static_cast<size_t>(cell)]->m_nIndex);
  return TRUE;
}

void CImagePickerCtrl::PostAndHide(UINT message, int value) {
  if (!m_pWindow || !m_pWindow->m_hWnd) return;
  // Posted, so the owner hears of it only when the window's queue is next processed; a popup is
  // hidden right away.
  m_pWindow->PostMessage(message, static_cast<WPARAM>(value), 0);
  if (m_bPopup) m_pWindow->ShowWindow(SW_HIDE);
}

void CImagePickerCtrl::OnSelectValue(int value, LPARAM) { PostAndHide(WM_IMAGEPICKER_CHOSEN, value); }

void CImagePickerCtrl::OnCancelValue(int value, LPARAM) { PostAndHide(WM_IMAGEPICKER_CANCELLED, value); }

void CImagePickerCtrl::OnLButtonUp(int x, int y) {
  const int cell = CellAt(x, y);
  // A release outside every cell neither chooses nor cancels.
  if (cell >= 0) OnSelectValue(m_cells[static_cast<size_t>(cell)]->m_nIndex, 0);
}

// The arrow keys move through the grid and wrap at its edges. In an incomplete last row a move that
// would land on an empty place goes on as the wrap does: Right to the first picture, Down to the top
// row, Up from the top row to the lowest picture of the column.
void CImagePickerCtrl::OnKeyDown(UINT key) {
  if (m_nCount < 1) return;
  if (key == VK_ESCAPE || key == VK_CANCEL) {
    // Esc and Enter act only in popup form.
    if (m_bPopup) OnCancelValue(m_nCurrent, 0);
    return;
  }
  if (key == VK_RETURN) {
    if (m_bPopup) OnSelectValue(m_nCurrent, 0);
    return;
  }
  int position = 0;
  for (size_t k = 0; k < m_cells.size(); ++k) {
    if (m_cells[k]->m_nIndex == m_nCurrent) position = static_cast<int>(k);
  }
  const int row = position / m_nColumns;
  const int column = position % m_nColumns;
  int next = position;
  switch (key) {
    case VK_LEFT:
      if (position > 0) next = position - 1;
      break;
    case VK_RIGHT:
      next = position + 1 < m_nCount ? position + 1 : 0;
      break;
    case VK_UP:
      if (row > 0) {
        next = position - m_nColumns;
      } else {
        // With 10 pictures in 4 columns, Up from position 1 goes to 9, but from position 3 the
        // place 11 is empty, so it goes to 7.
        next = (m_nRows - 1) * m_nColumns + column;
        if (next >= m_nCount) next -= m_nColumns;
      }
      break;
    case VK_DOWN:
      // Down from 7 finds 11 empty and goes to column 3 of the top row.
      next = position + m_nColumns < m_nCount ? position + m_nColumns : column;
      break;
    default:
      return;
  }
  SetCurrentValue(m_cells[static_cast<size_t>(next)]->m_nIndex);
}

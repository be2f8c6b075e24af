/*
 * Lays out the music pane: the tip strip, the toolbar, the list, and the player dialog at the
 * bottom. The list's rows point at the active lecture's CTRItemData records, and adding, removing
 * and reordering rows update the lecture's m_music.m_items to match. Playback goes through MCI.
 * OnPlay either opens m_strCurrent and plays it from m_dwPosition, or closes the device and keeps
 * the position. A one-second timer watches for the end and, when looping is on, moves on to the
 * next row. vStop empties m_strCurrent and m_pCurrent, so the next OnPlay takes the selected row.
 */
#include "tools/CMusicWnd.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "app/CTRItemData.h"
#include "app/CZurererDoc.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CPathSplitter.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"
#include "tools/ActiveLecture.h"
#include "tools/CControlCenter.h"
#include "tools/PaneLook.h"

IMPLEMENT_DYNCREATE(CMusicWnd, CBCGPWnd)

BEGIN_MESSAGE_MAP(CMusicWnd, CBCGPWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(ID_MUSIC_ADD, OnAddNew)
  ON_COMMAND(ID_MUSIC_REMOVE, OnRemove)
  ON_COMMAND(ID_MUSIC_UP, OnMakeUp)
  ON_COMMAND(ID_MUSIC_DOWN, OnMakeDown)
  ON_NOTIFY(NM_DBLCLK, IDC_MUSIC_LIST, OnDblClkList)
  ON_NOTIFY(NM_RETURN, IDC_MUSIC_LIST, OnDblClkList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_MUSIC_LIST, OnKeyDownList)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {


template <typename Fn>
void Guarded(LPCWSTR pszMethod, Fn&& fn) {
  // Runs fn through RunGuarded under this class's name.
  zurerer::RunGuarded(u"CMusicWnd", pszMethod, std::forward<Fn>(fn));
}

// Only a regular file is handed to the player: a pipe or a device named in a lecture could block.
bool IsRegularFile(const CString& strPath) {
  struct stat st {};
  // The path goes to stat as UTF-8; an empty path is rejected without calling stat.
  return !strPath.IsEmpty() && ::stat(zurerer::ToUtf8(strPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The player dialog gets its link back to the pane before it is created.
CMusicWnd::CMusicWnd() { m_dlgMusic.m_pMusicWnd = this; }

int CMusicWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CBCGPWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The display's colour depth decides whether hot toolbar images are loaded: only above 8 bits
  // per pixel.
  const HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  const int bits = GetDeviceCaps(display, BITSPIXEL);
  ::DeleteDC(display);
  // Returning 0 still creates the pane, without its list; OnSize then stops early because the
  // toolbar has no window.
  if (!m_tbMusic.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | 0x2814, CRect(1, 1, 1, 1), IDC_MUSIC_TOOLBAR))
    return 0;
  m_tbMusic.SetOwner(this);
  if (!m_tbMusic.LoadToolBar(IDR_MUSIC_TOOLBAR, 0, 0, FALSE, 0, 0, bits > 8 ? IDP_MUSIC_TOOLBAR_HOT : 0)) return 0;
  m_tbMusic.SetBarStyle(m_tbMusic.GetBarStyle() & ~CBRS_GRIPPER);
  m_dlgMusic.Create(IDD_MUSIC_PLAYER, this);
  m_dlgMusic.ShowWindow(SW_SHOW);
  // The pane owns the rows' image list.
  m_list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER | LVS_SHAREIMAGELISTS | WS_CHILD |
                    WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                CRect(0, 0, 0, 0), this, IDC_MUSIC_LIST);
  // 16-pixel images with blue as the transparent colour.
  m_imageList.Create(IDB_MUSIC_ROW, 16, 0, RGB(0, 0, 255));
  m_list.SetImageList(&m_imageList, LVSIL_SMALL);
  // A single column without a header; OnSize sets its width to the list's client width.
  m_list.InsertColumn(0, u"", LVCFMT_LEFT, 100);
  // Files dropped on the list reach this pane through the list's OnDropFiles.
  m_list.DragAcceptFiles(TRUE);
  return 0;
}

void CMusicWnd::OnSize(UINT nType, int cx, int cy) {
  CBCGPWnd::OnSize(nType, cx, cy);
  Guarded(u"OnSize", [&] {
    if (m_tbMusic.m_hWnd == nullptr) return;
    // The tip strip is at the top, the toolbar below it, and the player at the bottom at its own
    // height; the list takes the rest. With cy 500, tip 20, toolbar 26 and player 120, the list is
    // 334 high at y 46.
    const int ht = m_tbMusic.CalcFixedLayout(FALSE, TRUE).cy;
    m_tbMusic.MoveWindow(0, zurerer::kPaneTipHeight, cx, ht);
    int hd = 0;
    if (m_dlgMusic.m_hWnd != nullptr) {
      CRect player;
      m_dlgMusic.GetWindowRect(&player);
      hd = player.Height();
      m_dlgMusic.MoveWindow(0, cy - hd, cx, hd);
    }
    if (m_list.m_hWnd == nullptr) return;
    m_list.MoveWindow(0, zurerer::kPaneTipHeight + ht, cx, cy - hd - ht - zurerer::kPaneTipHeight);
    CRect list;
    m_list.GetClientRect(&list);
    m_list.SetColumnWidth(0, list.Width());
  });
}

void CMusicWnd::OnPaint() {
  CPaintDC dc(this);
  zurerer::DrawPaneTip(dc, *this, LangGetTextEx(u"55", u"This is a Sample of the music wnd, haha"));
}

BOOL CMusicWnd::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // Returning TRUE stops the default erase from painting over the visual manager's fill.
  CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, client);
  return TRUE;
}

void CMusicWnd::vAddItem(CTRItemData* pItem) {
  CPathSplitter splitter;
  const CString name = splitter.Split(pItem->m_strPath, CPathSplitter::kName);
  // Every row shows image 0 and the file name part of the path.
  const int row = m_list.InsertItem(m_list.GetItemCount(), name, 0);
  if (row < 0) return;
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pItem));
  // OnCompareItems sorts column 0 by this name.
  pItem->m_strListName = name;
}

void CMusicWnd::vUpdateData() {
  m_list.DeleteAllItems();
  // Records that are not CTRItemData get no row.
  if (CZurererDoc* pLecture = ActiveLecture())
    for (INT_PTR i = 0; i < pLecture->m_music.m_items.GetSize(); ++i)
      if (auto* pItem = dynamic_cast<CTRItemData*>(pLecture->m_music.m_items[i])) vAddItem(pItem);
  // On an empty list this selects nothing.
  m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  m_list.SetFocus();
}

void CMusicWnd::vReleaseRecords() {
  // Only the pointers are dropped; the records are not deleted, and m_strCurrent stays.
  m_pCurrent = nullptr;
  if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
}

DWORD CMusicWnd::GetStatus(DWORD dwItem) {
  MCI_STATUS_PARMS status{};
  status.dwCallback = reinterpret_cast<DWORD_PTR>(m_hWnd);
  status.dwItem = dwItem;
  // A failed query gives 0.
  if (mciSendCommandW(m_wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0) return 0;
  return static_cast<DWORD>(status.dwReturn);
}

CString CMusicWnd::PlayablePath(int nRow) const {
  // An empty result means there is nothing to play.
  if (nRow < 0 || nRow >= m_list.GetItemCount()) return CString();
  const auto* pItem = reinterpret_cast<const CTRItemData*>(m_list.GetItemData(nRow));
  if (pItem == nullptr || !IsRegularFile(pItem->m_strPath)) return CString();
  return pItem->m_strPath;
}

void CMusicWnd::OnPlay() {
  Guarded(u"OnPlay", [&] {
    // Any toggle cancels a pending resume.
    m_bResumable = FALSE;
    // Stopping keeps m_strCurrent and the position, so the next OnPlay carries on from there.
    if (m_bPlaying) {
      m_bPlaying = FALSE;
      KillTimer(kTimerId);
      m_dwPosition = GetStatus(MCI_STATUS_POSITION);
      mciSendCommandW(m_wDeviceID, MCI_CLOSE, 0, 0);
      m_wDeviceID = 0;
    } else {
      ControlCenter().m_bPaused = FALSE;
      // With no current file, the first selected row is used.
      if (m_strCurrent.IsEmpty()) {
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        const CString path = PlayablePath(row);
        if (!path.IsEmpty()) {
          m_strCurrent = path;
          m_pCurrent = reinterpret_cast<CTRItemData*>(m_list.GetItemData(row));
        }
      }
      if (!m_strCurrent.IsEmpty()) {
        MCI_OPEN_PARMSW open{};
        open.lpstrElementName = m_strCurrent;
        // A failed open leaves the device id at 0.
        m_wDeviceID = mciSendCommandW(0, MCI_OPEN, MCI_WAIT | MCI_TO | MCI_OPEN_ELEMENT,
                                      reinterpret_cast<DWORD_PTR>(&open)) == 0
                          ? open.wDeviceID
                          : 0;
        m_dwLength = GetStatus(MCI_STATUS_LENGTH);
        MCI_PLAY_PARMS play{};
        play.dwCallback = reinterpret_cast<DWORD_PTR>(m_hWnd);
        // Plays from the saved position to the end of the file.
        play.dwFrom = m_dwPosition;
        play.dwTo = m_dwLength;
        mciSendCommandW(m_wDeviceID, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play));
        SetTimer(kTimerId, 1000, nullptr);
        m_bPlaying = TRUE;
      }
    }
  });
  // Outside Guarded, so the button follows the state even when the body fails.
  m_dlgMusic.vUpdatePlayButton();
}

void CMusicWnd::vPause() {
  if (!m_bPlaying) return;
  // Unlike a toggle in OnPlay, this marks playback as resumable.
  m_bResumable = TRUE;
  m_bPlaying = FALSE;
  KillTimer(kTimerId);
  m_dwPosition = GetStatus(MCI_STATUS_POSITION);
  mciSendCommandW(m_wDeviceID, MCI_CLOSE, 0, 0);
  m_wDeviceID = 0;
  m_dlgMusic.vUpdatePlayButton();
}

void CMusicWnd::vResume() {
  if (!m_bResumable) return;
  // OnPlay sees that nothing is playing and reopens m_strCurrent from the saved position.
  OnPlay();
}

void CMusicWnd::vStop() {
  KillTimer(kTimerId);
  // A stopped file starts again from 0.
  m_dwPosition = 0;
  if (m_wDeviceID != 0) mciSendCommandW(m_wDeviceID, MCI_CLOSE, 0, 0);
  m_wDeviceID = 0;
  m_strCurrent.Empty();
  m_pCurrent = nullptr;
  m_bPlaying = FALSE;
  m_dlgMusic.vUpdatePlayButton();
}

void CMusicWnd::OnDestroy() {
  // The device is closed with the window; the position and the current file are kept.
  if (m_wDeviceID != 0) mciSendCommandW(m_wDeviceID, MCI_CLOSE, 0, 0);
  m_wDeviceID = 0;
  m_bPlaying = FALSE;
  CBCGPWnd::OnDestroy();
}

void CMusicWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerId) {
    CBCGPWnd::OnTimer(nIDEvent);
    return;
  }
  Guarded(u"OnTimer", [&] {
    m_dwPosition = GetStatus(MCI_STATUS_POSITION);
    // The end is reached when the position equals the length.
    if (GetStatus(MCI_STATUS_POSITION) != m_dwLength) return;
    if (!GetAppContext()->m_option.m_bMusicLoop) {
      vStop();
      return;
    }
    // The next row is the one after the current record's row, wrapping to 0 after the last. It is
    // 0 when there is no current record or its row is gone.
    int next = 0;
    if (m_pCurrent != nullptr) {
      for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (reinterpret_cast<CTRItemData*>(m_list.GetItemData(i)) == m_pCurrent) {
          next = i + 1 < m_list.GetItemCount() ? i + 1 : 0;
          break;
        }
      }
    }
    // vStop empties the current file and position, so they are set again after it.
    vStop();
    const CString path = PlayablePath(next);
    // An unplayable next row ends playback.
    if (path.IsEmpty()) return;
    m_strCurrent = path;
    m_pCurrent = reinterpret_cast<CTRItemData*>(m_list.GetItemData(next));
    OnPlay();
  });
}

void CMusicWnd::vAddNewItem(const CString& strPath) {
  CZurererDoc* pLecture = ActiveLecture();
  if (pLecture == nullptr) return;
  auto* pItem = new CTRItemData;
  pItem->m_strPath = strPath;
  vAddItem(pItem);
  // The lecture's list now holds the record; OnRemove deletes it.
  pLecture->m_music.m_items.Add(pItem);
}

void CMusicWnd::OnAddNew() {
  Guarded(u"OnAddNew", [&] {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST,
                       LangLoadString(IDS_MUSIC_FILTER), this);
    // Auto-hide is off while the file dialog is open.
    GetAppContext()->m_bAutoHideAllowed = FALSE;
    const INT_PTR answer = dialog.DoModal();
    GetAppContext()->m_bAutoHideAllowed = TRUE;
    if (answer != IDOK) return;
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;) vAddNewItem(dialog.GetNextPathName(pos));
  });
}

void CMusicWnd::OnRemove() {
  Guarded(u"OnRemove", [&] {
    // The rows are deleted after the walk, because deleting during it would shift the indices
    // GetNextItem follows.
    std::vector<int> rows;
    CZurererDoc* pLecture = ActiveLecture();
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED)) {
      auto* pItem = reinterpret_cast<CTRItemData*>(m_list.GetItemData(i));
      rows.push_back(i);
      if (pItem == nullptr) continue;
      if (pLecture != nullptr) {
        CObArray& items = pLecture->m_music.m_items;
        for (INT_PTR k = 0; k < items.GetSize(); ++k) {
          if (items[k] == pItem) {
            items.RemoveAt(k);
            break;
          }
        }
      }
      // The file goes on playing to its end.
      if (m_pCurrent == pItem) m_pCurrent = nullptr;
      // The row stops pointing at the record before the record is deleted.
      m_list.SetItemData(i, 0);
      delete pItem;
    }
    // Deleting bottom first keeps the lower indices valid: rows 5 and 2 go in that order.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) m_list.DeleteItem(row);
  });
}

void CMusicWnd::vSaveOrder() {
  CZurererDoc* pLecture = ActiveLecture();
  if (pLecture == nullptr) return;
  CObArray& items = pLecture->m_music.m_items;
  std::vector<CObject*> ordered;
  // Each row's record is taken in row order, if the lecture holds it.
  for (LPARAM data : m_list.GetRowData()) {
    auto* pItem = reinterpret_cast<CObject*>(data);
    for (INT_PTR k = 0; k < items.GetSize(); ++k)
      if (items[k] == pItem) ordered.push_back(pItem);
  }
  // Records without a row keep their places after the rows' ones.
  for (INT_PTR k = 0; k < items.GetSize(); ++k)
    if (std::find(ordered.begin(), ordered.end(), items[k]) == ordered.end()) ordered.push_back(items[k]);
  // The lecture's array is rewritten in place in the new order.
  for (std::size_t k = 0; k < ordered.size(); ++k) items.SetAt(static_cast<INT_PTR>(k), ordered[k]);
}

void CMusicWnd::OnMakeUp() {
  m_list.MoveSelectedUp();
  // The order is saved after every move.
  vSaveOrder();
}

void CMusicWnd::OnMakeDown() {
  m_list.MoveSelectedDown();
  vSaveOrder();
}

// A double click or Enter plays the first selected row from its start.
void CMusicWnd::OnDblClkList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
  // The focused row only decides whether to start; since vStop empties m_strCurrent, OnPlay then
  // takes the first selected row.
  if (focused < 0 || m_list.GetItemData(focused) == 0) return;
  vStop();
  OnPlay();
}

// Enter is left to NM_RETURN, which the list sends after this, so that a row starts once.
void CMusicWnd::OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  switch (key->wVKey) {
    case VK_INSERT: OnAddNew(); break;
    case VK_DELETE: OnRemove(); break;
    case 'A':
      // A negative key state means Ctrl is down; item -1 selects every row.
      if (GetKeyState(VK_CONTROL) < 0) m_list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
      break;
    default: break;
  }
  *pResult = 0;
}

void CMusicWnd::OnDropFiles(HDROP hDropInfo) {
  Guarded(u"OnDropFiles", [&] {
    // Every dropped path is added without a type check; PlayablePath later refuses anything that
    // is not a regular file.
    for (const CString& path : CExtListCtrl::TakeDroppedFiles(hDropInfo)) vAddNewItem(path);
  });
}

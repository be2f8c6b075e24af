/*
 * Shows the lecture's tasks (files and web shortcuts) as rows with a name column, a type column
 * and the shell's icons. Each row's item data points at its CTaskData, which the lecture's task
 * array holds. Adding creates the record and its row together; removing deletes the record and
 * clears the row's pointer before the row goes. Rows are opened by double click or Enter through
 * OpenTarget and the shell, and Insert, Delete and Ctrl+A act on the list from the keyboard.
 */
#include "tools/CTasksWnd.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "app/CTaskData.h"
#include "app/CZurererDoc.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"
#include "tools/ActiveLecture.h"
#include "tools/CDlgAddress.h"
#include "tools/PaneLook.h"

IMPLEMENT_DYNCREATE(CTasksWnd, CBCGPWnd)

BEGIN_MESSAGE_MAP(CTasksWnd, CBCGPWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND(ID_TASKS_ADD, OnAddNew)
  ON_COMMAND(ID_TASKS_REMOVE, OnRemove)
  ON_COMMAND(ID_TASKS_URL, OnUrl)
  ON_UPDATE_COMMAND_UI(ID_TASKS_REMOVE, OnUpdateRemove)
  ON_NOTIFY(NM_DBLCLK, IDC_TASKS_LIST, OnDblClkList)
  ON_NOTIFY(NM_RETURN, IDC_TASKS_LIST, OnReturnList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_TASKS_LIST, OnKeyDownList)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {


// A case-insensitive prefix test; nothing after the scheme is checked.
BOOL IsWebAddress(const CString& strPath) {
  return strPath.Left(7).CompareNoCase(u"http://") == 0 || strPath.Left(8).CompareNoCase(u"https://") == 0;
}

int ScreenBitsPerPixel() {
  // The information context is deleted right after the single query.
  const HDC display = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  const int bits = GetDeviceCaps(display, BITSPIXEL);
  DeleteDC(display);
  return bits;
}

// The shell's image list of its file icons (the small or the large one).
HIMAGELIST ShellImageList(bool bSmall) {
  // Asking for the root's system icon index returns the shell's whole image list; OnCreate marks
  // the list control as sharing it, so the image list is not destroyed with the control.
  SHFILEINFOW info{};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(u"/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | (bSmall ? SHGFI_SMALLICON : 0)));
}

}  // namespace

int CTasksWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CBCGPWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Even without a toolbar, the list is still created.
  if (m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50002814, CRect(1, 1, 1, 1), IDC_TASKS_TOOLBAR)) {
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.LoadToolBar(IDR_TASKS_TOOLBAR, 0, 0, TRUE, 0, 0, ScreenBitsPerPixel() > 8 ? IDP_TASKS_TOOLBAR_HOT : 0);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
  }
  m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                   CRect(0, 0, 0, 0), this, IDC_TASKS_LIST);
  m_wndList.ModifyStyle(0, LVS_SHAREIMAGELISTS);
  m_wndList.SetImageList(ShellImageList(false), LVSIL_NORMAL);
  m_wndList.SetImageList(ShellImageList(true), LVSIL_SMALL);
  m_wndList.InsertColumn(0, LangGetText(u"26", u"Name"), LVCFMT_LEFT, 100);
  m_wndList.InsertColumn(1, LangGetText(u"27", u"Type"), LVCFMT_LEFT, 50);
  m_wndList.DragAcceptFiles(TRUE);
  m_wndList.Invalidate();
  return 0;
}

void CTasksWnd::OnSize(UINT nType, int cx, int cy) {
  CBCGPWnd::OnSize(nType, cx, cy);
  if (m_wndToolBar.m_hWnd == nullptr) return;
  const int t = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
  m_wndToolBar.MoveWindow(0, zurerer::kPaneTipHeight, cx, t);
  if (m_wndList.m_hWnd == nullptr) return;
  m_wndList.MoveWindow(0, zurerer::kPaneTipHeight + t, cx, cy - t - zurerer::kPaneTipHeight);
  CRect client;
  m_wndList.GetClientRect(&client);
  // For example, a 300-pixel client gives columns of 200 and 100.
  m_wndList.SetColumnWidth(0, 2 * client.Width() / 3);
  m_wndList.SetColumnWidth(1, client.Width() / 3);
}

void CTasksWnd::OnPaint() {
  CPaintDC dc(this);
  zurerer::DrawPaneTip(dc, *this, LangGetText(u"25", u"Tasks Tip"));
}

BOOL CTasksWnd::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, client);
  return TRUE;
}

void CTasksWnd::vAddTaskItem(CTaskData* pTask) {
  CString strName;
  CString strType;
  // Web tasks show their stored name and a fixed localised type; files take the shell's display
  // and type names, or the stored name when the shell gives none.
  if (pTask->m_nKind == CTaskData::kWeb) {
    strName = pTask->m_strDisplayName;
    strType = LangGetText(u"54", u"Internet Shortcut");
  } else {
    SHFILEINFOW info{};
    if (SHGetFileInfoW(pTask->m_strPath, 0, &info, sizeof info, SHGFI_DISPLAYNAME | SHGFI_TYPENAME) != 0) {
      strName = info.szDisplayName;
      strType = info.szTypeName;
    }
    if (strName.IsEmpty()) strName = pTask->m_strDisplayName;
  }
  SHFILEINFOW icon{};
  // The icon index includes the shortcut overlay, and is -1 when the shell finds no icon.
  const int image = SHGetFileInfoW(pTask->m_strPath, 0, &icon, sizeof icon,
                                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY) != 0
                        ? icon.iIcon
                        : -1;
  const int row = m_wndList.InsertItem(m_wndList.GetItemCount(), strName, image);
  // A failed insert leaves the task without a row and its cached list names unchanged.
  if (row < 0) return;
  m_wndList.SetItemText(row, 1, strType);
  // The row keeps the task's pointer, which OnRemove and vOpenFocused read back.
  m_wndList.SetItemData(row, reinterpret_cast<DWORD_PTR>(pTask));
  pTask->m_strListName = strName;
  pTask->m_strListType = strType;
}

void CTasksWnd::vRemoveTask(CTaskData* pTask) {
  zurerer::RunGuarded(u"", u"vRemoveTask", [&] {
    if (CZurererDoc* pLecture = ActiveLecture()) {
      // Only the first entry with this pointer leaves the array, and the record is deleted even
      // when there is no active lecture.
      for (INT_PTR i = 0; i < pLecture->m_tasks.GetSize(); ++i) {
        if (pLecture->m_tasks[i] == pTask) {
          pLecture->m_tasks.RemoveAt(i);
          break;
        }
      }
    }
    delete pTask;
  });
}

void CTasksWnd::vUpdateList() {
  m_wndList.DeleteAllItems();
  // Entries that are not CTaskData get no row.
  if (CZurererDoc* pLecture = ActiveLecture())
    for (INT_PTR i = 0; i < pLecture->m_tasks.GetSize(); ++i)
      if (auto* pTask = dynamic_cast<CTaskData*>(pLecture->m_tasks[i])) vAddTaskItem(pTask);
  m_wndList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  m_wndList.SetFocus();
}

void CTasksWnd::vReleaseRecords() {
  // Clearing the rows before the records are deleted leaves no row pointing at them; the handle
  // check allows a call before the list exists.
  if (m_wndList.m_hWnd != nullptr) m_wndList.DeleteAllItems();
}

void CTasksWnd::vAddNewTask(const CString& strPath) {
  CZurererDoc* pLecture = ActiveLecture();
  // With no active lecture, nothing is allocated.
  if (pLecture == nullptr) return;
  auto* pTask = new CTaskData;
  pTask->m_strPath = strPath;
  pTask->vUpdateType();
  vAddTaskItem(pTask);
  pLecture->m_tasks.Add(pTask);
}

void CTasksWnd::OnAddNew() {
  zurerer::RunGuarded(u"", u"OnAddNew", [&] {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                       LangLoadString(IDS_TASKS_FILTER), this);
    // Auto-hide is switched off while the dialog is open and switched on again afterwards,
    // whatever the answer.
    GetAppContext()->m_bAutoHideAllowed = FALSE;
    const INT_PTR answer = dialog.DoModal();
    GetAppContext()->m_bAutoHideAllowed = TRUE;
    if (answer != IDOK) return;
    // Each chosen file becomes one task, in the dialog's order.
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;) vAddNewTask(dialog.GetNextPathName(pos));
  });
}

void CTasksWnd::OnRemove() {
  zurerer::RunGuarded(u"", u"OnRemove", [&] {
    std::vector<int> rows;
    for (int i = m_wndList.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_wndList.GetNextItem(i, LVNI_SELECTED)) {
      vRemoveTask(reinterpret_cast<CTaskData*>(m_wndList.GetItemData(i)));
      // The pointer is cleared at once, since vRemoveTask has already deleted the record.
      m_wndList.SetItemData(i, 0);
      rows.push_back(i);
    }
    // Rows are deleted from the highest index down, so removing one never shifts those still to
    // go: selected rows 1 and 3 are deleted as 3, then 1.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) m_wndList.DeleteItem(row);
  });
}

void CTasksWnd::OnUrl() {
  CDlgAddress dialog(this);
  // A cancelled dialog or an empty address adds nothing.
  if (dialog.DoModal() != IDOK || dialog.m_strAddress.IsEmpty()) return;
  CZurererDoc* pLecture = ActiveLecture();
  if (pLecture == nullptr) return;
  auto* pTask = new CTaskData;
  pTask->m_strPath = dialog.m_strAddress;
  pTask->vUpdateType();
  // An empty title keeps whatever name vUpdateType left.
  if (!dialog.m_strTitle.IsEmpty()) pTask->m_strDisplayName = dialog.m_strTitle;
  pLecture->m_tasks.Add(pTask);
  vAddTaskItem(pTask);
}

void CTasksWnd::OnUpdateRemove(CCmdUI* pCmdUI) { pCmdUI->Enable(m_wndList.GetSelectedCount() > 0); }

CString CTasksWnd::OpenTarget(const CTaskData& task) {
  const CString& path = task.m_strPath;
  // Web addresses, empty paths and absolute paths are returned as they are; a relative path is
  // joined to the working directory, so "notes.txt" in "/work" gives "/work/notes.txt".
  if (IsWebAddress(path) || path.IsEmpty() || path[0] == u'/') return path;
  char cwd[4096];
  // Without a working directory the target is empty, and vOpenFocused then opens nothing.
  if (::getcwd(cwd, sizeof cwd) == nullptr) return CString();
  std::u16string folder = zurerer::FromUtf8(cwd);
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return CString((folder + std::u16string(path)).c_str());
}

void CTasksWnd::vOpenFocused() {
  // Only the focused row is opened, not every selected one.
  const int row = m_wndList.GetNextItem(-1, LVNI_FOCUSED);
  if (row < 0) return;
  const auto* pTask = reinterpret_cast<const CTaskData*>(m_wndList.GetItemData(row));
  // A row whose pointer was cleared opens nothing.
  if (pTask == nullptr) return;
  const CString target = OpenTarget(*pTask);
  if (!target.IsEmpty()) ShellExecuteW(nullptr, u"open", target, nullptr, nullptr, SW_SHOW);
}

void CTasksWnd::OnDblClkList(NMHDR*, LRESULT* pResult) {
  vOpenFocused();
  *pResult = 0;
}

void CTasksWnd::OnReturnList(NMHDR*, LRESULT* pResult) {
  vOpenFocused();
  *pResult = 0;
}

// Enter is left to NM_RETURN, which the list sends after this, so that a task opens once.
void CTasksWnd::OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  switch (key->wVKey) {
    case VK_INSERT: OnAddNew(); break;
    case VK_DELETE: OnRemove(); break;
    case 'A':
      // A negative key state means Ctrl is held; index -1 selects every row.
      if (GetKeyState(VK_CONTROL) < 0) m_wndList.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
      break;
    default: break;
  }
  *pResult = 0;
}

void CTasksWnd::OnDropFiles(HDROP hDropInfo) {
  zurerer::RunGuarded(u"", u"OnDropFiles", [&] {
    // Each dropped file becomes a task, in the order returned.
    for (const CString& path : CExtListCtrl::TakeDroppedFiles(hDropInfo)) vAddNewTask(path);
  });
}

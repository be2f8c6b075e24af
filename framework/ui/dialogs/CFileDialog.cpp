/*
 * Runs the open or save dialog through GetOpenFileNameW or GetSaveFileNameW, with m_ofn pointing
 * into this object's own file buffer, filter and default-extension strings. DoModal installs
 * FrameworkHook and parks the object in a thread-local slot. The hook's WM_INITDIALOG takes the
 * object from the slot and subclasses the template window; after that, WindowProc feeds the
 * caller's hook and OnNotify turns CDN_ notifications into the virtual calls. The name getters ask
 * the live dialog while it runs and read the returned buffer afterwards.
 */
#include "framework/ui/dialogs/CFileDialog.h"

#include "framework/ui/CWinApp.h"
#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// The dialog whose template window is being made on this thread: its hook attaches it there.
CFileDialog*& FileDialogStarting() {
  thread_local CFileDialog* starting = nullptr;
  return starting;
}

// Room for one path, or for a long list of names when several may be chosen.
constexpr std::size_t kFileDialogSingle = 1024;
constexpr std::size_t kFileDialogMulti = 65535;

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_fileBuffer.assign((dwFlags & OFN_ALLOWMULTISELECT) ? kFileDialogMulti : kFileDialogSingle, 0);
  if (lpszFileName) lstrcpynW(m_fileBuffer.data(), lpszFileName, static_cast<int>(m_fileBuffer.size()));
  // Example: "Text|*.txt|All|*|" becomes name and pattern pairs split by NULs. The appended NUL
  // plus the string's own terminator end the list with two NULs.
  if (lpszFilter) {
    m_filter = lpszFilter;
    for (char16_t& c : m_filter)
      if (c == u'|') c = u'\0';
    m_filter += u'\0';
  }
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_fileBuffer.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  m_ofn.nFilterIndex = 1;
  if (lpszDefExt) {
    m_defExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_defExt.c_str();
  }
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
  if (!m_ofn.hwndOwner) {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  }
  // The framework's hook comes first and hands every message on to a hook of the caller's.
  m_pfnUserHook = (m_ofn.Flags & OFN_ENABLEHOOK) ? m_ofn.lpfnHook : nullptr;
  m_ofn.Flags |= OFN_ENABLEHOOK;
  m_ofn.lpfnHook = FrameworkHook;
  // The previous slot value is saved and restored, so a file dialog opened on this thread while
  // another is starting does not lose the outer object.
  CFileDialog* outer = FileDialogStarting();
  FileDialogStarting() = this;
  BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
  FileDialogStarting() = outer;
  // The caller's hook and flag are put back, so a second DoModal sees the caller's hook rather
  // than FrameworkHook.
  m_ofn.lpfnHook = m_pfnUserHook;
  if (!m_pfnUserHook) m_ofn.Flags &= ~OFN_ENABLEHOOK;
  if (m_hWnd) Detach();
  return chosen ? IDOK : IDCANCEL;
}

UINT_PTR CFileDialog::FrameworkHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CFileDialog* dlg = FileDialogStarting();
    FileDialogStarting() = nullptr;
    // The slot is cleared first, so only the first WM_INITDIALOG claims the object; an object
    // already attached is left alone.
    if (dlg && !dlg->m_hWnd) dlg->SubclassWindow(hWnd);
    return dlg && dlg->m_pfnUserHook ? dlg->m_pfnUserHook(hWnd, message, wParam, lParam) : 0;
  }
  // Once attached, the object's WindowProc hands the messages to the caller's hook.
  return 0;
}

LRESULT CFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnUserHook) {
    UINT_PTR answer = m_pfnUserHook(m_hWnd, message, wParam, lParam);
    if (answer) return static_cast<LRESULT>(answer);
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // CDN_ codes are unsigned values running down from CDN_FIRST to CDN_LAST, so a code above
  // CDN_FIRST or below CDN_LAST goes to the base class.
  if (!hdr || hdr->code > CDN_FIRST || hdr->code < CDN_LAST) return CDialog::OnNotify(wParam, lParam, pResult);
  *pResult = 0;
  switch (hdr->code) {
    case CDN_INITDONE: OnInitDone(); break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_TYPECHANGE: OnTypeChange(); break;
    case CDN_FILEOK: *pResult = OnFileNameOK() ? 1 : 0; break;
    default: break;
  }
  return TRUE;
}

CString CFileDialog::GetPathName() const {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    WCHAR path[kFileDialogSingle] = {};
    // The template window's parent is the dialog itself. An answer above the buffer size means the
    // path did not fit, which gives an empty string.
    LRESULT n = ::SendMessageW(::GetParent(m_hWnd), CDM_GETFILEPATH, kFileDialogSingle, reinterpret_cast<LPARAM>(path));
    return n > 0 && static_cast<std::size_t>(n) <= kFileDialogSingle ? CString(path) : CString();
  }
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int cut = path.ReverseFind(u'/');
  return cut < 0 ? path : path.Mid(cut + 1);
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(u'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(u'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    WCHAR path[kFileDialogSingle] = {};
    LRESULT n = ::SendMessageW(::GetParent(m_hWnd), CDM_GETFOLDERPATH, kFileDialogSingle, reinterpret_cast<LPARAM>(path));
    return n > 0 && static_cast<std::size_t>(n) <= kFileDialogSingle ? CString(path) : CString();
  }
  CString path = GetPathName();
  int cut = path.ReverseFind(u'/');
  return cut <= 0 ? CString(u"/") : path.Left(cut);
}

POSITION CFileDialog::GetStartPosition() const {
  return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  LPCWSTR first = m_ofn.lpstrFile;
  auto* at = reinterpret_cast<LPCWSTR>(pos);
  std::size_t firstLen = _tcslen(first);
  // One chosen file: the first string is its whole path.
  if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || m_ofn.nFileOffset <= firstLen) {
    pos = nullptr;
    return CString(first);
  }
  // Several: the folder, then the names.
  LPCWSTR name = at == first ? first + firstLen + 1 : at;
  LPCWSTR next = name + _tcslen(name) + 1;
  pos = *next ? reinterpret_cast<POSITION>(const_cast<LPWSTR>(next)) : nullptr;
  CString folder(first);
  return folder == u"/" ? folder + name : folder + u"/" + name;
}

// GetOpenFileNameW and GetSaveFileNameW: the current folder above a list of its folders and of the
// files matching the chosen type, the name field and the type list below, and a program's
// template under them all. The hook of OFN_ENABLEHOOK is the window procedure's first stop for
// every message of the template window: it gets WM_INITDIALOG with the OPENFILENAMEW and the CDN_*
// notifications as WM_NOTIFY, and asks the dialog (the template window's parent) with CDM_*.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Arithmetic.h"
#include "platform/base/Errors.h"
#include "platform/base/Files.h"
#include "platform/base/FindFile.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/resource/ResourceTemplates.h"
#include "platform/resource/Resources.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/controls/CommonControls.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/window/dialogs/DialogFrame.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::dialogs {
namespace {

constexpr int kFileClientW = 500;
constexpr int kFileStandardH = 304;
// Control ID of the label that shows the current folder; Fill rewrites its text.
constexpr int kFileFolderLabel = 0x0440;
// Posted from LVN_ITEMCHANGED and handled in Handle once the list's selection has settled.
constexpr UINT kFileSelChanged = WM_USER + 0x7F1;

// Process-wide error value read by CommDlgExtendedError. FileRun zeroes it on each call, and Run
// stores the dialog's error_ into it when the dialog ends.
DWORD& FileLastError() {
  static DWORD error = 0;
  return error;
}

bool FileIsSep(char16_t c) { return c == u'/'; }

// Joins and cleans a path: "." parts go, ".." takes away the part before it, "/" stays the root.
std::u16string FileNormalize(const std::u16string& path) {
  // Example: "/a/./b/../c/" keeps a, drops ".", pops b at "..", keeps c and ignores the empty end,
  // giving "/a/c". A ".." at the root is dropped, so "/../x" gives "/x". Relative input comes out
  // absolute: "a/b" gives "/a/b".
  std::vector<std::u16string> parts;
  std::size_t i = 0;
  // Using <= lets the text after the last '/' count as a part; i = j + 1 then passes the end and
  // stops the loop.
  while (i <= path.size()) {
    std::size_t j = path.find(u'/', i);
    if (j == std::u16string::npos) j = path.size();
    std::u16string part = path.substr(i, j - i);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::u16string out;
  for (const std::u16string& p : parts) out += u"/" + p;
  return out.empty() ? u"/" : out;
}

std::u16string FileJoin(const std::u16string& folder, const std::u16string& name) {
  // A name that begins with '/' replaces the folder instead of joining it.
  if (!name.empty() && FileIsSep(name[0])) return FileNormalize(name);
  return FileNormalize(folder + u"/" + name);
}

// Examples: "/a/b" gives "/a", "/a" gives "/", and a text with no '/' gives an empty string.
std::u16string FileFolderOf(const std::u16string& path) {
  std::size_t cut = path.rfind(u'/');
  if (cut == std::u16string::npos) return {};
  return cut == 0 ? u"/" : path.substr(0, cut);
}

std::u16string FileNameOf(const std::u16string& path) {
  std::size_t cut = path.rfind(u'/');
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

bool FileIsFolder(const std::u16string& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A working folder whose path does not fit the 4096-byte buffer, or any other getcwd failure,
// falls back to "/".
std::u16string FileWorkingFolder() {
  std::vector<char> buffer(4096);
  if (!::getcwd(buffer.data(), buffer.size())) return u"/";
  return FromUtf8(buffer.data());
}

// Parts are trimmed of spaces and empty ones are dropped. Example: "*.txt; *.md;" gives {"*.txt",
// "*.md"}.
std::vector<std::u16string> FileSplit(const std::u16string& text, char16_t sep) {
  std::vector<std::u16string> out;
  std::size_t i = 0;
  while (i <= text.size()) {
    std::size_t j = text.find(sep, i);
    if (j == std::u16string::npos) j = text.size();
    std::u16string part = text.substr(i, j - i);
    while (!part.empty() && part.front() == u' ') part.erase(part.begin());
    while (!part.empty() && part.back() == u' ') part.pop_back();
    if (!part.empty()) out.push_back(part);
    i = j + 1;
  }
  return out;
}

struct FileFilter {
  std::u16string description;
  std::vector<std::u16string> patterns;
};

// The filter text: description and patterns, each ending in 0, the list ending in a second 0.
std::vector<FileFilter> FileParseFilters(LPCWSTR filter) {
  // Example: "Text\0*.txt;*.log\0All\0*.*\0\0" gives two filters. A description with no pattern
  // text after it ends the parsing and is itself dropped.
  std::vector<FileFilter> out;
  if (!filter) return out;
  for (LPCWSTR p = filter; *p;) {
    std::u16string description = p;
    p += description.size() + 1;
    if (!*p) break;
    std::u16string patterns = p;
    p += patterns.size() + 1;
    out.push_back(FileFilter{description, FileSplit(patterns, u';')});
  }
  return out;
}

// The small pictures of the list: a folder and a page.
HIMAGELIST FileMakeImages() {
  // The folder is added first and the page second, so they get image indexes 0 and 1, which Fill's
  // iImage relies on.
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
  std::vector<std::uint32_t> folder(256, 0);
  std::vector<std::uint32_t> page(256, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Pixels outside the two shapes stay 0.
      std::size_t i = static_cast<std::size_t>(y * 16 + x);
      bool tab = y >= 2 && y < 4 && x >= 1 && x < 7;
      bool body = y >= 4 && y < 14 && x >= 1 && x < 15;
      if (tab || body) {
        bool edge = y == 2 || y == 13 || x == 1 || x == 14 || (tab && x == 6) || (y == 4 && x >= 6);
        folder[i] = edge ? 0xFF806000 : 0xFFF0D060;
      }
      if (y >= 1 && y < 15 && x >= 3 && x < 13) {
        bool edge = y == 1 || y == 14 || x == 3 || x == 12;
        bool line = !edge && x >= 5 && x < 11 && y >= 4 && y < 12 && y % 2 == 0;
        page[i] = edge ? 0xFF404040 : line ? 0xFF8080A0 : 0xFFFFFFFF;
      }
    }
  window::ImageListAddPixels(list, folder);
  window::ImageListAddPixels(list, page);
  return list;
}

// Base units of a template's font, as dialogs measure them.
SIZE FileDialogUnits(HFONT font) {
  // Example: if the 52 letters measure 364 pixels, then 364 / 26 = 14 and (14 + 1) / 2 = 7
  // horizontally; tmHeight is the vertical unit. BuildChild turns x into quarters of cx and y into
  // eighths of cy. Both units are at least 1.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW tm{};
  SIZE extent{};
  GetTextMetricsW(screen, &tm);
  GetTextExtentPoint32W(screen, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return SIZE{std::max<LONG>(1, (extent.cx / 26 + 1) / 2), std::max<LONG>(1, tm.tmHeight)};
}

// Named classes pass through as they are. The ordinals handled are the predefined dialog control
// atoms for button, edit, static and combo box; any other ordinal becomes Static.
LPCWSTR FileItemClass(const TemplateName& name) {
  if (!name.isOrdinal) return name.text.c_str();
  switch (name.ordinal) {
    case 0x80: return u"Button";
    case 0x81: return u"Edit";
    case 0x82: return u"Static";
    case 0x85: return u"ComboBox";
    default: return u"Static";
  }
}

// The template window: each message goes to the hook first; what the hook leaves is answered as
// by any window.
LRESULT FileChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* ofn = reinterpret_cast<OPENFILENAMEW*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The hook still sees WM_NCDESTROY, because ofn was read before the pointer is cleared.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  if (ofn && (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) {
    UINT_PTR answer = ofn->lpfnHook(hwnd, message, wParam, lParam);
    // A nonzero hook answer is the result; zero means the hook left the message.
    if (answer) return static_cast<LRESULT>(answer);
  }
  // WM_COMMAND and WM_NOTIFY that the hook leaves return 0 and never reach DefWindowProcW.
  if (message == WM_COMMAND || message == WM_NOTIFY) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void FileRegisterChild() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = FileChildProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = u"ZurererFileDialogChild";
  RegisterClassExW(&wc);
}

struct FileEntry {
  std::u16string name;
  bool folder = false;
};

class FileDialog : public DialogHandler {
 public:
  // nFilterIndex is 1-based. Clamping sends 0 to the first filter and too large a value to the
  // last: with 2 filters, 5 becomes index 1.
  FileDialog(OPENFILENAMEW& ofn, bool save) : ofn_(ofn), save_(save) {
    filters_ = FileParseFilters(ofn.lpstrFilter);
    if (!filters_.empty())
      filter_ = std::clamp<int>(static_cast<int>(ofn.nFilterIndex) - 1, 0, static_cast<int>(filters_.size()) - 1);
    std::u16string given = ofn.lpstrFile ? std::u16string(ofn.lpstrFile) : std::u16string();
    // lpstrInitialDir counts only when it names an existing folder.
    if (ofn.lpstrInitialDir && FileIsFolder(FileNormalize(ofn.lpstrInitialDir))) folder_ = FileNormalize(ofn.lpstrInitialDir);
    // An absolute lpstrFile in an existing folder splits into folder and name, but lpstrInitialDir
    // still wins for the folder. Anything else becomes the name as typed.
    if (!given.empty() && given[0] == u'/' && FileIsFolder(FileFolderOf(given))) {
      if (folder_.empty()) folder_ = FileFolderOf(given);
      name_ = FileNameOf(given);
    } else {
      name_ = given;
    }
    if (folder_.empty()) folder_ = FileNormalize(FileWorkingFolder());
  }

  ~FileDialog() override {
    if (templateFont_) DeleteObject(templateFont_);
  }
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  BOOL Run() {
    std::optional<DialogTemplate> tmpl;
    if ((ofn_.Flags & OFN_ENABLETEMPLATE) && ofn_.lpTemplateName) {
      HRSRC res = FindResourceW(ofn_.hInstance, ofn_.lpTemplateName, RT_DIALOG);
      HGLOBAL loaded = res ? LoadResource(ofn_.hInstance, res) : nullptr;
      auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
      if (bytes) tmpl = ReadDialogTemplate(std::span<const BYTE>(bytes, SizeofResource(ofn_.hInstance, res)));
    }
    SIZE units{8, 16};
    int templateH = 0;
    if (tmpl) {
      if (tmpl->hasFont) {
        LOGFONTW lf{};
        // Points become pixels at 96 per inch; the negative height asks for character height.
        // Example: 8 points gives -MulDiv(8, 96, 72) = -11.
        lf.lfHeight = -MulDiv(tmpl->pointSize, 96, 72);
        lf.lfWeight = tmpl->weight ? tmpl->weight : FW_NORMAL;
        lstrcpynW(lf.lfFaceName, tmpl->typeface.c_str(), LF_FACESIZE);
        templateFont_ = CreateFontIndirectW(&lf);
      }
      units = FileDialogUnits(templateFont_ ? templateFont_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
      // Template heights are in eighths of the vertical unit: cy 40 with units.cy 16 gives 80
      // pixels below the standard controls.
      templateH = tmpl->cy * units.cy / 8;
    }
    std::u16string title = ofn_.lpstrTitle ? ofn_.lpstrTitle : save_ ? u"Save As" : u"Open";
    // The handler is this object. RunDialogFrame destroys the frame before Run returns, so the
    // object outlives every message the frame sends it.
    HWND dlg = CreateDialogFrame(ofn_.hwndOwner, title, kFileClientW, kFileStandardH + templateH, this);
    if (!dlg) return FALSE;
    dlg_ = dlg;
    BuildControls();
    // The child window is made for a hook alone too, so the hook still gets WM_INITDIALOG and the
    // CDN_* notifications.
    if (tmpl || (ofn_.Flags & OFN_ENABLEHOOK)) BuildChild(tmpl ? &*tmpl : nullptr, units, templateH);
    Refill();
    RunDialogFrame(dlg, ofn_.hwndOwner, &done_);
    // error_ is published here, so CommDlgExtendedError reports it after the call returns.
    FileLastError() = error_;
    return ok_ ? TRUE : FALSE;
  }

  bool Handle(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (message) {
      case kDialogShownMessage:
        SetFocus(nameEdit_);
        SendMessageW(nameEdit_, EM_SETSEL, 0, -1);
        // CDN_INITDONE comes after the frame is visible and the name field has the focus.
        Notify(CDN_INITDONE);
        return true;
      case WM_COMMAND: Command(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam))); return true;
      case WM_NOTIFY: *result = ListNotify(reinterpret_cast<const NMHDR*>(lParam)); return true;
      case kFileSelChanged:
        // One click can fire several LVN_ITEMCHANGED, each posting this message; selPending_ lets
        // only the first one that arrives act, so the name field and CDN_SELCHANGE update once.
        if (selPending_) {
          selPending_ = false;
          SelectionToName();
          Notify(CDN_SELCHANGE);
        }
        return true;
      // wParam is the buffer size in characters and lParam the buffer. The answer is always the
      // size needed, including the terminator, whether or not the text was copied.
      case CDM_GETFILEPATH: *result = CopyOut(CurrentPath(), lParam, wParam); return true;
      case CDM_GETFOLDERPATH: *result = CopyOut(folder_, lParam, wParam); return true;
      case CDM_GETSPEC: *result = CopyOut(WindowText(nameEdit_), lParam, wParam); return true;
      default: break;
    }
    (void)dlg;
    return false;
  }

 private:
  void BuildControls() {
    AddControl(dlg_, u"Static", u"Look &in:", 0, 8, 10, 60, 16, stc4);
    folderLabel_ = AddControl(dlg_, u"Static", folder_.c_str(), SS_LEFTNOWORDWRAP | SS_NOPREFIX, 70, 10, 362, 16, kFileFolderLabel);
    AddControl(dlg_, u"Button", u"&Up", WS_TABSTOP, 440, 6, 52, 22, psh_up);
    DWORD listStyle = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS |
                      ((ofn_.Flags & OFN_ALLOWMULTISELECT) ? 0 : LVS_SINGLESEL);
    list_ = AddControl(dlg_, u"SysListView32", u"", listStyle, 8, 34, 484, 200, lst1);
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH;
    col.cx = 460;
    SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FileMakeImages()));
    AddControl(dlg_, u"Static", u"File &name:", 0, 8, 246, 86, 16, stc3);
    nameEdit_ = AddControl(dlg_, u"Edit", name_.c_str(), WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 96, 242, 300, 22, edt1);
    // This button is IDOK and the only BS_DEFPUSHBUTTON, so RunDialogFrame takes it as the
    // dialog's default.
    AddControl(dlg_, u"Button", save_ ? u"&Save" : u"&Open", WS_TABSTOP | BS_DEFPUSHBUTTON, 404, 241, 88, 24, IDOK);
    AddControl(dlg_, u"Static", u"Files of &type:", 0, 8, 276, 86, 16, stc2);
    typeCombo_ = AddControl(dlg_, u"ComboBox", u"", WS_TABSTOP | CBS_DROPDOWNLIST, 96, 272, 300, 160, cmb1);
    for (const FileFilter& f : filters_)
      SendMessageW(typeCombo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    SendMessageW(typeCombo_, CB_SETCURSEL, static_cast<WPARAM>(filter_), 0);
    AddControl(dlg_, u"Button", u"Cancel", WS_TABSTOP, 404, 271, 88, 24, IDCANCEL);
  }

  // The template window below the standard controls, with the template's controls, and the hook's
  // WM_INITDIALOG.
  void BuildChild(const DialogTemplate* tmpl, SIZE units, int height) {
    FileRegisterChild();
    // &ofn_ is the create parameter, which FileChildProc stores to find the hook.
    // WS_EX_CONTROLPARENT makes Tab walk into the template's controls.
    child_ = CreateWindowExW(WS_EX_CONTROLPARENT, u"ZurererFileDialogChild", u"", WS_CHILD | WS_VISIBLE, 0,
                             kFileStandardH, kFileClientW, height, dlg_, nullptr, nullptr, &ofn_);
    if (!child_) return;
    if (tmpl) {
      HGDIOBJ font = templateFont_ ? static_cast<HGDIOBJ>(templateFont_) : GetStockObject(DEFAULT_GUI_FONT);
      for (const DialogItemTemplate& item : tmpl->items) {
        // Ordinal titles get empty text.
        LPCWSTR title = item.title.isOrdinal ? u"" : item.title.text.c_str();
        // Example: x = 10 with units.cx 7 gives 10 * 7 / 4 = 17 pixels. Items become visible only
        // if their own style has WS_VISIBLE.
        HWND c = CreateWindowExW(item.exStyle, FileItemClass(item.windowClass), title, item.style | WS_CHILD,
                                 item.x * units.cx / 4, item.y * units.cy / 8, item.cx * units.cx / 4,
                                 item.cy * units.cy / 8, child_,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id & 0xFFFF)), nullptr, nullptr);
        if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      }
    }
    // WM_INITDIALOG is sent after every template control exists, so the hook can reach them.
    SendMessageW(child_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&ofn_));
  }

  // Returns the hook's answer, or 0 when there is no child window. pszFile points into the local
  // path, which is valid only for the duration of SendMessageW.
  LRESULT Notify(UINT code) {
    if (!child_ || !IsWindow(child_)) return 0;
    std::u16string path = CurrentPath();
    OFNOTIFYW nm{};
    nm.hdr.hwndFrom = dlg_;
    nm.hdr.code = code;
    nm.lpOFN = &ofn_;
    nm.pszFile = path.data();
    return SendMessageW(child_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  }

  // Example: "abc" needs 4. A buffer size of 3 copies nothing and still returns 4.
  static LRESULT CopyOut(const std::u16string& text, LPARAM buffer, WPARAM size) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::size_t need = text.size() + 1;
    if (!out || size < need) return static_cast<LRESULT>(need);
    text.copy(out, text.size());
    out[text.size()] = 0;
    return static_cast<LRESULT>(need);
  }

  std::u16string CurrentPath() const {
    std::u16string name = WindowText(nameEdit_);
    // An empty field, or a quoted list of names, gives the folder itself.
    if (name.empty() || name.front() == u'"') return folder_;
    return FileJoin(folder_, name);
  }

  // Lists the folder: folders first, then the files of the chosen type; each part sorted.
  // False (and nothing changed) when the folder cannot be read.
  bool Fill(const std::u16string& folder) {
    WIN32_FIND_DATAW data{};
    std::u16string pattern = folder == u"/" ? u"/*" : folder + u"/*";
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    // ERROR_FILE_NOT_FOUND means an empty folder, which is listed as empty. Any other failure
    // returns before any member changes.
    if (find == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    std::vector<FileEntry> folders;
    std::vector<FileEntry> files;
    // Patterns typed into the name field win, then the chosen filter; with no filters, every file
    // matches.
    const std::vector<std::u16string>* patterns = !typedPatterns_.empty() ? &typedPatterns_
                                                   : filters_.empty()      ? nullptr
                                                                           : &filters_[static_cast<std::size_t>(filter_)].patterns;
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::u16string name = data.cFileName;
        // Names starting with '.', including "." and "..", are hidden unless OFN_FORCESHOWHIDDEN
        // is set.
        if (name[0] == u'.' && !(ofn_.Flags & OFN_FORCESHOWHIDDEN)) continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          folders.push_back(FileEntry{name, true});
          continue;
        }
        bool match = !patterns;
        if (patterns)
          for (const std::u16string& p : *patterns) match = match || WildcardMatch(p, name);
        if (match) files.push_back(FileEntry{name, false});
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
    entries_ = folders;
    entries_.insert(entries_.end(), files.begin(), files.end());
    // folder_ changes only after a successful read, so a failed Enter keeps the old folder.
    folder_ = folder;
    SetWindowTextW(folderLabel_, folder_.c_str());
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
      item.iItem = static_cast<int>(i);
      item.pszText = entries_[i].name.data();
      item.iImage = entries_[i].folder ? 0 : 1;
      // lParam keeps the entries_ index. Items are inserted in order, so list index and entry
      // index agree, which SelectionToName and Activate rely on.
      item.lParam = static_cast<LPARAM>(i);
      SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return true;
  }

  void Refill() {
    if (!Fill(folder_)) {
      // A current folder that cannot be read falls back to the root.
      Fill(u"/");
    }
  }

  // Opens a folder; a folder we may not read is reported and the list stays as it was.
  void Enter(const std::u16string& folder) {
    std::u16string target = FileNormalize(folder);
    // On failure, the list, the folder and the name field all stay as they were.
    if (!Fill(target)) {
      std::u16string text = target + u"\nAccess is denied.";
      MessageBoxW(dlg_, text.c_str(), WindowText(dlg_).c_str(), MB_OK | MB_ICONWARNING);
      return;
    }
    // The name field is cleared before the hook hears CDN_FOLDERCHANGE, so CurrentPath gives the
    // new folder.
    SetWindowTextW(nameEdit_, u"");
    Notify(CDN_FOLDERCHANGE);
  }

  LRESULT ListNotify(const NMHDR* h) {
    if (!h || h->hwndFrom != list_) return 0;
    switch (h->code) {
      case LVN_ITEMCHANGED: {
        auto* nm = reinterpret_cast<const NMLISTVIEW*>(h);
        // Only changes to the selected bit count; focus-only changes are ignored.
        if ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) {
          selPending_ = true;
          PostMessageW(dlg_, kFileSelChanged, 0, 0);
        }
        return 0;
      }
      case NM_DBLCLK: {
        auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(h);
        // iItem is negative for a double-click on empty space.
        if (nm->iItem >= 0) Activate(nm->iItem);
        return 0;
      }
      case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(h)->wVKey == VK_BACK) Enter(folder_ + u"/..");
        return 0;
      default: return 0;
    }
  }

  std::vector<int> SelectedEntries() const {
    std::vector<int> out;
    // Starting from -1 begins at the first item; LVM_GETNEXTITEM returns -1 when no selected item
    // is left.
    for (int i = -1; (i = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
      out.push_back(i);
    return out;
  }

  // The name field shows the selected files: one name, or several quoted ones.
  void SelectionToName() {
    std::vector<std::u16string> names;
    for (int i : SelectedEntries())
      if (!entries_[static_cast<std::size_t>(i)].folder) names.push_back(entries_[static_cast<std::size_t>(i)].name);
    // If only folders are selected, the field keeps its text.
    if (names.empty()) return;
    std::u16string text;
    if (names.size() == 1) {
      text = names[0];
    } else {
      // Example: a.txt and b.txt give "a.txt" and "b.txt" each in quotes, joined by a space, which
      // TypedNames parses back.
      for (const std::u16string& n : names) text += (text.empty() ? u"\"" : u" \"") + n + u"\"";
    }
    SetWindowTextW(nameEdit_, text.c_str());
  }

  void Activate(int item) {
    const FileEntry& e = entries_[static_cast<std::size_t>(item)];
    // A file goes to Accept, which works from the name field's text, not from this entry.
    if (e.folder) Enter(FileJoin(folder_, e.name));
    else Accept();
  }

  void Command(int id, int code) {
    switch (id) {
      case IDOK: {
        // Enter in the list opens the focused folder.
        int focus = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        // The focused folder opens only while the list itself has the focus; otherwise Enter
        // accepts the name field.
        if (GetFocus() == list_ && focus >= 0 && entries_[static_cast<std::size_t>(focus)].folder) {
          Enter(FileJoin(folder_, entries_[static_cast<std::size_t>(focus)].name));
          return;
        }
        Accept();
        return;
      }
      case IDCANCEL: EndDialogFrame(dlg_, &done_); return;
      case psh_up: Enter(folder_ + u"/.."); return;
      case cmb1:
        if (code == CBN_SELCHANGE) {
          int sel = static_cast<int>(SendMessageW(typeCombo_, CB_GETCURSEL, 0, 0));
          if (sel >= 0 && sel < static_cast<int>(filters_.size())) {
            filter_ = sel;
            typedPatterns_.clear();
            // nFilterIndex is written at once, so the hook sees the new type with CDN_TYPECHANGE.
            // Typed patterns are cleared so the chosen type applies.
            ofn_.nFilterIndex = static_cast<DWORD>(sel + 1);
            Refill();
            Notify(CDN_TYPECHANGE);
          }
        }
        return;
      default: return;
    }
  }

  // Names in the field: one name or path, or several quoted names.
  std::vector<std::u16string> TypedNames() const {
    std::u16string text = WindowText(nameEdit_);
    std::vector<std::u16string> out;
    // Example: for "a" "b" in quotes, the first pair spans 0..2 and gives a, and the search
    // resumes at 3 to give b. An unclosed last quote ends the parse, and empty quotes are skipped.
    if (!text.empty() && text.front() == u'"') {
      std::size_t i = 0;
      while ((i = text.find(u'"', i)) != std::u16string::npos) {
        std::size_t j = text.find(u'"', i + 1);
        if (j == std::u16string::npos) break;
        if (j > i + 1) out.push_back(text.substr(i + 1, j - i - 1));
        i = j + 1;
      }
      return out;
    }
    while (!text.empty() && text.back() == u' ') text.pop_back();
    if (!text.empty()) out.push_back(text);
    return out;
  }

  void Warn(const std::u16string& text) { MessageBoxW(dlg_, text.c_str(), WindowText(dlg_).c_str(), MB_OK | MB_ICONWARNING); }

  // Checks the names in the field and, when they pass, ends the dialog with them.
  void Accept() {
    std::vector<std::u16string> names = TypedNames();
    if (names.empty()) return;
    // Without OFN_ALLOWMULTISELECT, only the first name counts.
    if (names.size() > 1 && !(ofn_.Flags & OFN_ALLOWMULTISELECT)) names.resize(1);
    if (names.size() == 1) {
      const std::u16string& n = names[0];
      // A pattern filters the list; a folder opens.
      if (n.find_first_of(u"*?") != std::u16string::npos) {
        // A typed pattern such as "*.c;*.h" refilters the list and keeps the dialog open.
        typedPatterns_ = FileSplit(n, u';');
        Refill();
        return;
      }
      if (FileIsFolder(FileJoin(folder_, n))) {
        Enter(FileJoin(folder_, n));
        return;
      }
    }
    std::vector<std::u16string> paths;
    for (std::u16string n : names) {
      std::u16string path = FileJoin(folder_, n);
      // On save, the default extension is added when the last part of the path has no dot.
      // Example: "report" with "txt" gives "report.txt".
      if (save_ && ofn_.lpstrDefExt && *ofn_.lpstrDefExt && FileNameOf(path).find(u'.') == std::u16string::npos)
        path += u"." + std::u16string(ofn_.lpstrDefExt);
      paths.push_back(path);
    }
    for (const std::u16string& path : paths) {
      std::u16string folder = FileFolderOf(path);
      bool mustExist = (ofn_.Flags & OFN_FILEMUSTEXIST) != 0;
      // The folder must exist when either flag is set, and always on save.
      if ((mustExist || (ofn_.Flags & OFN_PATHMUSTEXIST) || save_) && !FileIsFolder(folder)) {
        Warn(folder + u"\nThe folder does not exist.\nCheck the path and try again.");
        return;
      }
      bool exists = FileExists(path);
      if (mustExist && !exists) {
        Warn(FileNameOf(path) + u"\nFile not found.\nCheck the file name and try again.");
        return;
      }
      // _waccess mode 4 tests read permission; an existing file must be readable to open it.
      if (!save_ && exists && _waccess(path.c_str(), 4) != 0) {
        Warn(FileNameOf(path) + u"\nAccess is denied.");
        return;
      }
      if (save_) {
        // Mode 2 tests write permission, both for the folder and for a file that is to be
        // replaced.
        if (_waccess(folder.c_str(), 2) != 0 || (exists && _waccess(path.c_str(), 2) != 0)) {
          Warn(path + u"\nAccess is denied.\nChoose another folder or name.");
          return;
        }
        if (exists && (ofn_.Flags & OFN_OVERWRITEPROMPT)) {
          std::u16string ask = FileNameOf(path) + u" already exists.\nDo you want to replace it?";
          // Any answer but Yes leaves the dialog open.
          if (MessageBoxW(dlg_, ask.c_str(), WindowText(dlg_).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) return;
        }
      }
    }
    // If the result does not fit, the dialog ends with ok_ false, so the caller gets FALSE with
    // FNERR_BUFFERTOOSMALL.
    if (!Store(paths)) {
      EndDialogFrame(dlg_, &done_);
      return;
    }
    // A nonzero CDN_FILEOK answer keeps the dialog open, although Store has already written the
    // caller's buffers.
    if (Notify(CDN_FILEOK)) return;
    ok_ = true;
    EndDialogFrame(dlg_, &done_);
  }

  // Writes the result into the caller's buffers; false (with FNERR_BUFFERTOOSMALL) when it does
  // not fit.
  bool Store(const std::vector<std::u16string>& paths) {
    std::u16string out;
    WORD offset = 0;
    WORD extension = 0;
    if (paths.size() == 1) {
      out = paths[0];
      // Example: "/home/u/a.txt" gives offset 8 and extension 10. A name with no dot gives
      // extension = size, the index of the terminator.
      offset = static_cast<WORD>(out.rfind(u'/') + 1);
      std::size_t dot = out.rfind(u'.');
      extension = static_cast<WORD>(dot != std::u16string::npos && dot >= offset ? dot + 1 : out.size());
      out += u'\0';
    } else {
      // Example: folder "/d" with names a and b gives "/d\0a\0b\0\0" with offset 3. Every name is
      // taken to be in the first path's folder.
      std::u16string folder = FileFolderOf(paths[0]);
      out = folder + u'\0';
      offset = static_cast<WORD>(out.size());
      for (const std::u16string& p : paths) out += FileNameOf(p) + u'\0';
    }
    out += u'\0';
    // Sizes above 0xFFFF are refused too, because the offsets are WORDs. The needed length is
    // split into low and high 16 bits across the first two characters.
    if (!ofn_.lpstrFile || out.size() > ofn_.nMaxFile || out.size() > 0xFFFF) {
      if (ofn_.lpstrFile && ofn_.nMaxFile >= 2) {
        ofn_.lpstrFile[0] = static_cast<WCHAR>(out.size() & 0xFFFF);
        ofn_.lpstrFile[1] = static_cast<WCHAR>(out.size() >> 16);
      }
      error_ = FNERR_BUFFERTOOSMALL;
      return false;
    }
    std::copy(out.begin(), out.end(), ofn_.lpstrFile);
    ofn_.nFileOffset = offset;
    ofn_.nFileExtension = paths.size() == 1 ? extension : 0;
    // Written back 1-based, matching the type in use when the dialog ended.
    ofn_.nFilterIndex = static_cast<DWORD>(filter_ + 1);
    if (ofn_.lpstrFileTitle && ofn_.nMaxFileTitle > 0) {
      std::u16string title = FileNameOf(paths[0]);
      // The first path's name is cut to fit nMaxFileTitle, including its terminator.
      std::size_t n = std::min<std::size_t>(title.size(), ofn_.nMaxFileTitle - 1);
      title.copy(ofn_.lpstrFileTitle, n);
      ofn_.lpstrFileTitle[n] = 0;
    }
    return true;
  }

  // The caller's structure, read at construction and written by Store, by a type change and by the
  // hook's own calls.
  OPENFILENAMEW& ofn_;
  bool save_;
  std::vector<FileFilter> filters_;
  int filter_ = 0;
  // While non-empty, these override the chosen filter in Fill.
  std::vector<std::u16string> typedPatterns_;
  std::u16string folder_;
  std::u16string name_;
  // Indexed by list item index.
  std::vector<FileEntry> entries_;
  HWND dlg_ = nullptr;
  HWND list_ = nullptr;
  HWND nameEdit_ = nullptr;
  HWND typeCombo_ = nullptr;
  HWND folderLabel_ = nullptr;
  HWND child_ = nullptr;
  HFONT templateFont_ = nullptr;
  bool selPending_ = false;
  // Set by EndDialogFrame and polled by RunDialogFrame's loop.
  bool done_ = false;
  // True only after Store succeeds and the hook allows CDN_FILEOK; Run returns it.
  bool ok_ = false;
  DWORD error_ = 0;
};

BOOL FileRun(LPOPENFILENAMEW ofn, bool save) {
  FileLastError() = 0;
  // Any other lStructSize returns FALSE with the error left at 0.
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW)) return FALSE;
  FileDialog dialog(*ofn, save);
  return dialog.Run();
}

}  // namespace
}  // namespace zurerer::dialogs

// Reports the error of the most recent dialog in this process, or 0.
DWORD CommDlgExtendedError() { return zurerer::dialogs::FileLastError(); }
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return zurerer::dialogs::FileRun(ofn, false); }
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return zurerer::dialogs::FileRun(ofn, true); }

/*
 * Looks texts up in an INI language file through the profile API and writes them into returned
 * strings, menus and dialog windows, falling back to the built-in texts when no file is current.
 * All functions share one LangState. LangInit fills in its menu range, folder and extension, reads
 * the remembered LANGID from Config.ini and searches the folder for a file whose [Language]
 * Language value matches it. LangSelect then changes the current file, saves the choice and
 * rebuilds the shared font. Every lookup goes through LangReadValue, which returns empty while
 * currentFile is empty, so LangInit has to run before any translation; without a file,
 * LangTranslateMenu rebuilds menu texts from the program's menu resource instead.
 */
#include "support/Localisation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Diagnostics.h"
#include "platform/base/Files.h"
#include "platform/base/FindFile.h"
#include "platform/base/Handles.h"
#include "platform/base/Locale.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Profile.h"
#include "platform/base/WideString.h"
#include "platform/base/Arithmetic.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/resource/ResourceTemplates.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"
#include "platform/window/menu/Menus.h"
#include "support/CatchProtocol.h"

namespace {

// Buffer length in characters for one profile value; GetPrivateProfileStringW truncates a longer
// value to 2047 characters plus the terminator.
constexpr DWORD kLangValueSize = 2048;

// Settings of the whole layer. selectedMenuId is the checked language-menu item, and firstMenuId
// also serves as the built-in-text item that LangSelect checks when no file is chosen.
struct LangState {
  std::u16string extension = u".lng";
  std::u16string folder = u"Language";
  UINT firstMenuId = 0;
  UINT lastMenuId = 0;
  UINT selectedMenuId = 0;
  std::u16string currentFile;  // empty: built-in texts
  // Owned here: LangSelect deletes the previous font before making the next one. It is null when
  // the file has no FontName.
  HFONT font = nullptr;
};

// A function-local static, so the state is built on first use whatever the order of static
// initialisation.
LangState& TheLangState() {
  static LangState state;
  return state;
}

// Decimal text used as a key or section name, e.g. 205 becomes "205".
std::u16string LangNumber(UINT n) { return zurerer::FromUtf8(std::to_string(n)); }

std::u16string LangSectionName(LPCWSTR pszIdOrName) {
  // An IS_INTRESOURCE value carries the number in the pointer itself, so MAKEINTRESOURCEW(128)
  // gives the section "128".
  if (IS_INTRESOURCE(pszIdOrName)) return LangNumber(static_cast<UINT>(reinterpret_cast<UINT_PTR>(pszIdOrName)));
  return pszIdOrName;
}

// The value of a key of the current language file; empty without a file or a value.
std::u16string LangReadValue(const std::u16string& section, const std::u16string& key) {
  const LangState& state = TheLangState();
  if (state.currentFile.empty()) return std::u16string();
  // The buffer is filled in place and then cut to the returned length, which excludes the
  // terminator. A missing key gives the empty default and length 0.
  std::u16string value(kLangValueSize, u'\0');
  DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", value.data(), kLangValueSize,
                                          state.currentFile.c_str());
  value.resize(length);
  return value;
}

// The language folder below the program's folder, joined with '/' like every path in this file.
std::u16string LangFolderPath() { return zurerer::ProgramFolder() + u"/" + TheLangState().folder; }

void LangReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // Searching resumes just after the inserted text, so the replacement is never matched again.
  // E.g. replacing "~" by a line feed in "a~b~c" finds position 1, resumes at 2 and finds 3.
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Remembers the language in Config.ini, which goes where the program may write.
void LangWriteConfig(LANGID langId) {
  std::u16string relative = TheLangState().folder + u"/Config.ini";
  // The folder of the write path is created when missing, because WritePrivateProfileStringW does
  // not create folders; CreateDirectoryW makes only the last level.
  std::u16string path = zurerer::ProgramFileToWrite(relative);
  std::u16string folder = path.substr(0, path.rfind(u'/'));
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(folder.c_str(), nullptr);
  // The LANGID is stored as signed decimal text, e.g. 1031. A stored 0 stands for the built-in
  // texts, and LangInit then returns 0.
  WritePrivateProfileStringW(u"Main", u"Language", zurerer::FromUtf8(std::to_string(static_cast<int>(langId))).c_str(),
                             path.c_str());
}

// The language font of the current file: its FontName, the default character set and the height
// for its FontSize in points on the display.
HFONT LangCreateFont() {
  std::u16string face = LangReadValue(u"Language", u"FontName");
  if (face.empty()) return nullptr;
  // FontSize is read as a number straight from the file. When it is 0 or absent, the height stays
  // 0 and the font mapper picks its default size.
  int points = static_cast<int>(GetPrivateProfileIntW(u"Language", u"FontSize", 0, TheLangState().currentFile.c_str()));
  int height = 0;
  if (points != 0) {
    HDC screen = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    // Points become pixels at the display's vertical DPI, negated to request a character height: 9
    // pt at 96 DPI gives MulDiv(9, 96, 72) = 12, so -12.
    height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
  }
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfCharSet = DEFAULT_CHARSET;
  // lstrcpynW copies at most LF_FACESIZE - 1 characters and always terminates, so a long FontName
  // is cut to fit.
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

// Called for the dialog itself and then by EnumChildWindows for each descendant. lParam points to
// the section string in LangTranslateDialog's frame, which lives for the whole enumeration.
BOOL CALLBACK LangTranslateChildProc(HWND hWnd, LPARAM lParam) {
  const std::u16string& section = *reinterpret_cast<const std::u16string*>(lParam);
  WCHAR szClass[64] = {};
  GetClassNameW(hWnd, szClass, 64);
  // Only windows whose class is not Edit, ComboBox or ListBox (compared ignoring case) get a text,
  // looked up by their control id. An empty value leaves the current text.
  if (_tcsicmp(szClass, u"Edit") != 0 && _tcsicmp(szClass, u"ComboBox") != 0 && _tcsicmp(szClass, u"ListBox") != 0) {
    std::u16string text = LangReadValue(section, LangNumber(static_cast<UINT>(GetDlgCtrlID(hWnd))));
    if (!text.empty()) SetWindowTextW(hWnd, text.c_str());
  }
  // Every window gets the font, including the classes skipped above. FALSE asks for no immediate
  // redraw.
  if (HFONT font = TheLangState().font)
    SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // TRUE keeps the enumeration going.
  return TRUE;
}


// Template texts are cut to this many characters before they are set on items.
constexpr std::size_t kLangMenuTextMax = 1023;

// Sets an item's type to a plain text item with the text, by position or by command.
void LangSetMenuItemText(HMENU hMenu, UINT nItem, const std::u16string& text, BOOL bByPosition) {
  MENUITEMINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE;
  info.fType = MFT_STRING;
  // dwTypeData is a non-const pointer, so the text is copied into a local buffer that lives until
  // SetMenuItemInfoW returns.
  std::u16string copy = text;
  info.dwTypeData = copy.data();
  SetMenuItemInfoW(hMenu, nItem, bByPosition, &info);
}

// A command item is keyed by its id. A popup is keyed by its parent's key plus '|' and its
// position, so the second top-level popup is "|1" and the first popup inside it "|1|0". Any item
// that reads back id 0 is skipped together with its submenu.
void LangTranslateMenuItems(HMENU hMenu, const std::u16string& section, const std::u16string& parentKey) {
  int count = GetMenuItemCount(hMenu);
  for (int pos = 0; pos < count; ++pos) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    if (!GetMenuItemInfoW(hMenu, static_cast<UINT>(pos), TRUE, &info) || info.wID == 0) continue;
    std::u16string key = info.hSubMenu ? parentKey + u"|" + LangNumber(static_cast<UINT>(pos)) : LangNumber(info.wID);
    // Separators keep their type; only text items look up a value.
    if (!(info.fType & MFT_SEPARATOR)) {
      std::u16string text = LangReadValue(section, key);
      if (!text.empty()) LangSetMenuItemText(hMenu, static_cast<UINT>(pos), text, TRUE);
    }
    if (info.hSubMenu) LangTranslateMenuItems(info.hSubMenu, section, key);
  }
}

using LangTemplateItems = std::vector<zurerer::MenuTemplateItem>;

// How well a level of the template describes a live menu: the template commands found in it,
// and whether it holds as many popups.
int LangRestoreScore(HMENU hMenu, const LangTemplateItems& items) {
  int count = GetMenuItemCount(hMenu);
  int score = 0, livePopups = 0, templatePopups = 0;
  for (int pos = 0; pos < count; ++pos) {
    if (GetSubMenu(hMenu, pos)) ++livePopups;
  }
  for (const zurerer::MenuTemplateItem& item : items) {
    if (item.popup) {
      ++templatePopups;
    } else if (item.id != 0) {
      for (int pos = 0; pos < count; ++pos)
        if (!GetSubMenu(hMenu, pos) && GetMenuItemID(hMenu, pos) == item.id) {
          ++score;
          break;
        }
    }
  }
  // A matching popup count adds one point, so between levels with equally many matched commands
  // the one shaped like the menu wins. E.g. 3 matched commands with equal popup counts score 4.
  return livePopups == templatePopups ? score + 1 : score;
}

// The level of the template that the live menu was made from: the whole template, or one of its
// popups when the live menu is a popup taken out of the loaded menu.
const LangTemplateItems* LangRestoreSource(HMENU hMenu, const LangTemplateItems& items, int& bestScore) {
  const LangTemplateItems* best = &items;
  bestScore = LangRestoreScore(hMenu, items);
  for (const zurerer::MenuTemplateItem& item : items) {
    if (!item.popup) continue;
    int score = 0;
    const LangTemplateItems* inner = LangRestoreSource(hMenu, item.children, score);
    // Each popup subtree is searched recursively and replaces the best level only on a strictly
    // higher score, so a tie keeps the outer level.
    if (score > bestScore) {
      best = inner;
      bestScore = score;
    }
  }
  return best;
}

// Puts the template's texts back on one level: command items on the item of the same identifier
// in this level, the n-th popup of the template on the n-th popup of the level.
void LangRestoreLevel(HMENU hMenu, const LangTemplateItems& items) {
  int count = GetMenuItemCount(hMenu);
  // Positions of the live popups, in order. Template popups are paired with them by order, not by
  // text.
  std::vector<int> livePopups;
  for (int pos = 0; pos < count; ++pos)
    if (GetSubMenu(hMenu, pos)) livePopups.push_back(pos);
  std::size_t popupIndex = 0;
  for (const zurerer::MenuTemplateItem& item : items) {
    std::u16string text = item.text.substr(0, kLangMenuTextMax);
    if (item.popup) {
      // Template popups beyond the number of live popups are ignored.
      if (popupIndex >= livePopups.size()) continue;
      int pos = livePopups[popupIndex++];
      LangSetMenuItemText(hMenu, static_cast<UINT>(pos), text, TRUE);
      LangRestoreLevel(GetSubMenu(hMenu, pos), item.children);
      continue;
    }
    if (item.id == 0) continue;  // a separator
    // The first non-popup item with the same id takes the text; a later item with a duplicate id
    // keeps its own.
    for (int pos = 0; pos < count; ++pos)
      if (!GetSubMenu(hMenu, pos) && GetMenuItemID(hMenu, pos) == item.id) {
        LangSetMenuItemText(hMenu, static_cast<UINT>(pos), text, TRUE);
        break;
      }
  }
}

// Restores a menu's texts from the program's menu resource of that id or name.
void LangRestoreMenu(HMENU hMenu, LPCWSTR pszMenu) {
  // A null module means the executable's own resources. A missing resource or an unreadable
  // template leaves the menu unchanged.
  HRSRC hRes = FindResourceW(nullptr, pszMenu, RT_MENU);
  if (!hRes) return;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
  if (!bytes) return;
  std::optional<zurerer::MenuTemplate> menu =
      zurerer::ReadMenuTemplate(std::span<const BYTE>(bytes, SizeofResource(nullptr, hRes)));
  if (!menu) return;
  int score = 0;
  // The score is needed only by the search, not here.
  LangRestoreLevel(hMenu, *LangRestoreSource(hMenu, menu->items, score));
}

}  // namespace

LANGID LangInit(UINT nFirstMenuId, UINT nLastMenuId, LPCWSTR pszFolder, LPCWSTR pszExtension) {
  return zurerer::RunGuarded(u"", u"LangInit", LANGID{0}, [&]() -> LANGID {
    LangState& state = TheLangState();
    // The selection starts at the first id, which is the built-in item, and any earlier file is
    // forgotten.
    state.firstMenuId = state.selectedMenuId = nFirstMenuId;
    state.lastMenuId = nLastMenuId;
    state.currentFile.clear();
    if (pszFolder) state.folder = pszFolder;
    if (pszExtension) state.extension = pszExtension;

    std::u16string config = zurerer::ProgramFileToRead(state.folder + u"/Config.ini");
    // Without Config.ini or its entry, the user's default LANGID is used; LOWORD keeps the 16 bits
    // of a LANGID.
    UINT nValue = GetPrivateProfileIntW(u"Main", u"Language", GetUserDefaultLangID(), config.c_str());
    LANGID langId = LOWORD(nValue);
    // A stored 0 means the built-in texts were chosen.
    if (langId == 0) return 0;

    std::u16string folder = LangFolderPath();
    WIN32_FIND_DATAW found;
    // Files are tried in FindFirstFileW order, and the first whose [Language] Language equals the
    // LANGID wins.
    HANDLE hFind = FindFirstFileW((folder + u"/*" + state.extension).c_str(), &found);
    // No language files: built-in texts, and no font is made.
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    LANGID result = 0;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::u16string file = folder + u"/" + found.cFileName;
      if (GetPrivateProfileIntW(u"Language", u"Language", 0, file.c_str()) == langId) {
        state.currentFile = file;
        // LangSelect without a menu keeps the file just set, writes the same LANGID back to
        // Config.ini and makes the font; no menu item is checked here.
        LangSelect(nullptr, langId);
        result = langId;
        break;
      }
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return result;
  });
}

void LangSelect(HMENU hMenu, UINT nId) {
  zurerer::RunGuarded(u"", u"LangSelect", [&] {
    LangState& state = TheLangState();
    LANGID langId = static_cast<LANGID>(nId);
    if (hMenu) {
      // Ids above firstMenuId up to lastMenuId are language items. The file name is the item's
      // text plus the extension, e.g. an item "English" gives Language/English.lng.
      if (state.firstMenuId < nId && nId <= state.lastMenuId) {
        state.selectedMenuId = nId;
        WCHAR szText[MAX_PATH] = {};
        GetMenuStringW(hMenu, nId, szText, MAX_PATH, MF_BYCOMMAND);
        state.currentFile = LangFolderPath() + u"/" + szText + state.extension;
        // The LANGID comes from the chosen file; if the file has none, 0 is saved.
        langId = static_cast<LANGID>(GetPrivateProfileIntW(u"Language", u"Language", 0, state.currentFile.c_str()));
      } else {
        // Any other id, including firstMenuId itself, selects the built-in texts.
        state.selectedMenuId = state.firstMenuId;
        state.currentFile.clear();
        langId = 0;
      }
      // The radio mark spans firstMenuId through lastMenuId and puts the dot on the selected item
      // only.
      CheckMenuRadioItem(hMenu, state.firstMenuId, state.lastMenuId, state.selectedMenuId, MF_BYCOMMAND);
    }
    LangWriteConfig(langId);
    // The old font is deleted even when the new file names none, which leaves font null.
    if (state.font) DeleteObject(state.font);
    state.font = LangCreateFont();
  });
}

CString LangGetText(LPCWSTR pszKey, LPCWSTR pszDefault) {
  return zurerer::RunGuarded(u"", u"LangGetText", CString(), [&] {
    std::u16string text = LangReadValue(u"Text", pszKey ? pszKey : u"");
    return text.empty() ? CString(pszDefault ? pszDefault : u"") : CString(text);
  });
}

CString LangGetTextEx(LPCWSTR pszKey, LPCWSTR pszDefault) {
  return zurerer::RunGuarded(u"", u"LangGetTextEx", CString(), [&] {
    std::u16string text = LangReadValue(u"Text", pszKey ? pszKey : u"");
    if (text.empty()) return CString(pszDefault ? pszDefault : u"");
    // Order matters: '~' becomes a line feed first, then the text is cut at the first '`', and
    // only then are backslash-n pairs replaced. E.g. "A~B`note" gives A, a line feed and B.
    LangReplaceAll(text, u"~", u"\n");
    size_t grave = text.find(u'`');
    if (grave != std::u16string::npos) text.resize(grave);
    LangReplaceAll(text, u"\\n", u"\n");
    return CString(text);
  });
}

CString LangLoadString(UINT nId) {
  return zurerer::RunGuarded(u"", u"LangLoadString", CString(), [&] {
    std::u16string text = LangReadValue(u"String", LangNumber(nId));
    if (text.empty()) {
      std::u16string resource(kLangValueSize, u'\0');
      // LoadStringW returns the number of characters copied, or 0 when the resource is missing,
      // which leaves the string empty.
      resource.resize(static_cast<size_t>(LoadStringW(nullptr, nId, resource.data(), kLangValueSize)));
      text = resource;
    }
    // The backslash-n replacement applies to resource strings as well as to file texts.
    LangReplaceAll(text, u"\\n", u"\n");
    return CString(text);
  });
}

// Section and key are both decimal numbers, and there is no default text.
CString LangGetItemText(UINT nSection, UINT nKey) {
  return zurerer::RunGuarded(u"", u"LangGetItemText", CString(),
                             [&] { return CString(LangReadValue(LangNumber(nSection), LangNumber(nKey))); });
}

void LangTranslateMenu(HMENU hMenu, LPCWSTR pszMenu) {
  zurerer::RunGuarded(u"", u"LangTranslateMenu", [&] {
    // With a language file, the menu is retitled from its section. Without one, its texts are
    // rebuilt from the resource, which also undoes an earlier translation after switching back to
    // the built-in texts.
    if (!TheLangState().currentFile.empty()) LangTranslateMenuItems(hMenu, LangSectionName(pszMenu), u"");
    else LangRestoreMenu(hMenu, pszMenu);
  });
}

void LangTranslateDialog(HWND hWnd, LPCWSTR pszDialog) {
  zurerer::RunGuarded(u"", u"LangTranslateDialog", [&] {
    // Without a file, neither texts nor font change.
    if (TheLangState().currentFile.empty()) return;
    std::u16string section = LangSectionName(pszDialog);
    // The dialog window itself goes first, keyed by its own GetDlgCtrlID value. EnumChildWindows
    // then covers every descendant, not only the direct children.
    LangTranslateChildProc(hWnd, reinterpret_cast<LPARAM>(&section));
    EnumChildWindows(hWnd, LangTranslateChildProc, reinterpret_cast<LPARAM>(&section));
  });
}

#include "support/Localisation.h"

#include <string>

#include "platform/base/Diagnostics.h"
#include "platform/base/Files.h"
#include "platform/base/FindFile.h"
#include "platform/base/Handles.h"
#include "platform/base/Locale.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Profile.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"

namespace {

constexpr DWORD kLangValueSize = 2048;

struct LangState {
  std::u16string extension = u".lng";
  std::u16string folder = u"Language";
  UINT firstMenuId = 0;
  UINT lastMenuId = 0;
  UINT selectedMenuId = 0;
  std::u16string currentFile;  // empty: built-in texts
  HFONT font = nullptr;
};

LangState& TheLangState() {
  static LangState state;
  return state;
}

std::u16string LangNumber(UINT n) { return zurerer::FromUtf8(std::to_string(n)); }

std::u16string LangSectionName(LPCWSTR pszIdOrName) {
  if (IS_INTRESOURCE(pszIdOrName)) return LangNumber(static_cast<UINT>(reinterpret_cast<UINT_PTR>(pszIdOrName)));
  return pszIdOrName;
}

// The value of a key of the current language file; empty without a file or a value.
std::u16string LangReadValue(const std::u16string& section, const std::u16string& key) {
  const LangState& state = TheLangState();
  if (state.currentFile.empty()) return std::u16string();
  std::u16string value(kLangValueSize, u'\0');
  DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", value.data(), kLangValueSize,
                                          state.currentFile.c_str());
  value.resize(length);
  return value;
}

std::u16string LangFolderPath() { return zurerer::ProgramFolder() + u"/" + TheLangState().folder; }

void LangReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Remembers the language in Config.ini, which goes where the program may write.
void LangWriteConfig(LANGID langId) {
  std::u16string relative = TheLangState().folder + u"/Config.ini";
  std::u16string path = zurerer::ProgramFileToWrite(relative);
  std::u16string folder = path.substr(0, path.rfind(u'/'));
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(folder.c_str(), nullptr);
  WritePrivateProfileStringW(u"Main", u"Language", zurerer::FromUtf8(std::to_string(static_cast<int>(langId))).c_str(),
                             path.c_str());
}

// The language font of the current file: its FontName, the default character set and the height
// for its FontSize in points on the display.
HFONT LangCreateFont() {
  std::u16string face = LangReadValue(u"Language", u"FontName");
  if (face.empty()) return nullptr;
  NOT_IMPLEMENTED();  // fonts come with the text rendering of the GDI
}

BOOL CALLBACK LangTranslateChildProc(HWND hWnd, LPARAM lParam) {
  const std::u16string& section = *reinterpret_cast<const std::u16string*>(lParam);
  WCHAR szClass[64] = {};
  GetClassNameW(hWnd, szClass, 64);
  if (_tcsicmp(szClass, u"Edit") != 0 && _tcsicmp(szClass, u"ComboBox") != 0 && _tcsicmp(szClass, u"ListBox") != 0) {
    std::u16string text = LangReadValue(section, LangNumber(static_cast<UINT>(GetDlgCtrlID(hWnd))));
    if (!text.empty()) SetWindowTextW(hWnd, text.c_str());
  }
  if (HFONT font = TheLangState().font)
    SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

LANGID LangInit(UINT nFirstMenuId, UINT nLastMenuId, LPCWSTR pszFolder, LPCWSTR pszExtension) {
  return zurerer::RunGuarded(u"", u"LangInit", LANGID{0}, [&]() -> LANGID {
    LangState& state = TheLangState();
    state.firstMenuId = state.selectedMenuId = nFirstMenuId;
    state.lastMenuId = nLastMenuId;
    state.currentFile.clear();
    if (pszFolder) state.folder = pszFolder;
    if (pszExtension) state.extension = pszExtension;

    std::u16string config = zurerer::ProgramFileToRead(state.folder + u"/Config.ini");
    UINT nValue = GetPrivateProfileIntW(u"Main", u"Language", GetUserDefaultLangID(), config.c_str());
    LANGID langId = LOWORD(nValue);
    if (langId == 0) return 0;

    std::u16string folder = LangFolderPath();
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((folder + u"/*" + state.extension).c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    LANGID result = 0;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::u16string file = folder + u"/" + found.cFileName;
      if (GetPrivateProfileIntW(u"Language", u"Language", 0, file.c_str()) == langId) {
        state.currentFile = file;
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
    if (hMenu) NOT_IMPLEMENTED();  // the language menu comes with the menus of the window system
    LANGID langId = static_cast<LANGID>(nId);
    LangWriteConfig(langId);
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
      resource.resize(static_cast<size_t>(LoadStringW(nullptr, nId, resource.data(), kLangValueSize)));
      text = resource;
    }
    LangReplaceAll(text, u"\\n", u"\n");
    return CString(text);
  });
}

CString LangGetItemText(UINT nSection, UINT nKey) {
  return zurerer::RunGuarded(u"", u"LangGetItemText", CString(),
                             [&] { return CString(LangReadValue(LangNumber(nSection), LangNumber(nKey))); });
}

void LangTranslateMenu(HMENU hMenu, LPCWSTR pszMenu) {
  zurerer::RunGuarded(u"", u"LangTranslateMenu", [&] {
    NOT_IMPLEMENTED();  // menus and menu resources come with the window system
  });
}

void LangTranslateDialog(HWND hWnd, LPCWSTR pszDialog) {
  zurerer::RunGuarded(u"", u"LangTranslateDialog", [&] {
    if (TheLangState().currentFile.empty()) return;
    std::u16string section = LangSectionName(pszDialog);
    LangTranslateChildProc(hWnd, reinterpret_cast<LPARAM>(&section));
    EnumChildWindows(hWnd, LangTranslateChildProc, reinterpret_cast<LPARAM>(&section));
  });
}

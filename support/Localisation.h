// The localisation layer: replaces interface texts (string resources, texts with built-in defaults,
// menu items, dialog captions and control texts) by those of a language file, an INI file in the
// program's language folder; the choice is kept in that folder's "Config.ini". Without a language
// file every lookup falls back to the built-in text. UI thread only.
//
// An id-or-name argument follows the resource convention: a value made with MAKEINTRESOURCEW names
// the section "%u" of the number, any other value is the section name itself.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

// Starts the layer once: the language-menu range (first exclusive, last inclusive), the folder name
// (null: "Language") and the file extension (null: ".lng"). Returns the LANGID of the language
// selected, 0 for the built-in texts.
LANGID LangInit(UINT nFirstMenuId, UINT nLastMenuId, LPCWSTR pszFolder, LPCWSTR pszExtension);
// Selects a language: with a menu, the language menu item of that command id; without one, nId is
// the LANGID of the language file already made current. Remembers it in Config.ini and remakes the
// language font.
void LangSelect(HMENU hMenu, UINT nId);
// The [Text] value of the key in the current language file, else the default.
CString LangGetText(LPCWSTR pszKey, LPCWSTR pszDefault);
// As LangGetText, with the file's text edited for display: '~' and the two characters "\n" become
// line feeds and a '`' ends the text.
CString LangGetTextEx(LPCWSTR pszKey, LPCWSTR pszDefault);
// A string resource, from the language file's [String] section or the program's own resources, with
// "\n" turned into line feeds; empty when neither has it.
CString LangLoadString(UINT nId);
// The text of key "%u" of nKey in section "%u" of nSection of the current file; empty without one.
CString LangGetItemText(UINT nSection, UINT nKey);
// Retitles a menu from its section, or restores its built-in texts when no language file is in use.
void LangTranslateMenu(HMENU hMenu, LPCWSTR pszMenu);
// Retitles a dialog or pane window and every window inside it (edit, combo-box and list-box controls
// keep their texts) and gives them the language font. Nothing without a language file.
void LangTranslateDialog(HWND hWnd, LPCWSTR pszDialog);

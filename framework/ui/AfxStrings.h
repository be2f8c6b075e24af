// The framework's own prompts and messages: ids in the framework's range, with built-in texts used
// when the program's string resources do not hold them.
#pragma once

#include "framework/core/CString.h"

constexpr UINT AFX_IDS_UNTITLED = 0xF000;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF002;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF003;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF004;
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF005;
constexpr UINT AFX_IDP_INTERNAL_FAILURE = 0xF006;
constexpr UINT AFX_IDP_PARSE_INT = 0xF010;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF011;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF012;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF013;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// The text of a framework string: the program's resource when it has one, else the built-in text.
CString AfxLoadFrameworkString(UINT nID);
// The text with %1, %2 replaced by the arguments.
CString AfxFormatString1(UINT nIDS, LPCWSTR lpsz1);
CString AfxFormatString2(UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2);

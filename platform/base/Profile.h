// INI files ("private profiles"). Sections and keys match case-insensitively; white space around
// names and values is trimmed and one pair of surrounding quotes ('...' or "...") is stripped from a
// value; lines starting with ';' are comments. Every call reads the file again. A file is UTF-16LE or
// UTF-16BE with its byte-order mark, else UTF-8 (with or without a mark); a write keeps the file's
// encoding and line ends, changes only the lines it must, and saves safely (a new file beside the
// old one, renamed over it). A new file is UTF-8 with "\r\n" line ends.
#pragma once

#include "platform/base/WinTypes.h"

// Copies the value (cut to size - 1 units) or the default and returns the units copied. With a NULL
// section: the section names; with a NULL key: the key names of the section; each list entry ends in
// a zero and the list in a second zero (cut lists return size - 2).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file);
// The value read as a decimal number (a sign and digits; 0 when it does not start with a number), or
// the default when the key is missing or its value empty.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);
// The section names, as GetPrivateProfileStringW with a NULL section.
DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file);
// Sets a key (creating the file and the section when missing; the key is replaced in place). A NULL
// value removes the key, a NULL key the whole section. Names and values holding a line break (or a
// section name holding ']') are refused with ERROR_INVALID_PARAMETER, since they could not be read back.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

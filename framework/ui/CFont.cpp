#include "framework/ui/CFont.h"

#include "platform/base/Diagnostics.h"

BOOL CFont::CreateFontIndirect(const LOGFONTW*) { NOT_IMPLEMENTED(); }

BOOL CFont::CreateFont(int, int, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, LPCWSTR) {
  NOT_IMPLEMENTED();
}

BOOL CFont::CreatePointFont(int, LPCWSTR, CDC*) { NOT_IMPLEMENTED(); }

/*
 * Supplies the framework's own message texts. A string resource of the program takes precedence,
 * and otherwise a built-in table gives the default text. The Format helpers then replace %1 and %2
 * markers with the caller's arguments, and an id found in neither place formats to an empty
 * result.
 */
#include "framework/ui/AfxStrings.h"

#include "platform/resource/Resources.h"

namespace {

struct AfxBuiltInString {
  UINT id;
  const char16_t* text;
};

constexpr AfxBuiltInString kAfxBuiltInStrings[] = {
    {AFX_IDS_UNTITLED, u"Untitled"},
    {AFX_IDP_ASK_TO_SAVE, u"Save changes to %1?"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, u"Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, u"Failed to save document."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, u"Failed to create empty document."},
    {AFX_IDP_INTERNAL_FAILURE, u"Internal application error."},
    {AFX_IDP_PARSE_INT, u"Please enter an integer."},
    {AFX_IDP_PARSE_INT_RANGE, u"Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_REAL, u"Please enter a number."},
    {AFX_IDP_PARSE_STRING_SIZE, u"Please enter no more than %1 characters."},
    {AFX_IDS_IDLEMESSAGE, u"Ready"},
};

// Copies the text one character at a time, replacing %1 with a1 and %2 with a2; a null argument
// just removes its marker. Any other % (such as %3 or a trailing %) is copied as is, and argument
// text is not scanned again. Example: "between %1 and %2" with "1" and "10" gives "between 1 and
// 10".
CString AfxReplaceArgs(CString text, LPCWSTR a1, LPCWSTR a2) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    WCHAR c = text[i];
    if (c == u'%' && i + 1 < text.GetLength() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
      LPCWSTR arg = text[i + 1] == u'1' ? a1 : a2;
      if (arg) out += arg;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CString AfxLoadFrameworkString(UINT nID) {
  LPCWSTR resource = nullptr;
  // With a buffer length of 0, LoadStringW stores a read-only pointer into the resource and
  // returns the length; that text need not end in a null, hence the length-taking constructor.
  int length = ::LoadStringW(nullptr, nID, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length > 0 && resource) return CString(resource, length);
  for (const auto& s : kAfxBuiltInStrings)
    if (s.id == nID) return CString(s.text);
  return CString();
}

// Only %1 is replaced; a %2 in the text is dropped because its argument is null.
CString AfxFormatString1(UINT nIDS, LPCWSTR lpsz1) { return AfxReplaceArgs(AfxLoadFrameworkString(nIDS), lpsz1, nullptr); }

CString AfxFormatString2(UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2) {
  return AfxReplaceArgs(AfxLoadFrameworkString(nIDS), lpsz1, lpsz2);
}

// The save dialog of "Export": a board written as a picture file. The file types come from
// descriptions of the form "text (pattern)" separated by "|", and the file name's extension follows
// the chosen type.
#pragma once

#include <vector>

#include "framework/core/CString.h"
#include "framework/ui/dialogs/CFileDialog.h"

// Splits a text into tokens at the separator: separators before a token are skipped, a token that
// starts with a double or single quote runs to the matching quote (the quotes are not part of it),
// and the last token allowed keeps the rest of the text.
std::vector<CString> FOSplitTokens(const CString& text, char16_t separator, int maxTokens);

class CFOFileExportDialog : public CFileDialog {
 public:
  CFOFileExportDialog(const CString& title, const CString& descriptions, const CString& defaultName);

  // The filter in pair form: description, NUL, pattern, NUL, ..., and a closing NUL.
  const std::u16string& GetFilter() const { return m_filter; }
  int GetFilterIndex() const { return m_nFilterIndex; }
  // The room of the file-name buffer, in characters.
  DWORD GetFileBufferSize() const { return static_cast<DWORD>(m_fileName.size()); }
  // The file name of a type's extension: empty gives "*" and the extension, a name without "." gets
  // it appended, otherwise everything from the first "." on is replaced by it.
  static CString SwapExtension(const CString& name, const CString& extension);

 protected:
  void OnTypeChange() override;

 private:
  CString m_strTitle;
  std::u16string m_filter;
  std::vector<WCHAR> m_fileName;
  int m_nFilterIndex = 1;
};

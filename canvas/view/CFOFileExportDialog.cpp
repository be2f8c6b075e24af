/*
 * Builds a save dialog whose type list comes from "|"-separated descriptions, each with its
 * pattern in parentheses. The constructor turns the descriptions into the NUL-separated filter and
 * seeds the file-name buffer, using a "*" pattern when no name is given. It also preselects the
 * type whose extension matches the default name's. When the user picks another type, OnTypeChange
 * reads the chosen entry's text from the dialog's list, takes the extension after its "*" and
 * rewrites the name edit through SwapExtension, keeping m_nFilterIndex in step.
 */
#include "canvas/view/CFOFileExportDialog.h"

#include <algorithm>

#include "platform/base/WideString.h"
#include "platform/window/controls/ComboBox.h"

namespace {

// Room for a full Linux path: a chosen path longer than the buffer would fail the dialog.
constexpr std::size_t kExportFileChars = 4096;
constexpr int kExportMaxTypes = 20;
constexpr int kExportNameEdit = 1152;
constexpr int kExportTypeList = 1136;

// Returns the text inside the first parentheses, or everything after "(" when no ")" follows: "PNG
// (*.png)" gives "*.png", and a description without "(" gives an empty pattern.
CString ExportPattern(const CString& item) {
  const int open = item.Find(u'(');
  if (open < 0) return CString();
  const int close = item.Find(u')', open + 1);
  return close < 0 ? item.Mid(open + 1) : item.Mid(open + 1, close - open - 1);
}

}  // namespace

std::vector<CString> FOSplitTokens(const CString& text, char16_t separator, int maxTokens) {
  std::vector<CString> tokens;
  const int length = text.GetLength();
  int pos = 0;
  while (pos < length && static_cast<int>(tokens.size()) < maxTokens) {
    while (pos < length && text[pos] == separator) ++pos;
    if (pos >= length) break;
    const char16_t first = text[pos];
    if (first == u'"' || first == u'\'') {
      const int close = text.Find(first, pos + 1);
      const int end = close < 0 ? length : close;
      tokens.push_back(text.Mid(pos + 1, end - pos - 1));
      pos = close < 0 ? length : close + 1;
      continue;
    }
    // Only the token that would reach maxTokens skips the search for the separator, so "a|b|c"
    // with a limit of 2 gives "a" and "b|c".
    const bool last = static_cast<int>(tokens.size()) + 1 >= maxTokens;
    const int cut = last ? -1 : text.Find(separator, pos);
    const int end = cut < 0 ? length : cut;
    tokens.push_back(text.Mid(pos, end - pos));
    pos = end;
  }
  return tokens;
}

CFOFileExportDialog::CFOFileExportDialog(const CString& title, const CString& descriptions,
                                         const CString& defaultName)
    : CFileDialog(FALSE, u"", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr),
      m_strTitle(title),
      m_fileName(kExportFileChars, 0) {
  std::vector<CString> extensions;
  CString filter;
  // At most kExportMaxTypes types are taken, and by the split's rule the last one allowed keeps
  // any later "|" text with it.
  for (const CString& item : FOSplitTokens(descriptions, u'|', kExportMaxTypes)) {
    const CString pattern = ExportPattern(item);
    filter += item + u"|" + pattern + u"|";
    // The extension is the pattern without its first character, so "*.png" gives ".png"; a type
    // without a pattern gets an empty extension so the indexes stay aligned with the filter's.
    extensions.push_back(pattern.IsEmpty() ? CString() : pattern.Mid(1));
  }
  m_filter.assign(filter.GetString(), static_cast<std::size_t>(filter.GetLength()));
  // Two types give "PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|" before the swap; every "|" becomes NUL,
  // and the appended NUL closes the list with a double NUL.
  std::replace(m_filter.begin(), m_filter.end(), u'|', u'\0');
  m_filter += u'\0';

  CString name = defaultName;
  // Without a default name the buffer gets "*" and the first type's extension, such as "*.png".
  if (name.IsEmpty()) name.Format(u"*%s", extensions.empty() ? u"" : extensions.front().GetString());
  // lstrcpynW cuts a longer name to the buffer's room and always ends it with NUL.
  lstrcpynW(m_fileName.data(), name.GetString(), static_cast<int>(m_fileName.size()));

  // The extension runs from the first "." of the default name, so "map.v2.png" yields ".v2.png"
  // and matches no type; the index is 1-based and stays 1 when nothing matches.
  const int dot = defaultName.Find(u'.');
  if (dot >= 0) {
    const CString ext = defaultName.Mid(dot);
    for (std::size_t i = 0; i < extensions.size(); ++i)
      if (extensions[i] == ext) {
        m_nFilterIndex = static_cast<int>(i) + 1;
        break;
      }
  }

  // These pointers reach members, so the strings last as long as the dialog object.
  m_ofn.lpstrTitle = m_strTitle.GetString();
  m_ofn.lpstrFilter = m_filter.c_str();
  m_ofn.lpstrFile = m_fileName.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
  m_ofn.nFilterIndex = static_cast<DWORD>(m_nFilterIndex);
}

CString CFOFileExportDialog::SwapExtension(const CString& name, const CString& extension) {
  if (name.IsEmpty()) return CString(u"*") + extension;
  const int dot = name.Find(u'.');
  return dot < 0 ? name + extension : name.Left(dot) + extension;
}

void CFOFileExportDialog::OnTypeChange() {
  CWnd* dialog = GetParent();
  HWND edit = dialog != nullptr ? ::GetDlgItem(dialog->m_hWnd, kExportNameEdit) : nullptr;
  if (edit == nullptr) return;
  CString name;
  CWnd::FromHandle(edit)->GetWindowText(name);
  HWND list = ::GetDlgItem(dialog->m_hWnd, kExportTypeList);
  // With no list or no selection the index is -1, the type text stays empty, the extension is
  // empty and m_nFilterIndex ends at 0.
  const int selection = list != nullptr ? static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)) : -1;
  CString type;
  if (selection >= 0) {
    const int length = static_cast<int>(::SendMessageW(list, CB_GETLBTEXTLEN, selection, 0));
    if (length > 0) {
      std::vector<WCHAR> text(static_cast<std::size_t>(length) + 1, 0);
      ::SendMessageW(list, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text.data()));
      type = text.data();
    }
  }
  CString extension;
  const int star = type.Find(u'*');
  // From "PNG (*.png)" the extension is ".png", everything after the "*" up to the ")".
  if (star >= 0) {
    extension = type.Mid(star + 1);
    const int close = extension.Find(u')');
    if (close >= 0) extension = extension.Left(close);
  }
  ::SetWindowTextW(edit, SwapExtension(name, extension).GetString());
  m_nFilterIndex = selection + 1;
}

/*
 * Gives the edit box's browse button the picture file dialog when it is in file mode; every other
 * mode keeps the base behaviour.
 */
#include "tools/CBmpPathEdit.h"

#include "app/CBmpDialog.h"
#include "platform/window/WinUser.h"

namespace {

// Whether the text ends in a file name rather than a folder (or nothing).
bool HasFileName(CString text) {
  text.Trim();
  if (text.IsEmpty()) return false;
  // A trailing slash or backslash means a folder: "pics\" gives false and "pics\a.bmp" gives true.
  const char16_t last = text[text.GetLength() - 1];
  return last != u'/' && last != u'\\';
}

}  // namespace

void CBmpPathEdit::OnBrowse() {
  if (m_Mode != BrowseMode_File) {
    CBCGPEdit::OnBrowse();
    return;
  }
  CString current;
  GetWindowText(current);
  // An empty default extension or filter is passed as null rather than as an empty string.
  CBmpDialog dialog(TRUE, m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt),
                    HasFileName(current) ? static_cast<LPCWSTR>(current) : nullptr, OFN_HIDEREADONLY,
                    m_strFilter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFilter), GetParent());
  if (dialog.DoModal() == IDOK) {
    const CString chosen = dialog.GetPathName();
    // Only a path that differs from the box's text marks the box modified and fires OnAfterUpdate.
    if (chosen != current) {
      SetWindowText(chosen);
      SetModify(TRUE);
      OnAfterUpdate();
    }
  }
  if (CWnd* parent = GetParent())
    parent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  SetFocus();
}

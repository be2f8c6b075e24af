// The picture file dialog: an open-file dialog for pictures with a preview below the standard
// controls. Selecting a picture shows it fitted into the preview area with its width, height and
// file size; "Show Preview" switches the preview off and on, and the switch is kept until exit.
#pragma once

#include "framework/core/CRect.h"
#include "framework/ui/dialogs/CFileDialog.h"

class CDib;

class CBmpDialog : public CFileDialog {
 public:
  // The standard file dialog arguments; the filter is always the program's picture filter.
  explicit CBmpDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                      DWORD dwFlags = OFN_HIDEREADONLY, LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
  ~CBmpDialog() override;

  // Where a picture of width by height is drawn inside the area: a landscape picture takes the full
  // width and is centred vertically, any other the full height and is centred horizontally.
  static CRect PreviewFit(const CRect& area, int width, int height);
  // "Size: N Kb" for a file of the given length (whole Kb, rounded down).
  static CString SizeText(unsigned long long bytes);

  // The picture the preview shows, shared by every dialog; empty while nothing is previewed.
  static CDib& PreviewPicture();
  // Whether the preview is on.
  static BOOL& PreviewSwitch();

 private:
  static UINT_PTR PreviewHook(HWND hTemplate, UINT message, WPARAM wParam, LPARAM lParam);
  // Previews the dialog's current selection and fills the texts.
  static void vPreviewSelection(HWND hTemplate);
  static void vEmptyTexts(HWND hTemplate);
  static void vDrawPreview(const DRAWITEMSTRUCT* item);

  WCHAR m_szFilter[512];
};

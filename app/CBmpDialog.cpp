/*
 * Implements the picture dialog's preview through a hook procedure on a custom template placed
 * under the standard file dialog. The hook sets the Show Preview check box from the process-wide
 * switch, previews each new selection while the box is checked, and paints the owner-drawn preview
 * area. A single CDib, held by a function-local unique_ptr, is shared by every dialog. The
 * constructor creates it, selections attach new pictures to it, the switch can free it, and the
 * destructor releases it. The switch is a function-local static, so its value carries from one
 * dialog to the next.
 */
#include "app/CBmpDialog.h"

#include <sys/stat.h>

#include <memory>

#include "app/GetDib.h"
#include "framework/ui/CWinApp.h"
#include "pictures/CDib.h"
#include "platform/base/WideString.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"

namespace {

std::unique_ptr<CDib>& PreviewHolder() {
  static std::unique_ptr<CDib> picture;
  return picture;
}

void SetItemText(HWND hTemplate, int id, const CString& text) { SetWindowTextW(GetDlgItem(hTemplate, id), text); }

}  // namespace

CBmpDialog::CBmpDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags, LPCWSTR,
                       CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, LangLoadString(IDS_PICTURE_FILTER), pParentWnd),
      m_szFilter{} {
  // Up to 511 characters of the filter go into the zero-initialised m_szFilter, so its last
  // element always stays zero.
  const CString filter = LangLoadString(IDS_PICTURE_FILTER);
  const int length = filter.GetLength() < 511 ? filter.GetLength() : 511;
  for (int i = 0; i < length; ++i) m_szFilter[i] = filter[i];
  // OFN_ENABLETEMPLATE and OFN_ENABLEHOOK make the system dialog load IDD_PICTURE_PREVIEW from the
  // resource handle set below and send its messages to PreviewHook. OFN_EXPLORER gives the
  // Explorer-style dialog that sends CDN_ notifications.
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
  m_ofn.hInstance = AfxGetResourceHandle();
  m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_PICTURE_PREVIEW);
  m_ofn.lpfnHook = &CBmpDialog::PreviewHook;
  PreviewPicture();
}

// The shared picture goes with any dialog; the next one makes it again.
CBmpDialog::~CBmpDialog() { PreviewHolder().reset(); }

CDib& CBmpDialog::PreviewPicture() {
  std::unique_ptr<CDib>& picture = PreviewHolder();
  if (!picture) picture = std::make_unique<CDib>();
  return *picture;
}

BOOL& CBmpDialog::PreviewSwitch() {
  static BOOL on = TRUE;
  return on;
}

CRect CBmpDialog::PreviewFit(const CRect& area, int width, int height) {
  // A picture with no size gets an empty rectangle at the area's top-left corner.
  if (width <= 0 || height <= 0) return CRect(area.left, area.top, area.left, area.top);
  // Example: a 200 by 200 area and a 400 by 200 picture give fitted = 200 * 0.5 = 100 and top =
  // (200 - 100) / 2 = 50, so the result is (0, 50, 200, 150). A square picture takes the second
  // branch.
  if (height < width) {
    const int fitted = static_cast<int>(area.Width() * (static_cast<double>(height) / width));
    const int top = area.top + (area.Height() - fitted) / 2;
    return CRect(area.left, top, area.right, top + fitted);
  }
  const int fitted = static_cast<int>(area.Height() * (static_cast<double>(width) / height));
  const int left = area.left + (area.Width() - fitted) / 2;
  return CRect(left, area.top, left + fitted, area.bottom);
}

CString CBmpDialog::SizeText(unsigned long long bytes) {
  CString text;
  // Integer division rounds down, so 1,500,000 bytes give "Size: 1464 Kb".
  text.Format(u"Size: %ld Kb", static_cast<long>(bytes / 1024));
  return text;
}

void CBmpDialog::vEmptyTexts(HWND hTemplate) {
  for (int id : {IDC_PREVIEW_WIDTH, IDC_PREVIEW_HEIGHT, IDC_PREVIEW_EMPTIED, IDC_PREVIEW_SIZE})
    SetItemText(hTemplate, id, CString());
}

void CBmpDialog::vPreviewSelection(HWND hTemplate) {
  WCHAR path[1024] = {};
  ::SendMessageW(::GetParent(hTemplate), CDM_GETFILEPATH, 1024, reinterpret_cast<LPARAM>(path));
  // A file without a picture reader, or one that cannot be read, leaves the picture as it was.
  if (HGLOBAL dib = hGetDib(path)) PreviewPicture().Attach(dib);
  ::InvalidateRect(::GetDlgItem(hTemplate, IDC_PREVIEW_AREA), nullptr, FALSE);
  CDib& picture = PreviewPicture();
  // An empty picture, meaning none loaded yet or one freed by the switch, blanks all four texts.
  if (picture.IsEmpty()) {
    vEmptyTexts(hTemplate);
    return;
  }
  CString text;
  text.Format(u"Width: %d pixels", picture.GetWidth());
  SetItemText(hTemplate, IDC_PREVIEW_WIDTH, text);
  text.Format(u"Height: %d pixels", picture.GetHeight());
  SetItemText(hTemplate, IDC_PREVIEW_HEIGHT, text);
  SetItemText(hTemplate, IDC_PREVIEW_EMPTIED, CString());
  struct stat st {};
  // The size text is set only for a regular file that stat can read; otherwise it keeps whatever
  // text it had.
  if (::stat(zurerer::ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    SetItemText(hTemplate, IDC_PREVIEW_SIZE, SizeText(static_cast<unsigned long long>(st.st_size)));
}

// The picture is drawn scaled into the fitted rectangle; the shared picture keeps its own size, so
// its width and height stay right for the next selection.
void CBmpDialog::vDrawPreview(const DRAWITEMSTRUCT* item) {
  CDib& picture = PreviewPicture();
  if (picture.IsEmpty()) return;
  const CRect fit = PreviewFit(CRect(item->rcItem), picture.GetWidth(), picture.GetHeight());
  const CRect source(0, 0, picture.GetWidth(), picture.GetHeight());
  HDC dc = ::GetWindowDC(item->hwndItem);
  // The whole picture is the source, stretched into the fitted rectangle.
  picture.PaintDib(dc, &fit, &source, SRCCOPY);
  ::ReleaseDC(item->hwndItem, dc);
}

UINT_PTR CBmpDialog::PreviewHook(HWND hTemplate, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
      // CDN_INITDONE comes once the dialog is built, so the check box shows the switch as the
      // previous dialog left it.
      if (notify->hdr.code == CDN_INITDONE) {
        ::SendMessageW(::GetDlgItem(hTemplate, IDC_PREVIEW_SHOW), BM_SETCHECK, PreviewSwitch() ? BST_CHECKED : 0, 0);
      } else if (notify->hdr.code == CDN_SELCHANGE) {
        // The check box's current state, not the stored switch, decides whether a selection is
        // previewed.
        if (::SendMessageW(::GetDlgItem(hTemplate, IDC_PREVIEW_SHOW), BM_GETCHECK, 0, 0) == BST_CHECKED)
          vPreviewSelection(hTemplate);
      }
      return 0;
    }
    case WM_COMMAND:
      // Only clicks on Show Preview are handled here. Every other command returns 0 and so gets
      // the standard dialog's own handling.
      if (LOWORD(static_cast<DWORD>(wParam)) == IDC_PREVIEW_SHOW && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
        PreviewSwitch() = ::SendMessageW(::GetDlgItem(hTemplate, IDC_PREVIEW_SHOW), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (PreviewSwitch()) {
          vPreviewSelection(hTemplate);
        } else {
          ::InvalidateRect(::GetDlgItem(hTemplate, IDC_PREVIEW_AREA), nullptr, TRUE);
          PreviewPicture().Free();
          vEmptyTexts(hTemplate);
        }
        return 1;
      }
      return 0;
    case WM_DRAWITEM:
      // For WM_DRAWITEM, wParam carries the id of the control to draw.
      if (wParam == IDC_PREVIEW_AREA) {
        vDrawPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

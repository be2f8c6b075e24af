/*
 * Runs the "more colours" dialog, with a palette control, a swatch of the new colour, read-outs in
 * decimal RGB and hexadecimal, a button for the standard colour dialog and an eyedropper. Pressing
 * on the eyedropper icon captures the mouse, and each move reads the screen pixel under it into
 * m_color and the views until the button is released. On displays under 8 bits per pixel, or on
 * the older systems flagged in the global data, the dialog hides itself and runs the standard
 * colour dialog, whose result ends it. m_color is the colour the dialog ends with.
 */
#include "canvas/view/CFOMoreColorsDlg.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CDataExchange.h"
#include "framework/ui/dialogs/CColorDialog.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/controls/Controls.h"
#include "res/resource.h"
#include "support/Localisation.h"

BEGIN_MESSAGE_MAP(CFOMoreColorsDlg, CDialog)
ON_MESSAGE(WM_FO_SELECTCOLOROK, OnSelectColorOK)
ON_BN_CLICKED(IDC_FO_MORE_CUSTOM, OnCustom)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SYSCOLORCHANGE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

HANDLE MoreColorsImage(UINT id, UINT type, int size) {
  return ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), type, size, size, 0);
}

}  // namespace

CFOMoreColorsDlg::CFOMoreColorsDlg(CWnd* parent) : CDialog(IDD_FO_MORE_COLORS, parent) {
  // The icons and the cursor are loaded at the system's sizes from the executable's resources and
  // freed in the destructor.
  const int icon = GetSystemMetrics(SM_CXICON), cursor = GetSystemMetrics(SM_CXCURSOR);
  m_hEmptyPickerIcon = static_cast<HICON>(MoreColorsImage(IDI_FO_PICKER_EMPTY, IMAGE_ICON, icon));
  m_hPickerIcon = static_cast<HICON>(MoreColorsImage(IDI_FO_PICKER, IMAGE_ICON, icon));
  m_hPickerCursor = static_cast<HCURSOR>(MoreColorsImage(IDC_FO_PICKER_DRAG, IMAGE_CURSOR, cursor));
}

CFOMoreColorsDlg::~CFOMoreColorsDlg() {
  if (m_hEmptyPickerIcon != nullptr) ::DestroyIcon(m_hEmptyPickerIcon);
  if (m_hPickerIcon != nullptr) ::DestroyIcon(m_hPickerIcon);
  if (m_hPickerCursor != nullptr) ::DestroyCursor(m_hPickerCursor);
  // OnDestroy frees the palette and clears the handle, so the palette is freed here only when
  // OnDestroy has not run.
  if (m_hPalette != nullptr) ::DeleteObject(m_hPalette);
}

void CFOMoreColorsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FO_MORE_PICKER, m_wndPicker);
}

void CFOMoreColorsDlg::RunStandardDialog() {
  ShowWindow(SW_HIDE);
  // This dialog stays hidden while the standard dialog runs. Its result, OK or cancel, becomes
  // this dialog's result, and m_color changes only on OK.
  CColorDialog standard(m_color, CC_FULLOPEN | CC_RGBINIT, this);
  const INT_PTR result = standard.DoModal();
  if (result == IDOK) m_color = standard.GetColor();
  EndDialog(static_cast<int>(result));
}

BOOL CFOMoreColorsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_FO_MORE_COLORS));
  const CFOGlobalData& data = FOGetGlobalData();
  if (data.nBitsPerPixel < 8 || data.bWin95 || data.bWin98 || data.bWin32s) {
    RunStandardDialog();
    return FALSE;
  }
  CRect place;
  if (CWnd* placeholder = GetDlgItem(IDC_FO_MORE_PLACEHOLDER)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_wndPalette.Create(WS_CHILD | WS_VISIBLE, place, this, IDC_FO_MORE_PALETTE, m_color, FALSE);
  if (CFODropPaletteControl* palette = m_wndPalette.GetControl()) {
    palette->SetFrameType(14);
    palette->SetHasButton(FALSE);
    palette->Relayout();
    palette->SetCurrentColor(m_color);
  }
  // Both the new and the current colour start as the colour given to the dialog; only the new one
  // follows later choices.
  m_wndSwatch.Attach(IDC_FO_MORE_SWATCH, this);
  m_wndSwatch.SetNewColor(m_color);
  m_wndSwatch.SetCurrentColor(m_color);
  UpdateTexts();
  m_wndPicker.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hPickerIcon), 0);
  return TRUE;
}

void CFOMoreColorsDlg::UpdateTexts() {
  CString rgb, hex;
  // Red 255, green 128 and blue 0 give "255,128,0" and "FF8000".
  rgb.Format(u"%u,%u,%u", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  hex.Format(u"%02X%02X%02X", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  SetDlgItemText(IDC_FO_MORE_RGB, rgb);
  SetDlgItemText(IDC_FO_MORE_HEX, hex);
}

LRESULT CFOMoreColorsDlg::OnSelectColorOK(WPARAM wParam, LPARAM lParam) {
  m_color = static_cast<COLORREF>(wParam);
  m_wndSwatch.SetNewColor(m_color);
  UpdateTexts();
  // Every chosen colour is taken, but only a double click in the palette also closes the dialog
  // with OK.
  if (lParam == FO_PICKER_DOUBLE_CLICK) EndDialog(IDOK);
  return 0;
}

void CFOMoreColorsDlg::OnCustom() {
  CColorDialog standard(m_color, CC_FULLOPEN | CC_RGBINIT, this);
  if (standard.DoModal() != IDOK) return;
  m_color = standard.GetColor();
  if (CFODropPaletteControl* palette = m_wndPalette.GetControl()) palette->SetCurrentColor(m_color);
  m_wndSwatch.SetNewColor(m_color);
  UpdateTexts();
}

void CFOMoreColorsDlg::OnLButtonDown(UINT flags, CPoint point) {
  CRect picker;
  if (m_wndPicker.GetSafeHwnd() != nullptr) {
    m_wndPicker.GetWindowRect(&picker);
    ScreenToClient(&picker);
  }
  // A press away from the eyedropper icon, or a second press during a pick, goes to the dialog as
  // usual.
  if (m_bPicking || !picker.PtInRect(point)) {
    CDialog::OnLButtonDown(flags, point);
    return;
  }
  SetCapture();
  // The cursor in use is kept to be restored on release, and the icon shows as empty while the
  // pick lasts.
  m_hSavedCursor = ::SetCursor(m_hPickerCursor);
  m_wndPicker.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hEmptyPickerIcon), 0);
  m_bPicking = TRUE;
}

void CFOMoreColorsDlg::TakeScreenColor(CPoint screenPoint) {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return;
  // GetPixel returns CLR_INVALID for a point off the screen, and such a point leaves the colour
  // alone.
  const COLORREF color = ::GetPixel(screen, screenPoint.x, screenPoint.y);
  ::ReleaseDC(nullptr, screen);
  if (color == CLR_INVALID) return;
  m_color = color;
  m_wndSwatch.SetNewColor(color);
  if (CFODropPaletteControl* palette = m_wndPalette.GetControl()) palette->SetCurrentColor(color);
  UpdateTexts();
}

void CFOMoreColorsDlg::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bPicking) {
    CDialog::OnMouseMove(flags, point);
    return;
  }
  // The captured mouse reports client coordinates even outside the dialog, so they are turned into
  // screen coordinates for the screen DC.
  ClientToScreen(&point);
  TakeScreenColor(point);
}

void CFOMoreColorsDlg::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bPicking) {
    CDialog::OnLButtonUp(flags, point);
    return;
  }
  EndPicking();
  // EndPicking sets the arrow first, and the cursor saved at the press then replaces it when there
  // is one.
  if (m_hSavedCursor != nullptr) ::SetCursor(m_hSavedCursor);
  m_wndPicker.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hPickerIcon), 0);
}

void CFOMoreColorsDlg::EndPicking() {
  // Capture is released only while this dialog holds it, so another window's capture is not ended.
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  m_bPicking = FALSE;
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

BOOL CFOMoreColorsDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // Esc only ends a pick; it does not close the dialog then.
    if (msg->wParam == VK_ESCAPE && m_bPicking) {
      EndPicking();
      return TRUE;
    }
    // Shift+Tab moves the focus to the palette, and the message still goes on to the dialog's own
    // handling.
    if (msg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0 && m_wndPalette.GetSafeHwnd() != nullptr)
      m_wndPalette.SetFocus();
  }
  return CDialog::PreTranslateMessage(msg);
}

void CFOMoreColorsDlg::RealizeDialogPalette(BOOL force) {
  CClientDC dc(this);
  // Only palette-based displays get the palette; on any other display nothing is made or selected.
  if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) == 0) return;
  if (m_hPalette == nullptr) {
    struct {
      LOGPALETTE header;
      PALETTEENTRY more[255];
    } entries{};
    entries.header.palVersion = 0x300;
    entries.header.palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      PALETTEENTRY& e = entries.header.palPalEntry[i];
      // Index bits 0 to 2 give red and bits 3 to 5 give green, each in eight steps, and bits 6 and
      // 7 give blue in four steps. Index 9 gives red 36, green 36 and blue 0, and index 255 gives
      // white. The palette is made once and kept.
      e.peRed = static_cast<BYTE>((i & 7) * 255 / 7);
      e.peGreen = static_cast<BYTE>(((i >> 3) & 7) * 255 / 7);
      e.peBlue = static_cast<BYTE>(((i >> 6) & 3) * 85);
      e.peFlags = 0;
    }
    m_hPalette = ::CreatePalette(&entries.header);
  }
  // The palette is selected as a background palette unless force is set.
  if (m_hPalette == nullptr) return;
  ::SelectPalette(dc.GetSafeHdc(), m_hPalette, !force);
  ::RealizePalette(dc.GetSafeHdc());
}

void CFOMoreColorsDlg::OnSysColorChange() {
  FOGetGlobalData().UpdateSysColors();
  // The global colours always follow the system, but the dialog repaints or falls back only while
  // m_bFollowColorChanges is set.
  if (!m_bFollowColorChanges) return;
  if (FOGetGlobalData().nBitsPerPixel >= 8) {
    RealizeDialogPalette(TRUE);
    Invalidate();
    UpdateWindow();
  } else {
    RunStandardDialog();
  }
}

void CFOMoreColorsDlg::OnDestroy() {
  // The handle is cleared so the destructor does not free it a second time.
  if (m_hPalette != nullptr) ::DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  CDialog::OnDestroy();
}

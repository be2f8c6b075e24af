/*
 * Builds dialogs from parsed templates itself rather than through the platform's dialog creation.
 * LoadTemplate reads a template from copied bytes or from a named resource; CreateDlgIndirect
 * makes the frame window and each control, scaling dialog units by base units measured from the
 * template's font, then sends WM_INITDIALOG. Create and CreateIndirect make modeless dialogs,
 * while DoModal disables the owner's root window, creates the dialog visible, runs the modal loop
 * until EndDialog, then restores the owner and destroys the window. Message handlers keep the
 * default button id, carry out WM_NEXTDLGCTL focus moves and remember the focused control across
 * deactivation; unhandled commands go to the owner and then to the application.
 */
#include "framework/ui/CDialog.h"

#include <cstring>

#include "framework/ui/AfxStrings.h"
#include "platform/base/WideString.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/DialogNavigation.h"
#include "platform/base/Arithmetic.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/resource/Resources.h"
#include "platform/resource/ResourceTemplates.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

const WCHAR AFX_DIALOG_CLASS[] = u"AfxDialog";

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_WM_CLOSE()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_MESSAGE(DM_GETDEFID, OnGetDefID)
  ON_MESSAGE(DM_SETDEFID, OnSetDefID)
  ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
END_MESSAGE_MAP()

namespace {

void AfxRegisterDialogClassOnce() {
  // A function-local flag, so later calls return at once and the class is registered at most once
  // per process.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is the platform's way of naming a system colour as a class
  // background brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = AFX_DIALOG_CLASS;
  ::RegisterClassExW(&wc);
}

// Template class names are either text, returned as is, or ordinals mapped by the switch below;
// any other ordinal gives an empty name.
std::u16string DialogControlClass(const zurerer::TemplateName& name) {
  if (!name.isOrdinal) return name.text;
  switch (name.ordinal) {
    case 0x80: return u"Button";
    case 0x81: return u"Edit";
    case 0x82: return u"Static";
    case 0x83: return u"ListBox";
    case 0x84: return u"ScrollBar";
    case 0x85: return u"ComboBox";
    default: return std::u16string();
  }
}

bool DialogIsButtonClass(const std::u16string& name) {
  // Compares case-insensitively after a cheap length check.
  return name.size() == 6 && _tcsicmp(name.c_str(), u"Button") == 0;
}

}  // namespace

void AfxRegisterDialogClass() { AfxRegisterDialogClassOnce(); }

HFONT AfxCreateDialogFont(const zurerer::DialogTemplate& dlg) {
  if (!dlg.hasFont) return nullptr;
  LOGFONTW logFont{};
  // Points to pixels at 96 per inch; the negative height asks for a character height. For 9
  // points, -MulDiv(9, 96, 72) = -12.
  logFont.lfHeight = -::MulDiv(dlg.pointSize, 96, 72);
  // A weight of 0 in the template means normal weight.
  logFont.lfWeight = dlg.weight ? dlg.weight : FW_NORMAL;
  logFont.lfItalic = dlg.italic ? 1 : 0;
  // Only extended templates carry a charset; others use DEFAULT_CHARSET.
  logFont.lfCharSet = dlg.extended ? dlg.charset : DEFAULT_CHARSET;
  ::lstrcpynW(logFont.lfFaceName, dlg.typeface.c_str(), LF_FACESIZE);
  return ::CreateFontIndirectW(&logFont);
}

SIZE AfxDialogBaseUnits(HFONT hFont) {
  if (!hFont) return SIZE{8, 16};
  static const WCHAR kDialogUnitAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // An information context measures as the screen does, without copying the screen.
  HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  // The previous font is kept so that it can be selected back before the context is deleted.
  HGDIOBJ old = ::SelectObject(display, hFont);
  TEXTMETRICW metrics{};
  SIZE extent{0, 0};
  // The && stops after a failed metrics call, so the extent is only measured when the metrics
  // worked.
  BOOL measured = ::GetTextMetricsW(display, &metrics) && ::GetTextExtentPoint32W(display, kDialogUnitAlphabet, 52, &extent);
  ::SelectObject(display, old);
  ::DeleteDC(display);
  if (!measured) return SIZE{8, 16};
  // extent.cx / 26 is twice the average letter width, so adding 1 and halving rounds it. For a
  // 338-pixel extent: 338 / 26 = 13, (13 + 1) / 2 = 7, which is 6.5 rounded.
  SIZE units{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
  // Clamped to at least 1 so that a very small font never yields a zero base unit.
  return SIZE{units.cx > 0 ? units.cx : 1, units.cy > 0 ? units.cy : 1};
}

SIZE AfxDialogBaseUnits(const zurerer::DialogTemplate& dlg) {
  HFONT font = AfxCreateDialogFont(dlg);
  SIZE units = AfxDialogBaseUnits(font);
  if (font) ::DeleteObject(font);
  return units;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // Destroys the window only when this object is the permanent wrapper of the handle, not when
  // another object owns it.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  if (m_hDialogFont) ::DeleteObject(m_hDialogFont);
}

bool CDialog::LoadTemplate(zurerer::DialogTemplate* out) const {
  std::optional<zurerer::DialogTemplate> dlg;
  // Bytes copied in by CreateIndirect or InitModalIndirect win over the template name.
  if (!m_templateBytes.empty()) {
    dlg = zurerer::ReadDialogTemplate(std::span<const BYTE>(m_templateBytes.data(), m_templateBytes.size()));
  } else if (m_lpszTemplateName) {
    HRSRC res = ::FindResourceW(nullptr, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL loaded = res ? ::LoadResource(nullptr, res) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    // The span is bounded by the resource's own size, so the reader never gets an unsized pointer.
    if (bytes) dlg = zurerer::ReadDialogTemplate(std::span<const BYTE>(bytes, ::SizeofResource(nullptr, res)));
  }
  if (!dlg) return false;
  *out = std::move(*dlg);
  return true;
}

BOOL CDialog::CreateDlgIndirect(const zurerer::DialogTemplate& dlg, HWND hWndParent) {
  AfxRegisterDialogClass();
  // A dialog created again drops the font of its previous creation first.
  if (m_hDialogFont) ::DeleteObject(m_hDialogFont);
  m_hDialogFont = AfxCreateDialogFont(dlg);
  m_baseUnits = AfxDialogBaseUnits(m_hDialogFont);
  // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
  // height. With base units (6, 13), 100 units across give 150 pixels and 50 down give MulDiv(50,
  // 13, 8) = 81.
  auto px = [&](int dlu) { return ::MulDiv(dlu, m_baseUnits.cx, 4); };
  auto py = [&](int dlu) { return ::MulDiv(dlu, m_baseUnits.cy, 8); };

  // Visibility is stripped so the window shows only after its controls exist and WM_INITDIALOG has
  // run.
  DWORD style = dlg.style & ~WS_VISIBLE;
  DWORD exStyle = dlg.exStyle;
  if (style & DS_CONTROL) {
    // A DS_CONTROL template becomes a child without caption or system menu, and
    // WS_EX_CONTROLPARENT lets tabbing enter it from the outer dialog.
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  // The template gives the client size; AdjustWindowRectEx grows it to the outer size for
  // CreateEx.
  RECT frame = {0, 0, px(dlg.cx), py(dlg.cy)};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  POINT origin = {px(dlg.x), py(dlg.y)};
  // A top-level dialog's template position is relative to its parent's client area, so it is
  // turned into screen coordinates.
  if (!(style & WS_CHILD) && hWndParent) ::ClientToScreen(hWndParent, &origin);
  // An empty or ordinal class name falls back to the framework's dialog class.
  std::u16string windowClass = dlg.windowClass.text.empty() || dlg.windowClass.isOrdinal
                                   ? std::u16string(AFX_DIALOG_CLASS) : dlg.windowClass.text;
  if (!CreateEx(exStyle, windowClass.c_str(), dlg.title.c_str(), style, origin.x, origin.y, frame.right - frame.left,
                frame.bottom - frame.top, hWndParent, nullptr, nullptr))
    return FALSE;

  // Reset so that a default button from an earlier creation does not carry over.
  m_nDefID = 0;
  for (const zurerer::DialogItemTemplate& item : dlg.items) {
    std::u16string cls = DialogControlClass(item.windowClass);
    std::u16string title = item.title.isOrdinal ? std::u16string() : item.title.text;
    // Controls are forced to be children; the id is cut to 16 bits because that is what the
    // control id holds.
    HWND control = ::CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), title.c_str(),
                                     item.style | WS_CHILD, px(item.x), py(item.y), px(item.cx), py(item.cy), m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id & 0xFFFF)), nullptr,
                                     nullptr);
    if (!control) {
      // A template naming a control that cannot be made gives no dialog, as the platform's does.
      DestroyWindow();
      return FALSE;
    }
    if (m_hDialogFont) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_hDialogFont), FALSE);
    // Only the first BS_DEFPUSHBUTTON button becomes the default.
    if (!m_nDefID && DialogIsButtonClass(cls) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      m_nDefID = item.id & 0xFFFF;
  }
  HWND first = zurerer::ui::NextDlgTabItem(m_hWnd, nullptr, FALSE);
  // Kept apart from m_hWnd, which the WM_INITDIALOG handler may clear by destroying the window.
  HWND self = m_hWnd;
  // A nonzero WM_INITDIALOG result asks for the focus on the first tab stop, and only if the
  // window survived the handler.
  if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && ::IsWindow(self) && first)
    zurerer::ui::FocusDlgItem(first);
  if (!::IsWindow(self)) return FALSE;
  if (dlg.style & DS_CENTER) CenterWindow();
  if (dlg.style & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  m_templateBytes.clear();
  // A named template leaves the help id alone; a numeric one sets it only when none was given.
  if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  zurerer::DialogTemplate dlg;
  if (!LoadTemplate(&dlg)) return FALSE;
  if (!pParentWnd) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  return CreateDlgIndirect(dlg, pParentWnd ? pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::CreateIndirect(const void* lpDialogTemplate, size_t nSize, CWnd* pParentWnd) {
  if (!lpDialogTemplate) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(lpDialogTemplate);
  // The bytes are copied, so the caller's buffer may be freed after this returns.
  m_templateBytes.assign(bytes, bytes + nSize);
  zurerer::DialogTemplate dlg;
  if (!LoadTemplate(&dlg)) return FALSE;
  if (!pParentWnd) pParentWnd = AfxGetMainWnd();
  m_pParentWnd = pParentWnd;
  return CreateDlgIndirect(dlg, pParentWnd ? pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::InitModalIndirect(const void* lpDialogTemplate, size_t nSize, CWnd* pParentWnd) {
  if (!lpDialogTemplate) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(lpDialogTemplate);
  // Only stores the bytes and the parent; DoModal loads and creates.
  m_templateBytes.assign(bytes, bytes + nSize);
  m_pParentWnd = pParentWnd;
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  zurerer::DialogTemplate dlg;
  if (!LoadTemplate(&dlg)) return -1;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  // The root of the parent is the one disabled, so a child of a frame still blocks the whole
  // frame.
  HWND owner = parent ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  bool reenable = false;
  // Remembers whether this call disabled the owner, so an owner that was already disabled stays
  // disabled.
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    reenable = true;
  }
  // This -1 is what DoModal returns when the template cannot be created.
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  dlg.style |= WS_VISIBLE;
  if (CreateDlgIndirect(dlg, owner)) {
    // EndDialog called during OnInitDialog has already cleared the flag, so the loop is skipped
    // and its result kept.
    if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop();
    // Hidden before the owner is enabled and activated again.
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  }
  m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
  if (reenable) ::EnableWindow(owner, TRUE);
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  // Inside DoModal this ends the loop; a modeless dialog is only hidden and keeps its window.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
    EndModalLoop(nResult);
  } else {
    m_nModalResult = nResult;
    if (m_hWnd) ShowWindow(SW_HIDE);
  }
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open, with the focus already on the failing control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::RestoreControlFocus() {
  HWND target = m_hWndFocusSaved;
  // The saved control is used only if it is still a visible, enabled child; otherwise the first
  // tab stop is focused.
  if (!target || !::IsChild(m_hWnd, target) || !::IsWindowVisible(target) || !::IsWindowEnabled(target))
    target = zurerer::ui::NextDlgTabItem(m_hWnd, nullptr, FALSE);
  if (target) zurerer::ui::FocusDlgItem(target);
}

void CDialog::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (::GetFocus() == m_hWnd) RestoreControlFocus();
}

void CDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  HWND focus = ::GetFocus();
  if (nState == WA_INACTIVE) {
    // Remembers the focused control on deactivation so that reactivation can give it back.
    if (focus && ::IsChild(m_hWnd, focus)) m_hWndFocusSaved = focus;
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    return;
  }
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  focus = ::GetFocus();
  // Focus is restored when it is nowhere, outside the dialog, or on the dialog window itself.
  if (!focus || (focus != m_hWnd && !::IsChild(m_hWnd, focus)) || focus == m_hWnd) RestoreControlFocus();
}

// Closing acts as a click on Cancel, so an OnCancel override also handles the close box.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// The id sits in the low word and DC_HASDEFID in the high word; 0 means no default button.
LRESULT CDialog::OnGetDefID(WPARAM, LPARAM) { return m_nDefID ? MAKELRESULT(m_nDefID, DC_HASDEFID) : 0; }

LRESULT CDialog::OnSetDefID(WPARAM wParam, LPARAM) {
  m_nDefID = static_cast<UINT>(wParam);
  return TRUE;
}

LRESULT CDialog::OnNextDlgCtl(WPARAM wParam, LPARAM lParam) {
  // A nonzero lParam means wParam is the control to focus; otherwise wParam 0 moves to the next
  // tab stop and nonzero to the previous one.
  HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                       : zurerer::ui::NextDlgTabItem(m_hWnd, ::GetFocus(), wParam != 0);
  zurerer::ui::FocusDlgItem(target);
  return 0;
}

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT lpRect) const {
  // The same scaling CreateDlgIndirect used: x values by cx / 4, y values by cy / 8.
  lpRect->left = ::MulDiv(lpRect->left, m_baseUnits.cx, 4);
  lpRect->right = ::MulDiv(lpRect->right, m_baseUnits.cx, 4);
  lpRect->top = ::MulDiv(lpRect->top, m_baseUnits.cy, 8);
  lpRect->bottom = ::MulDiv(lpRect->bottom, m_baseUnits.cy, 8);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // A dialog inside another one (a page) leaves the keyboard to the outer dialog.
  if (!m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
  // Top-level dialogs handle dialog keys for their controls here.
  return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Only command and update-UI notifications are passed on.
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  // Commands the dialog does not handle go to its owner (a frame routes them on), then the program.
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  // Without an owner, a child dialog's parent gets the command.
  if (!owner) owner = ::GetParent(m_hWnd);
  if (CWnd* wnd = FromHandlePermanent(owner)) return wnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (CWinApp* app = AfxGetApp()) return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  return FALSE;
}

/*
 * Runs the in-place text box of a text shape. It takes Enter, Esc and the arrows before the usual
 * translation. It inserts typed characters itself through FilterChar, so the box's text limit and
 * the shape's single- or multi-line rule hold, and every copy, cut and paste path goes through
 * CopyText, CutText and PasteText. A clipboard format registered under a per-process name blocks
 * pasting while it is on the clipboard. Refresh repaints the box and retakes the focus after keys,
 * clicks, focus and show changes, with a guard against re-entry.
 */
#include "canvas/view/CFOLabelEdit.h"

#include <unistd.h>

#include <cstring>

#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOEditorHost.h"
#include "framework/ui/AfxMsgMap.h"
#include "platform/base/GlobalMemory.h"

BEGIN_MESSAGE_MAP(CFOLabelEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SETFOCUS()
  ON_WM_SHOWWINDOW()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_COPY, OnCopy)
  ON_MESSAGE(WM_CUT, OnCut)
  ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

namespace {
constexpr UINT kClipUnicodeText = CF_UNICODETEXT;
constexpr UINT kCtrlC = 0x03;
constexpr UINT kCtrlV = 0x16;
constexpr UINT kCtrlX = 0x18;
constexpr UINT kLineFeed = 0x0A;
constexpr UINT kCarriageReturn = 0x0D;

bool KeyHeld(int vk) { return ::GetKeyState(vk) < 0; }
}  // namespace

CFOLabelEdit::CFOLabelEdit(CFOStaticShape* owner) : m_pOwner(owner) {
  // RegisterClipboardFormat returns the same number for the same name, so all boxes of one process
  // share the format.
  m_nPrivateFormat = ::RegisterClipboardFormatW(PrivateFormatName());
}

CString CFOLabelEdit::PrivateFormatName() {
  CString name;
  // Process id 4660 gives "Labedit 00001234".
  name.Format(_T("Labedit %08x"), static_cast<unsigned>(::getpid()));
  return name;
}

BOOL CFOLabelEdit::IsMultiLineText() const {
  // Without an owner shape the text counts as single-line, so Enter always ends the edit and a
  // carriage return is refused.
  return m_pOwner != nullptr && FOShapeBool(m_pOwner, P_ID_MULTI_LINE);
}

CString CFOLabelEdit::GetEditText() const {
  CString text;
  if (m_hWnd == nullptr) return text;
  // The shape turns soft breaks on; they are the box's own layout, never part of the text.
  ::SendMessageW(m_hWnd, EM_FMTLINES, FALSE, 0);
  GetWindowText(text);
  ::SendMessageW(m_hWnd, EM_FMTLINES, TRUE, 0);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Editable state and the clipboard

BOOL CFOLabelEdit::SetEditable(BOOL editable) {
  // Without a window the request is ignored; the result is the flag as it stands afterwards.
  if (m_hWnd != nullptr) m_bEditable = editable;
  return m_bEditable;
}

BOOL CFOLabelEdit::CanPaste() const {
  // Pasting is offered only while input is on, the box is editable, Unicode text is on the
  // clipboard and the private format is not.
  return m_nInputOn != 0 && !::IsClipboardFormatAvailable(m_nPrivateFormat) && m_bEditable &&
         ::IsClipboardFormatAvailable(kClipUnicodeText);
}

// Every text is accepted here; PasteText inserts only when this returns TRUE.
BOOL CFOLabelEdit::AcceptText(const CString& /*text*/) { return TRUE; }

void CFOLabelEdit::EmptyTheClipboard(HWND owner) {
  if (!::OpenClipboard(owner)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

BOOL CFOLabelEdit::CopyText() {
  if (!m_bEditable || m_hWnd == nullptr) return FALSE;
  const CString text = GetEditText();
  if (text.IsEmpty()) return FALSE;
  // The byte count includes the terminating zero, so 5 characters take 12 bytes.
  const std::size_t bytes = (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(char16_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return FALSE;
  std::memcpy(::GlobalLock(block), static_cast<LPCWSTR>(text), bytes);
  ::GlobalUnlock(block);
  if (!::OpenClipboard(m_hWnd)) {
    ::GlobalFree(block);
    return FALSE;
  }
  ::EmptyClipboard();
  // Once SetClipboardData succeeds the clipboard owns the block; only on failure is it freed here.
  const BOOL taken = ::SetClipboardData(kClipUnicodeText, block) != nullptr;
  if (!taken) ::GlobalFree(block);
  ::CloseClipboard();
  return taken;
}

BOOL CFOLabelEdit::CutText() {
  // CopyText puts the whole text on the clipboard, but only the selection is removed; when the
  // copy fails nothing is removed.
  if (!m_bEditable || !CopyText()) return FALSE;
  ReplaceSel(u"", TRUE);
  return TRUE;
}

BOOL CFOLabelEdit::PasteText() {
  if (!m_bEditable || m_hWnd == nullptr || ::IsClipboardFormatAvailable(m_nPrivateFormat)) return FALSE;
  // If some window already has the clipboard open it is read as it is; otherwise it is opened for
  // the parent window and closed again before the text is inserted.
  const bool openHere = ::GetOpenClipboardWindow() == nullptr;
  if (openHere && !::OpenClipboard(::GetParent(m_hWnd))) return FALSE;
  CString text;
  BOOL found = FALSE;
  if (HANDLE block = ::GetClipboardData(kClipUnicodeText)) {
    // The count of UTF-16 units comes from the block's size, so the scan below never reads past
    // the block even when it has no terminating zero.
    const std::size_t units = ::GlobalSize(block) / sizeof(char16_t);
    if (const auto* chars = static_cast<const char16_t*>(::GlobalLock(block))) {
      // Only what the block holds, up to its first zero.
      std::size_t length = 0;
      while (length < units && chars[length] != 0) ++length;
      text = CString(std::u16string(chars, length).c_str());
      ::GlobalUnlock(block);
      // An empty text counts as not found and inserts nothing.
      found = length > 0;
    }
  }
  if (openHere) ::CloseClipboard();
  if (found && AcceptText(text)) ReplaceSel(text, TRUE);
  return found;
}

LRESULT CFOLabelEdit::OnCopy(WPARAM, LPARAM) {
  CopyText();
  return 0;
}

LRESULT CFOLabelEdit::OnCut(WPARAM, LPARAM) {
  CutText();
  return 0;
}

LRESULT CFOLabelEdit::OnPaste(WPARAM, LPARAM) {
  // WM_PASTE is answered only while input is on; all three messages return 0.
  if (m_nInputOn != 0) PasteText();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Keys

void CFOLabelEdit::NotifyEnd() {
  NMHDR header{};
  header.hwndFrom = m_hWnd;
  header.idFrom = FO_LABEL_EDIT_ID;
  header.code = FO_LABEL_EDIT_NOTIFY;
  // The notification goes to the owner window, or to the parent when there is none, and it is
  // sent, so the receiver has handled it before this returns.
  HWND target = ::GetWindow(m_hWnd, GW_OWNER);
  if (target == nullptr) target = ::GetParent(m_hWnd);
  if (target != nullptr) ::SendMessageW(target, WM_NOTIFY, FO_LABEL_EDIT_ID, reinterpret_cast<LPARAM>(&header));
}

BOOL CFOLabelEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        // In multi-line text Shift+Enter falls through to the edit control, and FilterChar turns
        // its carriage-return character into a line break; every other Enter ends the edit.
        if (IsMultiLineText() && KeyHeld(VK_SHIFT)) break;
        NotifyEnd();
        return TRUE;
      case VK_ESCAPE:
        NotifyEnd();
        return TRUE;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Straight to the box: neither accelerators nor the view's keys see them.
        DefWindowProc(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
      default:
        break;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CFOLabelEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A box that is not editable ignores every key here, so not even the edit control's own key
  // handling runs.
  if (!m_bEditable) return;
  if (nChar == VK_INSERT && KeyHeld(VK_SHIFT)) {
    PasteText();
    return;
  }
  if (nChar == VK_DELETE && KeyHeld(VK_SHIFT)) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end) {
      // The clipboard is emptied first, so a failed copy leaves it empty rather than holding
      // earlier content.
      EmptyTheClipboard(m_hWnd);
      CutText();
      return;
    }
    // Nothing selected: the next character goes, as with Delete alone (a line break as a whole).
    const CString text = GetEditText();
    if (start >= text.GetLength()) return;
    // In "ab\r\ncd" with the caret at 2, the pair at 2 and 3 is selected and removed together; at
    // the end of the text nothing happens.
    const int next = text.Mid(start, 2) == CString(u"\r\n") ? start + 2 : start + 1;
    SetSel(start, next, TRUE);
    ReplaceSel(u"", TRUE);
    return;
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFOLabelEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
  // Shift, Home, End, Up and Down are released without a refresh; the release of any other key
  // repaints the box and retakes the focus.
  switch (nChar) {
    case VK_SHIFT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
      break;
    default:
      Refresh();
      break;
  }
}

BOOL CFOLabelEdit::FilterChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (m_nInputOn == 0 || !m_bEditable) {
    m_strPending.Empty();
    return FALSE;
  }
  // Outside a nested insertion any leftover pending text is dropped. While ReplaceSel below runs,
  // m_nInserting is 1, so a character arriving then keeps the pending text.
  if (m_nInserting == 0) m_strPending.Empty();
  // Ctrl+C, Ctrl+V and Ctrl+X arrive as the characters 3, 22 and 24; they are handled here and
  // never reach the edit control.
  if (KeyHeld(VK_CONTROL)) {
    switch (nChar) {
      case kCtrlC:
        EmptyTheClipboard(m_hWnd);
        CopyText();
        return FALSE;
      case kCtrlV:
        PasteText();
        return FALSE;
      case kCtrlX:
        EmptyTheClipboard(m_hWnd);
        CutText();
        return FALSE;
      default:
        break;
    }
  }
  if (nChar == kLineFeed || nChar == kCarriageReturn) {
    // A line feed always becomes "\r\n"; a carriage return does so only in multi-line text.
    if (nChar == kLineFeed || IsMultiLineText()) m_strPending = u"\r\n";
    else return FALSE;  // a single line takes no break
  } else if (nChar > 31 && !KeyHeld(VK_CONTROL)) {
    m_strPending = CString(std::u16string(1, static_cast<char16_t>(nChar)).c_str());
  } else if (m_strPending.IsEmpty()) {
    return TRUE;  // Backspace and the other control characters
  }
  int start = 0, end = 0;
  GetSel(start, end);
  const CString text = GetEditText();
  // The length after the replacement: with a limit of 10, 9 characters and no selection, "\r\n"
  // would give 11 and is dropped.
  const long long resulting =
      static_cast<long long>(text.GetLength()) - (end - start) + static_cast<long long>(m_strPending.GetLength());
  if (resulting > static_cast<long long>(GetLimitText())) {
    m_strPending.Empty();
    return FALSE;
  }
  m_nInserting = 1;
  ReplaceSel(m_strPending, TRUE);
  m_nInserting = 0;
  m_strPending.Empty();
  int caret = 0;
  // The selection is collapsed to its end, leaving the caret after the inserted text.
  GetSel(caret, end);
  SetSel(end, end);
  return FALSE;
}

void CFOLabelEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Only characters that FilterChar returns TRUE for reach the edit control; all typed text goes
  // in through FilterChar.
  if (FilterChar(nChar, nRepCnt, nFlags)) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Asking for arrows, Tab and characters keeps a dialog host from taking them for its navigation.
UINT CFOLabelEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; }

// ---------------------------------------------------------------------------------------------
// Focus, mouse and display

void CFOLabelEdit::Refresh() {
  // m_nRefreshing stops re-entry, because SetFocus below calls OnSetFocus, which calls Refresh
  // again.
  if (m_nRefreshing != 0 || m_hWnd == nullptr) return;
  m_nRefreshing = 1;
  int start = 0, end = 0;
  GetSel(start, end);
  // Setting the box's own font again with redraw on makes it lay out and repaint its text; the
  // selection is read before and set again after.
  SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), TRUE);
  SetSel(start, end, TRUE);
  SendMessage(EM_SCROLLCARET);
  // The caret is hidden while the pending paint runs at once, so the caret is not painted over.
  HideCaret();
  UpdateWindow();
  ShowCaret();
  if (::GetFocus() != m_hWnd) SetFocus();
  m_nRefreshing = 0;
}

void CFOLabelEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  Refresh();
}

void CFOLabelEdit::OnShowWindow(BOOL bShow, UINT nStatus) {
  CEdit::OnShowWindow(bShow, nStatus);
  Refresh();
}

void CFOLabelEdit::AfterClick() {
  // Only a box that is hidden after the click is made editable again and fully redrawn.
  if (IsWindowVisible()) return;
  SetEditable(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CFOLabelEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  Refresh();
  CEdit::OnLButtonDown(nFlags, point);
  AfterClick();
}

void CFOLabelEdit::OnLButtonDblClk(UINT nFlags, CPoint point) {
  Refresh();
  CEdit::OnLButtonDblClk(nFlags, point);
  AfterClick();
}

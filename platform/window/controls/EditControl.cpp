// The "Edit" class: single and multi-line text entry with word wrap, soft-break formatting,
// selection, a caret, scrolling, a length limit, read-only text, single-level undo and the
// clipboard. This file holds the window procedure and the editing it does for each message; the
// rules live in EditModel, the layout in EditView and the drawing in EditPaint.
#include <algorithm>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Caret.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/EditModel.h"
#include "platform/window/controls/EditPaint.h"
#include "platform/window/controls/EditView.h"

namespace zurerer::controls {
namespace {

// Replaces the selection; false when nothing could change (read-only text, no room).
bool EditReplace(HWND hwnd, EditState& s, std::u16string insert, bool keepUndo, bool notify) {
  // When EditFitInsert returns true, EN_MAXTEXT is sent before any text changes.
  bool truncated = EditFitInsert(s, insert, EditMulti(hwnd));
  if (truncated && notify) NotifyParent(hwnd, EN_MAXTEXT);
  // An empty selection with nothing to insert returns false, with no refresh and no notification.
  if (EditSelMin(s) == EditSelMax(s) && insert.empty()) return false;
  EditApplyReplace(s, insert, keepUndo);
  EditRefresh(hwnd, s);
  if (notify) {
    // EN_UPDATE goes before EN_CHANGE, and both are sent after EditRefresh has laid out the new
    // text.
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
  }
  return true;
}

void EditSetSel(HWND hwnd, EditState& s, int anchor, int caret) {
  int n = static_cast<int>(s.text.size());
  // Both ends are clamped to the text, so EM_SETSEL(0, 1000) on 10 characters selects 0..10. The
  // anchor may lie after the caret.
  s.anchor = std::clamp(anchor, 0, n);
  s.caret = std::clamp(caret, 0, n);
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void EditCopy(HWND hwnd, const EditState& s) {
  int a = EditSelMin(s);
  int b = EditSelMax(s);
  // Nothing is copied when the selection is empty or the edit has ES_PASSWORD, so masked text
  // never reaches the clipboard.
  if (a == b || (EditStyle(hwnd) & ES_PASSWORD)) return;
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  std::size_t count = static_cast<std::size_t>(b - a);
  // Room for count characters plus the terminating null. Once SetClipboardData succeeds the
  // clipboard owns the block, so it is freed only when that call fails.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(char16_t));
  if (block) {
    auto* p = static_cast<char16_t*>(GlobalLock(block));
    s.text.copy(p, count, static_cast<std::size_t>(a));
    p[count] = 0;
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

void EditPaste(HWND hwnd, EditState& s) {
  if (!OpenClipboard(hwnd)) return;
  std::u16string text;
  HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
  if (block) {
    // The block comes from another program's writer: stop at its end when the terminator is missing.
    std::size_t max = GlobalSize(block) / sizeof(char16_t);
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
      std::size_t len = 0;
      while (len < max && p[len]) ++len;
      text.assign(p, len);
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  // An empty or missing clipboard text changes nothing and sends no notification.
  if (!text.empty()) EditReplace(hwnd, s, text, true, true);
}

void EditCut(HWND hwnd, EditState& s) {
  if (EditReadOnly(hwnd)) return;
  EditCopy(hwnd, s);
  // Cut copies first and then deletes. A password edit copies nothing but still loses the selected
  // text.
  EditReplace(hwnd, s, u"", true, true);
}

void EditUndo(HWND hwnd, EditState& s) {
  if (!s.canUndo) return;
  EditSwapUndo(s);
  // As in EditReplace, the layout is refreshed before EN_UPDATE and EN_CHANGE are sent.
  EditRefresh(hwnd, s);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

void EditMoveCaret(HWND hwnd, EditState& s, int to, bool extend) {
  // The target goes through EditSnap before use. With extend, the anchor stays put so the
  // selection grows or shrinks.
  to = EditSnap(s, to);
  s.caret = to;
  if (!extend) s.anchor = to;
  EditScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Up and Down keep the caret's x on the line above or below.
void EditMoveLine(HWND hwnd, EditState& s, int delta, bool shift) {
  int target = EditLineOf(s, s.caret) + delta;
  // Moving up from the first line or down from the last one does nothing.
  if (target < 0 || target >= static_cast<int>(s.lines.size())) return;
  POINT p;
  {
    // EditDC lives only inside this block, so the DC is let go before the caret moves and the
    // window repaints.
    EditDC dc(hwnd, s);
    p = EditCaretPoint(hwnd, dc.get(), s);
  }
  p.y = EditTextRect(hwnd, s).top + (target - s.firstLine) * s.lineHeight;
  EditMoveCaret(hwnd, s, EditHit(hwnd, s, p), shift);
}

void EditKey(HWND hwnd, EditState& s, int vk) {
  // The high bit of GetKeyState is set while the key is held down.
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  int to = 0;
  bool extend = false;
  // Keys that EditKeyMove accepts end here; every other key falls through to the switch.
  if (EditKeyMove(s, vk, shift, control, &to, &extend)) {
    EditMoveCaret(hwnd, s, to, extend);
    return;
  }
  switch (vk) {
    case VK_UP:
    case VK_DOWN: EditMoveLine(hwnd, s, vk == VK_UP ? -1 : 1, shift); break;
    // The older clipboard keys: Ctrl+Ins copies, Shift+Ins pastes, Shift+Del cuts.
    case VK_INSERT:
      if (control && !shift) EditCopy(hwnd, s);
      else if (shift && !control && !EditReadOnly(hwnd)) EditPaste(hwnd, s);
      break;
    case VK_DELETE:
      if (EditReadOnly(hwnd)) break;
      if (shift && !control) {
        EditCut(hwnd, s);
        break;
      }
      // With no selection, Delete first stretches the selection out to EditDeleteEnd, so the
      // replace with empty text removes what follows the caret.
      if (s.anchor == s.caret) s.caret = EditDeleteEnd(s);
      EditReplace(hwnd, s, u"", true, true);
      break;
    default: break;
  }
}

void EditChar(HWND hwnd, EditState& s, char16_t c) {
  switch (c) {
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as the characters 3, 22, 24 and 26. They are
    // handled before the read-only check; paste and cut check read-only themselves.
    case 3: EditCopy(hwnd, s); return;
    case 22: if (!EditReadOnly(hwnd)) EditPaste(hwnd, s); return;
    case 24: EditCut(hwnd, s); return;
    case 26: EditUndo(hwnd, s); return;
    default: break;
  }
  if (EditReadOnly(hwnd)) return;
  // Backspace with no selection stretches the anchor back to EditBackspaceStart and deletes that
  // span.
  if (c == 8) {
    if (s.anchor == s.caret) s.anchor = EditBackspaceStart(s);
    EditReplace(hwnd, s, u"", true, true);
    return;
  }
  if (c == u'\r') {
    // Enter inserts CR LF only in a multi-line edit; a single-line edit drops it.
    if (EditMulti(hwnd)) EditReplace(hwnd, s, u"\r\n", true, true);
    return;
  }
  if (c == u'\t' && !EditMulti(hwnd)) return;
  // All other control characters are dropped, and tab is inserted only in a multi-line edit.
  if (c < 0x20 && c != u'\t') return;
  EditReplace(hwnd, s, std::u16string(1, c), true, true);
}

// ---- messages ----

void EditCreateState(HWND hwnd, const CREATESTRUCTW* cs) {
  EditState* s = CreateControlState<EditState>(hwnd);
  // The creation text is taken only when it is a string and not an integer resource id.
  if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->text = cs->lpszName;
  // A single-line edit keeps only the first line of its creation text.
  if (!(static_cast<DWORD>(cs->style) & ES_MULTILINE)) EditKeepFirstLine(s->text);
}

void EditSetFont(HWND hwnd, EditState& s, HFONT font, bool redraw) {
  s.font = font;
  EditLayout(hwnd, s);
  EditScrollToCaret(hwnd, s);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void EditSetText(HWND hwnd, EditState& s, LPCWSTR text) {
  s.text = text ? text : u"";
  if (!EditMulti(hwnd)) EditKeepFirstLine(s.text);
  // Text longer than the limit is cut, so limit 5 with "abcdefg" keeps "abcde".
  if (static_cast<int>(s.text.size()) > s.limit) s.text.resize(static_cast<std::size_t>(s.limit));
  s.anchor = s.caret = 0;
  s.firstLine = s.xOffset = 0;
  // New text empties the undo state, so setting text cannot be undone.
  s.canUndo = false;
  s.undoText.clear();
  EditRefresh(hwnd, s);
  // Only a single-line edit sends EN_UPDATE and EN_CHANGE for WM_SETTEXT.
  if (!EditMulti(hwnd)) {
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
  }
}

LRESULT EditGetText(const EditState& s, WPARAM size, LPWSTR buffer) {
  if (!buffer || size == 0) return 0;
  // Both WM_GETTEXT and WM_GETTEXTLENGTH use EditVisibleText, so the length reported always
  // matches the text copied.
  std::u16string t = EditVisibleText(s);
  std::size_t count = std::min<std::size_t>(t.size(), static_cast<std::size_t>(size) - 1);
  t.copy(buffer, count);
  buffer[count] = 0;
  return static_cast<LRESULT>(count);
}

LRESULT EditDlgCode(HWND hwnd) {
  LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
  // Only ES_MULTILINE together with ES_WANTRETURN asks for all keys, so that Enter reaches the
  // edit instead of the dialog.
  if ((EditStyle(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
  return code;
}

// The I-beam over the text, unless the parent sets a cursor of its own.
LRESULT EditSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Outside the client area, default handling picks the cursor.
  if (static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam))) != HTCLIENT)
    return DefWindowProcW(hwnd, WM_SETCURSOR, wParam, lParam);
  HWND parent = GetParent(hwnd);
  // A non-zero answer means the parent has set the cursor, and its choice stands.
  if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
  return TRUE;
}

void EditFocusChange(HWND hwnd, EditState& s, bool focused) {
  s.focused = focused;
  // The caret is taken on focus and dropped on losing it, so only the focused edit shows one.
  if (focused) zurerer::window::CaretTake(hwnd);
  else zurerer::window::CaretDrop(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

// A click puts the caret (Shift extends the selection) and holds the mouse for dragging; a double
// click selects the word.
void EditMouseDown(HWND hwnd, EditState& s, UINT message, WPARAM keys, POINT p) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // SetFocus can run code that destroys this window, so IsWindow is checked before the state is
  // used.
  if (!IsWindow(hwnd)) return;
  if (message == WM_LBUTTONDBLCLK) {
    std::pair<int, int> word = EditWordAt(s.text, EditHit(hwnd, s, p));
    EditSetSel(hwnd, s, word.first, word.second);
    return;
  }
  EditMoveCaret(hwnd, s, EditHit(hwnd, s, p), (keys & MK_SHIFT) != 0);
  // While tracking, mouse moves with the left button down extend the selection, until button up or
  // lost capture ends it.
  s.tracking = true;
  SetCapture(hwnd);
}

void EditMouseMove(HWND hwnd, EditState& s, WPARAM keys, POINT p) {
  if (s.tracking && (keys & MK_LBUTTON)) EditMoveCaret(hwnd, s, EditHit(hwnd, s, p), true);
}

void EditMouseUp(HWND hwnd, EditState& s) {
  if (!s.tracking) return;
  s.tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT EditUndoMessage(HWND hwnd, EditState& s) {
  bool could = s.canUndo;
  EditUndo(hwnd, s);
  // The result tells whether an undo was available before the call, not whether the text changed.
  return could ? TRUE : FALSE;
}

void EditEmptyUndo(EditState& s) {
  s.canUndo = false;
  s.undoText.clear();
}

LRESULT EditGetSel(const EditState& s, WPARAM start, LPARAM end) {
  DWORD a = static_cast<DWORD>(EditSelMin(s));
  DWORD b = static_cast<DWORD>(EditSelMax(s));
  if (start) *reinterpret_cast<DWORD*>(start) = a;
  if (end) *reinterpret_cast<DWORD*>(end) = b;
  // The return value packs start and end into 16-bit halves capped at 0xFFFF, so an offset of
  // 70000 reads as 65535. The pointer arguments receive the full values.
  return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF)));
}

// EM_SETSEL: a negative start drops the selection, a negative end selects to the end.
void EditSetSelMessage(HWND hwnd, EditState& s, int start, int end) {
  if (start < 0) {
    // A negative start collapses the selection at the caret, leaving the caret where it was.
    EditSetSel(hwnd, s, s.caret, s.caret);
    return;
  }
  if (end < 0) end = static_cast<int>(s.text.size());
  EditSetSel(hwnd, s, start, end);
}

void EditSetLimit(EditState& s, WPARAM limit) {
  long long v = static_cast<long long>(limit);
  // Zero or out-of-range values become kEditMaxLimit, so EM_LIMITTEXT(0) sets the largest limit.
  // Text already longer than the new limit is left as it is.
  s.limit = (v <= 0 || v > kEditMaxLimit) ? kEditMaxLimit : static_cast<int>(v);
}

void EditSetReadOnly(HWND hwnd, bool on) {
  DWORD style = EditStyle(hwnd);
  style = on ? (style | ES_READONLY) : (style & ~ES_READONLY);
  // Read-only is kept as the ES_READONLY bit of the window style itself, so GWL_STYLE shows it.
  SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  InvalidateRect(hwnd, nullptr, TRUE);
}

POINT MousePoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The state exists before DefWindowProcW runs, and it takes its text from CREATESTRUCTW.
    // Messages with no state go to default handling.
    EditCreateState(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  EditState* s = ControlState<EditState>(hwnd);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: EditLayout(hwnd, *s); return 0;
    case WM_NCDESTROY:
      DestroyControlState<EditState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
    // A new size or style changes the wrapping, so the layout is rebuilt.
    case WM_STYLECHANGED: EditRefresh(hwnd, *s); return 0;
    case WM_SETFONT:
      EditSetFont(hwnd, *s, reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<UINT_PTR>(lParam)) != 0);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: EditSetText(hwnd, *s, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return EditGetText(*s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(EditVisibleText(*s).size());
    case WM_GETDLGCODE: return EditDlgCode(hwnd);
    case WM_PAINT: EditPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: return EditSetCursor(hwnd, wParam, lParam);
    case WM_SETFOCUS: EditFocusChange(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: EditFocusChange(hwnd, *s, false); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: EditMouseDown(hwnd, *s, message, wParam, MousePoint(lParam)); return 0;
    case WM_MOUSEMOVE: EditMouseMove(hwnd, *s, wParam, MousePoint(lParam)); return 0;
    case WM_LBUTTONUP: EditMouseUp(hwnd, *s); return 0;
    // Losing capture ends a drag without calling ReleaseCapture.
    case WM_CAPTURECHANGED: s->tracking = false; return 0;
    case WM_KEYDOWN: EditKey(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: EditChar(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case WM_COPY: EditCopy(hwnd, *s); return 0;
    case WM_CUT: EditCut(hwnd, *s); return 0;
    case WM_CLEAR:
      if (!EditReadOnly(hwnd)) EditReplace(hwnd, *s, u"", true, true);
      return 0;
    case WM_PASTE:
      if (!EditReadOnly(hwnd)) EditPaste(hwnd, *s);
      return 0;
    case WM_UNDO:
    case EM_UNDO: return EditUndoMessage(hwnd, *s);
    case EM_CANUNDO: return s->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: EditEmptyUndo(*s); return 0;
    case EM_GETSEL: return EditGetSel(*s, wParam, lParam);
    case EM_SETSEL:
      // wParam is read as signed so that -1 reaches the negative-start case.
      EditSetSelMessage(hwnd, *s, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      return 0;
    case EM_REPLACESEL:
      // A non-zero wParam lets this replacement be undone.
      EditReplace(hwnd, *s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", wParam != 0, true);
      return 0;
    case EM_SCROLLCARET:
      EditScrollToCaret(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_LIMITTEXT: EditSetLimit(*s, wParam); return 0;
    case EM_GETLIMITTEXT: return s->limit;
    case EM_FMTLINES:
      s->fmtLines = wParam != 0;
      // Only the flag is stored; the return value tells whether it was turned on.
      return wParam != 0 ? TRUE : FALSE;
    case EM_SETREADONLY: EditSetReadOnly(hwnd, wParam != 0); return TRUE;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s->lines.size());
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls

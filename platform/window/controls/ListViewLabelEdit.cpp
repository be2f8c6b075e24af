/*
 * Runs in-place editing of an item's label. ListEditLabel asks the parent through
 * LVN_BEGINLABELEDITW, creates an "Edit" child over the label rectangle and subclasses it with
 * ListEditProc, and stores the old procedure, the editor and the item in the shared ListViewState.
 * ListEditProc turns Enter, Escape and the loss of focus into ListEndEdit. ListEndEdit reports the
 * text through LVN_ENDLABELEDITW, writes it to sub-item 0 only when the parent returns nonzero,
 * then clears the state and destroys the editor. Only one editor exists at a time, because
 * starting a new edit first ends the old one.
 */
#include "platform/window/controls/ListViewLabelEdit.h"

#include <algorithm>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/ListViewItems.h"
#include "platform/window/controls/ListViewLayout.h"
#include "platform/window/controls/ListViewScrolling.h"

namespace zurerer::controls {
namespace {

// The label editor: Enter keeps the text, Escape drops it, and leaving it keeps it.
LRESULT ListEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // The list is the editor's parent; when its state is gone, messages fall back to DefWindowProcW
  // instead of the saved procedure.
  HWND list = GetParent(edit);
  ListViewState* s = ControlState<ListViewState>(list);
  WNDPROC base = s ? s->editProc : DefWindowProcW;
  switch (message) {
    // Asking for all keys keeps a dialog from taking Enter and Escape for its default and cancel
    // buttons, so they reach WM_KEYDOWN here.
    case WM_GETDLGCODE: return CallWindowProcW(base, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (s && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        ListEndEdit(list, *s, wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // The WM_CHAR that follows Enter or Escape (0x1B) is swallowed so the edit control never
      // receives it after the edit has ended.
      if (wParam == u'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit control handles the focus loss first; the edit then ends keeping its text, but
      // only if this window is still the current editor.
      LRESULT r = CallWindowProcW(base, edit, message, wParam, lParam);
      if (s && s->edit == edit) ListEndEdit(list, *s, true);
      return r;
    }
    default: break;
  }
  return CallWindowProcW(base, edit, message, wParam, lParam);
}

}  // namespace

void ListEndEdit(HWND hwnd, ListViewState& s, bool keep) {
  // The ending flag stops reentry, since the notification and the focus changes below can send
  // messages back into the editor while it is ending.
  if (!s.edit || s.ending) return;
  s.ending = true;
  HWND edit = s.edit;
  int item = s.editItem;
  std::u16string text;
  int n = GetWindowTextLengthW(edit);
  text.resize(static_cast<std::size_t>(n) + 1);
  // Sized for the length plus the terminator, then shrunk to the count GetWindowTextW copied, so
  // the string holds no trailing null.
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), n + 1)));
  bool hadFocus = GetFocus() == edit;
  NMLVDISPINFOW nm{};
  nm.item.mask = LVIF_TEXT | LVIF_PARAM;
  nm.item.iItem = item;
  // A dropped edit reports a null pszText, which tells the parent there is no new text.
  nm.item.pszText = keep ? text.data() : nullptr;
  nm.item.cchTextMax = static_cast<int>(text.size());
  nm.item.lParam = ListValid(s, item) ? s.items[static_cast<std::size_t>(item)].param : 0;
  LRESULT accept = SendNotify(hwnd, LVN_ENDLABELEDITW, &nm.hdr);
  // The parent's handler may destroy the list, so nothing in the state is touched when the window
  // is gone.
  if (!IsWindow(hwnd)) return;
  // The item is checked again because the parent's handler may have deleted items.
  if (keep && accept && ListValid(s, item)) ListSubText(s.items[static_cast<std::size_t>(item)], 0) = text;
  // The editor is detached before DestroyWindow so that its WM_KILLFOCUS finds s->edit cleared.
  s.edit = nullptr;
  s.editItem = -1;
  DestroyWindow(edit);
  s.ending = false;
  // Focus returns to the list only when the editor had it, so a focus loss to another window does
  // not pull the focus back.
  if (hadFocus) SetFocus(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ListCancelEdit(HWND hwnd, ListViewState& s) { ListEndEdit(hwnd, s, false); }

HWND ListEditLabel(HWND hwnd, ListViewState& s, int item) {
  ListEndEdit(hwnd, s, true);
  if (!ListValid(s, item)) return nullptr;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ListEnsureVisible(hwnd, s, item);
  NMLVDISPINFOW nm{};
  // A copy, so the parent cannot change the stored text through pszText; cchTextMax counts the
  // terminator.
  std::u16string text = ListText(s, item, 0);
  nm.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  nm.item.iItem = item;
  nm.item.pszText = text.data();
  nm.item.cchTextMax = static_cast<int>(text.size()) + 1;
  nm.item.state = s.items[static_cast<std::size_t>(item)].state;
  nm.item.lParam = s.items[static_cast<std::size_t>(item)].param;
  // A nonzero reply from the parent refuses the edit.
  if (SendNotify(hwnd, LVN_BEGINLABELEDITW, &nm.hdr)) return nullptr;
  if (!IsWindow(hwnd) || !ListValid(s, item)) return nullptr;
  RECT r = ListLabelRect(ListFrameOf(hwnd, s), s, item);
  int textHeight = ListTextHeight(hwnd, s);
  // The editor is at least as wide as the label and as the text plus 16; e.g. a 60-pixel label
  // with 70-pixel text gives 86.
  int width = std::max<int>(r.right - r.left, ListTextWidth(hwnd, s, text) + 16);
  // In report view the editor is centred in the label; e.g. a 20-pixel label with 14-pixel text
  // gives r.top + (20 - 14 - 4) / 2 = r.top + 1.
  int top = ListReport(hwnd) ? r.top + (r.bottom - r.top - textHeight - 4) / 2 : r.top;
  HWND edit = CreateWindowExW(0, u"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                              r.left - 2, top, width + 4, textHeight + 4, hwnd, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(CommonControlFont(s.font)), FALSE);
  s.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListEditProc)));
  s.edit = edit;
  s.editItem = item;
  // All the text is selected so typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

}  // namespace zurerer::controls

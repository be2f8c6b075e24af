// The keyboard of the canvas view: the Ctrl and Alt shortcuts, posted as commands to the view
// itself (each then runs only when its update handler leaves it enabled), and the keys that move,
// resize and align the selection, delete it and scroll by pages.
#include <cmath>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOLinkShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CCmdUI.h"

namespace {

// Ids of the commands that the keys below post or send as WM_COMMAND; each must match the id its
// handler is bound to, or the key does nothing.
constexpr UINT kCmdClear = 57632;
constexpr UINT kCmdCopy = 57634;
constexpr UINT kCmdCut = 57635;
constexpr UINT kCmdPaste = 57637;
constexpr UINT kCmdSelectAll = 57642;
constexpr UINT kCmdUndo = 57643;
constexpr UINT kCmdRedo = 57644;
constexpr UINT kCmdOrderMode = 41034;

// GetKeyState makes the value negative, with its high bit set, while the key is down as of the
// message being handled.
bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }

// The key flags of a mouse message as the keyboard stands now.
UINT ModifierFlags() { return (KeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (KeyDown(VK_CONTROL) ? MK_CONTROL : 0); }

}  // namespace

BOOL CFODrawView::PreTranslateMessage(MSG* pMsg) {
  UINT command = 0;
  // With Alt held a key press comes as WM_SYSKEYDOWN, so Alt+Backspace is caught here: with Shift
  // as well it redoes, and without Shift it undoes.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_BACK && KeyDown(VK_MENU)) {
    command = KeyDown(VK_SHIFT) ? kCmdRedo : kCmdUndo;
  } else if (pMsg->message == WM_KEYDOWN && KeyDown(VK_CONTROL)) {
    // wParam is the virtual-key code, which for a letter is its uppercase character whatever Shift
    // says, so Ctrl+Shift+Z also undoes.
    switch (pMsg->wParam) {
      case 'A': command = kCmdSelectAll; break;
      case 'C': command = kCmdCopy; break;
      case 'D': command = kCmdOrderMode; break;
      case 'V': command = kCmdPaste; break;
      case 'X': command = kCmdCut; break;
      case 'Y': command = kCmdRedo; break;
      case 'Z': command = kCmdUndo; break;
      default: break;
    }
  }
  // Posting queues the command to run later, and TRUE keeps the key from being dispatched, so
  // neither the view nor a child edit box gets it.
  if (command != 0) {
    PostMessage(WM_COMMAND, command, 0);
    return TRUE;
  }
  return CScrollView::PreTranslateMessage(pMsg);
}

// Outside design mode the first selected shape gets the key first; the switch runs afterwards, and
// there only the Control and page keys act outside design mode.
void CFODrawView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const BOOL design = IsDesignMode();
  if (!design) {
    if (CFODrawShape* first = GetFirstSelectedShape()) {
      first->SetParentWnd(this);
      first->OnKeyDown(nChar, nRepCnt, nFlags);
    }
  }
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  switch (nChar) {
    case VK_RETURN:
      if (design && m_listSelection.GetCount() == 1) InvalidateShape(GetFirstSelectedShape());
      break;
    case VK_CONTROL:
      // Replays the last pointer position with the current flags, so the cursor or a drag's
      // feedback shows Ctrl at once, without a mouse move.
      if (nRepCnt == 1) HandleMouseMove(ModifierFlags(), m_ptLastMouse);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      // A page is the client size times m_dScale, rounded: a client 400 high at scale 1.5 scrolls
      // 600 device units. Ctrl makes the step sideways.
      const int sign = nChar == VK_PRIOR ? -1 : 1;
      CPoint position = GetDeviceScrollPosition();
      if (ctrl) {
        position.x += sign * static_cast<int>(std::lround(m_szClient.cx * m_dScale));
      } else {
        position.y += sign * static_cast<int>(std::lround(m_szClient.cy * m_dScale));
      }
      AdjustScrollPosition(position);
      ScrollToPosition(position.x, position.y, TRUE);
      break;
    }
    case VK_DELETE:
      // OnCmdMsg runs the clear handler at once, unlike the posted shortcuts.
      if (design) OnCmdMsg(kCmdClear, CN_COMMAND, nullptr, nullptr);
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (!design) break;
      // Ctrl aligns the selection to the arrow's side, Shift resizes the one selected shape, and a
      // plain arrow moves the movable shapes one unit.
      if (ctrl) {
        if (nChar == VK_LEFT) AlignLeft();
        if (nChar == VK_RIGHT) AlignRight();
        if (nChar == VK_UP) AlignTop();
        if (nChar == VK_DOWN) AlignBottom();
      } else if (shift) {
        ResizeSelectionByKey(nChar);
      } else {
        CFOCompList movable;
        GetMovableSelection(movable);
        const int dx = nChar == VK_LEFT ? -1 : (nChar == VK_RIGHT ? 1 : 0);
        const int dy = nChar == VK_UP ? -1 : (nChar == VK_DOWN ? 1 : 0);
        if (!movable.IsEmpty()) MoveShapes(&movable, dx, dy);
      }
      break;
    default: break;
  }
  if (design) Default();
}

// Shift with an arrow grows or shrinks the one selected shape by one unit, its top-left corner
// fixed; a shape is never made narrower or lower than one unit.
void CFODrawView::ResizeSelectionByKey(UINT key) {
  CFODrawShape* shape = nullptr;
  int counted = 0;
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* each = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (each == nullptr || dynamic_cast<CFOLinkShape*>(each) != nullptr) continue;
    if (counted++ == 0) shape = each;
  }
  // Exactly one non-link shape must be selected, and the first selected shape must not be a link.
  if (counted != 1 || dynamic_cast<CFOLinkShape*>(GetFirstSelectedShape()) != nullptr || m_pModel == nullptr) return;
  CRect bounds = shape->GetBoundRect();
  bounds.NormalizeRect();
  const double w = bounds.Width(), h = bounds.Height();
  double sx = 1.0, sy = 1.0;
  // Width 10 with Left gives sx 0.9, with Right 1.1. Right and Down stop at a zero side so nothing
  // divides by zero. Any key past the first three acts as Down.
  switch (key) {
    case VK_LEFT:
      if (w < 2) return;
      sx = (w - 1) / w;
      break;
    case VK_RIGHT:
      if (w < 1) return;
      sx = (w + 1) / w;
      break;
    case VK_UP:
      if (h < 2) return;
      sy = (h - 1) / h;
      break;
    default:
      if (h < 1) return;
      sy = (h + 1) / h;
      break;
  }
  FixScaleFactors(sx, sy);
  DoAction(new CFOScaleExtendAction(m_pModel, shape, sx, sy, 0));
}

// Unlike OnKeyDown, Default runs in every mode and before the shape gets the key.
void CFODrawView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if ((nChar == VK_SHIFT || nChar == VK_CONTROL) && nRepCnt == 1 && IsDesignMode()) {
    HandleMouseMove(ModifierFlags(), m_ptLastMouse);
  }
  Default();
  if (!IsDesignMode()) {
    if (CFODrawShape* first = GetFirstSelectedShape()) {
      first->SetParentWnd(this);
      first->OnKeyUp(nChar, nRepCnt, nFlags);
    }
  }
}

void CFODrawView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  Default();
  if (!IsDesignMode()) {
    if (CFODrawShape* first = GetFirstSelectedShape()) {
      first->SetParentWnd(this);
      first->OnChar(nChar, nRepCnt, nFlags);
    }
  }
}

void CFODrawView::SelectAll() {
  // Only visible shapes get selected, and only they are invalidated.
  DeselectAll();
  CFOCompList added;
  if (m_pModel != nullptr) {
    const CFOCompList* shapes = m_pModel->GetShapes();
    for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(shapes->GetNext(pos));
      if (shape == nullptr || !FOShapeBool(shape, P_ID_VISIBLE)) continue;
      AddToSelection(shape);
      added.AddTail(shape);
    }
  }
  NormalizePrimary();
  if (!added.IsEmpty()) InvalidateShapes(&added);
  // Any armed tool is dropped and the change reported once, even when nothing was added.
  FinishTool();
  OnSelectionChanged();
}

void CFODrawView::OnEditSelectAll() {
  if (IsDesignMode()) SelectAll();
}

void CFODrawView::OnUpdateEditSelectAll(CCmdUI* pCmdUI) {
  // Enabled whenever the board has a shape, even if none is visible.
  pCmdUI->Enable(IsDesignMode() && m_pModel != nullptr && !m_pModel->GetShapes()->IsEmpty());
}

/*
 * Connects the platform's drop callbacks to overridable COleDropTarget handlers. Register hands a
 * private Bridge to the window system for one window. Each callback turns the screen point into
 * client coordinates, wraps the HWND with CWnd::FromHandle, and passes the shared m_dataObject,
 * which is filled at enter and drop and emptied at leave and after a drop. The base handlers
 * forward to the window when it is a CView. OnDragScroll also scrolls near the view's edges,
 * timing each step with m_nTimerID, m_dwLastTick and m_bScrollStarted.
 */
#include "framework/ui/COleDropTarget.h"

#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CView.h"
#include "platform/base/Clock.h"
#include "framework/ui/CWnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

// One effect the drag allows: the lowest bit of what the target answered that is allowed.
DWORD DropFilterEffect(DWORD answered, DWORD allowed) {
  // The scroll bit is stripped, so a scroll answer passes on only its copy or move part.
  DWORD both = answered & allowed & ~static_cast<DWORD>(DROPEFFECT_SCROLL);
  // A move the source does not allow becomes a copy when copying is allowed.
  if (!both && (answered & DROPEFFECT_MOVE) && (allowed & DROPEFFECT_COPY)) both = DROPEFFECT_COPY;
  // x & (~x + 1) keeps only the lowest set bit. For example, both = 0b110 gives ~both + 1 ending
  // in ...010, so the result is 0b010.
  return both & (~both + 1);
}

CPoint DropClientPoint(HWND hwnd, POINT screen) {
  ::ScreenToClient(hwnd, &screen);
  return CPoint(screen);
}

}  // namespace

class COleDropTarget::Bridge : public zurerer::window::DropTarget {
 public:
  explicit Bridge(COleDropTarget* owner) : owner_(owner) {}

  DWORD DragEnter(HWND hwnd, const zurerer::window::DropData& data, DWORD keyState, POINT point,
                  DWORD allowed) override {
    owner_->m_dataObject.Attach(data);
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CPoint pt = DropClientPoint(hwnd, point);
    DWORD scroll = owner_->OnDragScroll(wnd, keyState, pt);
    // While auto-scrolling, the scroll answer takes the place of the view's own drag-enter answer.
    if (scroll & DROPEFFECT_SCROLL) return last_ = DropFilterEffect(scroll, allowed);
    return last_ = DropFilterEffect(owner_->OnDragEnter(wnd, &owner_->m_dataObject, keyState, pt), allowed);
  }

  DWORD DragOver(HWND hwnd, DWORD keyState, POINT point, DWORD allowed) override {
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CPoint pt = DropClientPoint(hwnd, point);
    DWORD scroll = owner_->OnDragScroll(wnd, keyState, pt);
    if (scroll & DROPEFFECT_SCROLL) return last_ = DropFilterEffect(scroll, allowed);
    return last_ = DropFilterEffect(owner_->OnDragOver(wnd, &owner_->m_dataObject, keyState, pt), allowed);
  }

  void DragLeave(HWND hwnd) override {
    owner_->OnDragLeave(CWnd::FromHandle(hwnd));
    owner_->m_dataObject.Release();
  }

  DWORD Drop(HWND hwnd, const zurerer::window::DropData& data, DWORD keyState, POINT point, DWORD allowed) override {
    owner_->m_dataObject.Attach(data);
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CPoint pt = DropClientPoint(hwnd, point);
    // The drop asks OnDragOver again for the effect at the final point, then offers that effect to
    // OnDropEx as the default.
    DWORD effect = DropFilterEffect(owner_->OnDragOver(wnd, &owner_->m_dataObject, keyState, pt), allowed);
    DWORD result = owner_->OnDropEx(wnd, &owner_->m_dataObject, effect, allowed, pt);
    if (result == static_cast<DWORD>(-1)) {
      // OnDrop runs only for an effect other than none, and a FALSE from it turns the result into
      // none.
      result = effect != DROPEFFECT_NONE && owner_->OnDrop(wnd, &owner_->m_dataObject, effect, pt) ? effect
                                                                                                  : DROPEFFECT_NONE;
    }
    // A refused or failed drop ends with OnDragLeave, as a leave would.
    if (result == DROPEFFECT_NONE) owner_->OnDragLeave(wnd);
    owner_->m_dataObject.Release();
    // The result is filtered against allowed once more, so an OnDropEx answer outside it is
    // narrowed to one allowed effect.
    return DropFilterEffect(result, allowed);
  }

 private:
  COleDropTarget* owner_;
  DWORD last_ = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() : m_bridge(std::make_unique<Bridge>(this)) {}

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  // Fails for a missing window or when this target is already registered. m_hWnd is set only after
  // the platform accepts the registration.
  if (!pWnd || !pWnd->m_hWnd || m_hWnd) return FALSE;
  if (!zurerer::window::RegisterDropTarget(pWnd->m_hWnd, m_bridge.get())) return FALSE;
  m_hWnd = pWnd->m_hWnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (!m_hWnd) return;
  // A window that no longer exists is not revoked through the platform, but m_hWnd is still
  // cleared.
  if (::IsWindow(m_hWnd)) zurerer::window::RevokeDropTarget(m_hWnd);
  m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  auto* view = dynamic_cast<CView*>(pWnd);
  return view ? view->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  auto* view = dynamic_cast<CView*>(pWnd);
  return view ? view->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  auto* view = dynamic_cast<CView*>(pWnd);
  return view ? view->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point) {
  auto* view = dynamic_cast<CView*>(pWnd);
  return view ? view->OnDropEx(pDataObject, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd* pWnd) {
  if (auto* view = dynamic_cast<CView*>(pWnd)) view->OnDragLeave();
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) {
  auto* view = dynamic_cast<CView*>(pWnd);
  if (!view) return DROPEFFECT_NONE;
  DROPEFFECT answer = view->OnDragScroll(dwKeyState, point);
  // Any view answer other than exactly DROPEFFECT_SCROLL is returned as it is, skipping the
  // built-in scrolling.
  if (answer != DROPEFFECT_SCROLL) return answer;

  CRect client;
  view->GetClientRect(&client);
  CRect inner = client;
  inner.InflateRect(-nScrollInset, -nScrollInset);
  UINT codes = 0xFFFF;
  // Only points inside the client area but within nScrollInset of an edge can scroll. For a
  // 200-wide client, inner spans 11 to 189, so x 5 gives SB_LINEUP and x 195 gives SB_LINEDOWN.
  if (client.PtInRect(point) && !inner.PtInRect(point)) {
    BYTE horizontal = 0xFF, vertical = 0xFF;
    if (point.x < inner.left) horizontal = SB_LINEUP;
    else if (point.x >= inner.right) horizontal = SB_LINEDOWN;
    if (point.y < inner.top) vertical = SB_LINEUP;
    else if (point.y >= inner.bottom) vertical = SB_LINEDOWN;
    // 0xFF in a byte means no scrolling on that axis. The word packs horizontal in the low byte
    // and vertical in the high byte, and this packed value is what OnScroll receives.
    codes = MAKEWORD(horizontal, vertical);
    if (!view->OnScroll(codes, 0, FALSE)) codes = 0xFFFF;  // nothing to scroll that way
  }
  if (codes == 0xFFFF) {
    m_nTimerID = 0xFFFF;
    m_bScrollStarted = false;
    return DROPEFFECT_NONE;
  }
  DWORD now = ::GetTickCount();
  if (m_nTimerID != codes) {
    // Entering the band (or turning a corner) starts the delay again.
    m_nTimerID = codes;
    m_dwLastTick = now;
    m_bScrollStarted = false;
  } else if (now - m_dwLastTick >= (m_bScrollStarted ? nScrollInterval : nScrollDelay)) {
    // Pending painting is flushed before the scroll.
    view->UpdateWindow();
    view->OnScroll(codes, 0, TRUE);
    m_dwLastTick = now;
    m_bScrollStarted = true;
  }
  // The scroll bit tells the bridge that this answer came from scrolling. Ctrl picks copy,
  // otherwise move.
  return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

BOOL AfxOleInit() { return TRUE; }

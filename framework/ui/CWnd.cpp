/*
 * Implements the window object: binding native handles to CWnd objects, the window procedure that
 * routes messages into message maps, creation and destruction, command and notification routing,
 * modal loops, and thin wrappers over the window API. A permanent map holds objects bound by
 * Attach. FromHandle makes throwaway wrappers for other handles in a temporary map, which
 * AfxDeleteTempMaps clears at idle. Framework classes use AfxWndProc, which binds the object that
 * CreateEx left pending on the window's first message. It then runs WindowProc with the current
 * message saved in a static that Default and ReflectLastMsg read. Child notifications are offered
 * to the child as reflected messages before the parent's map sees them.
 */
#include "framework/ui/CWnd.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "framework/core/CException.h"
#include "framework/ui/AfxStrings.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CDataExchange.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/DialogNavigation.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/ScrollBar.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const WCHAR AFX_WND_CLASS[] = u"AfxWnd";
// Frames and views share one class name; only AFX_WND_CLASS and this name are registered below.
const WCHAR AFX_WNDFRAME_CLASS[] = u"AfxFrameOrView";
const WCHAR AFX_WNDVIEW_CLASS[] = u"AfxFrameOrView";

namespace {

// permanent points at objects owned elsewhere; temporary owns its wrappers.
struct WndMaps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

WndMaps& WndHandleMaps() {
  static WndMaps maps;
  return maps;
}

// The object whose window is being made by CreateEx; the first message of the new window binds it.
CWnd*& WndBeingCreated() {
  static CWnd* wnd = nullptr;
  return wnd;
}

MSG& WndCurrentMessage() {
  static MSG msg{};
  return msg;
}

// The update query that decides whether a command from a menu or an accelerator may run.
class WndGateCmdUI : public CCmdUI {
 public:
  // Records the update handler's answer; the other update calls are ignored, because only
  // enablement gates the command.
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCWSTR) override {}
  BOOL m_bEnabled = TRUE;
};

// The highest position the thumb can reach: nMax - nPage + 1 when there is a page, else nMax,
// never below nMin. Example: min 0, max 99 and page 10 give 90.
int WndScrollLimitOf(const SCROLLINFO& si) {
  int limit = si.nPage > 0 ? si.nMax - static_cast<int>(si.nPage) + 1 : si.nMax;
  return std::max(limit, si.nMin);
}

}  // namespace

// ---- procedure and maps ----

const MSG* AfxGetCurrentMessage() { return &WndCurrentMessage(); }

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  // A handle with no bound object. If CreateEx has an object pending, this first message binds it;
  // otherwise the message gets default processing.
  if (!pWnd) {
    CWnd*& init = WndBeingCreated();
    if (!init) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    pWnd = init;
    // The slot is cleared at once, so only this first message binds the pending object.
    init = nullptr;
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
  }
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Saves the outer message so nested sends restore it afterwards; otherwise Default and
  // ReflectLastMsg would see the inner message.
  MSG saved = WndCurrentMessage();
  MSG& current = WndCurrentMessage();
  current = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    result = AfxProcessWndProcException(e, &current);
    e->Delete();
  }
  // WM_NCDESTROY is the window's last message. If the object is still bound, the main window's end
  // posts WM_QUIT, then the object is unbound and PostNcDestroy runs, which may delete it, so pWnd
  // is not used after that call.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == pWnd) {
      app->m_pMainWnd = nullptr;
      ::PostQuitMessage(0);
    }
    pWnd->Detach();
    pWnd->m_pfnSuper = nullptr;
    pWnd->PostNcDestroy();
  }
  WndCurrentMessage() = saved;
  return result;
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg) {
  // Returning -1 from WM_CREATE makes window creation fail.
  if (pMsg->message == WM_CREATE) return -1;  // the window is not made
  // Validating the window keeps a failed paint from being requested again and again.
  if (pMsg->message == WM_PAINT) ::ValidateRect(pMsg->hwnd, nullptr);
  if (e->IsKindOf(RUNTIME_CLASS(CUserException))) return 0;  // already reported
  e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
  return 0;
}

void AfxDeleteTempMaps() {
  auto& temps = WndHandleMaps().temporary;
  // Wrappers lose their handles before being freed; a pointer from FromHandle must not be kept
  // past idle.
  for (auto& [h, wnd] : temps) wnd->m_hWnd = nullptr;
  temps.clear();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CMenu::DeleteTempMap();
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Each distinct combination of style, cursor, brush and icon is registered once. The name is
  // held through a unique_ptr so its c_str stays valid as the map grows.
  static std::unordered_map<std::u16string, std::unique_ptr<std::u16string>> names;
  CString name;
  name.Format(u"Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
              static_cast<void*>(hIcon));
  auto it = names.find(name.str());
  if (it != names.end()) return it->second->c_str();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = nClassStyle;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = name;
  // A failed registration returns null and is not cached, so a later call tries again.
  if (!::RegisterClassExW(&wc)) return nullptr;
  auto stored = std::make_unique<std::u16string>(name.str());
  LPCWSTR result = stored->c_str();
  names.emplace(name.str(), std::move(stored));
  return result;
}

namespace {

void WndRegisterStandardClasses() {
  // Registration runs once per process; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = AFX_WND_CLASS;
  ::RegisterClassExW(&wc);
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // A system colour index plus one is the system-colour brush convention.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = AFX_WNDFRAME_CLASS;
  ::RegisterClassExW(&wc);
}

}  // namespace

// ---- life ----

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd() {
  // Only an object bound to its window destroys it; temporary wrappers and detached objects leave
  // the window alone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // The window goes with its object. A subclassed control gets its own procedure back first, so
    // its destruction messages reach it and it releases what it holds.
    if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Unbound before DestroyWindow, so the destruction messages find no object and never call into
    // this one while it is being destroyed.
    HWND h = Detach();
    ::DestroyWindow(h);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  auto& perm = WndHandleMaps().permanent;
  auto it = perm.find(hWnd);
  return it == perm.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  // A bound object is returned first. Other handles get a temporary wrapper, reused until the
  // temporary map is cleared.
  if (CWnd* wnd = FromHandlePermanent(hWnd)) return wnd;
  auto& temps = WndHandleMaps().temporary;
  auto it = temps.find(hWnd);
  if (it != temps.end()) return it->second.get();
  auto wnd = std::make_unique<CWnd>(hWnd);
  CWnd* result = wnd.get();
  temps.emplace(hWnd, std::move(wnd));
  return result;
}

BOOL CWnd::Attach(HWND hWndNew) {
  // Fails for a null handle, for an object that already has a window, and for a handle bound to
  // another object.
  if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew)) return FALSE;
  auto& maps = WndHandleMaps();
  auto temp = maps.temporary.find(hWndNew);
  // A temporary wrapper for the handle is dropped, so only one object answers for the window.
  if (temp != maps.temporary.end()) {
    temp->second->m_hWnd = nullptr;
    maps.temporary.erase(temp);
  }
  maps.permanent[hWndNew] = this;
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto& perm = WndHandleMaps().permanent;
    auto it = perm.find(h);
    // Erases the entry only if it names this object, so detaching a stale object does not unbind
    // another.
    if (it != perm.end() && it->second == this) perm.erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // The previous procedure is kept for DefWindowProc. If it was already AfxWndProc, keeping it
  // would make default processing call back into the framework.
  if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  // Restores the original procedure before unbinding; after this, messages no longer reach the
  // object.
  if (m_hWnd && *super) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
  *super = nullptr;
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  // Without a class name, the plain framework class is registered on demand and used.
  if (!cs.lpszClass) {
    WndRegisterStandardClasses();
    cs.lpszClass = AFX_WND_CLASS;
  }
  return TRUE;
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // WS_CHILD is always added, and the control ID is passed in the menu-handle argument.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // An object that already has a window cannot create a second one.
  if (m_hWnd) return FALSE;
  CREATESTRUCTW cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // A refused PreCreateWindow still calls PostNcDestroy, so objects that delete themselves there
    // are freed.
    PostNcDestroy();
    return FALSE;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Only a class whose procedure is AfxWndProc binds through the pending-object slot; other
  // classes are subclassed after creation.
  const bool ours = ::GetClassInfoExW(nullptr, cs.lpszClass, &wc) && wc.lpfnWndProc == &AfxWndProc;
  CWnd* outer = WndBeingCreated();
  // The pending object is read by AfxWndProc on the first message the new window receives, during
  // CreateWindowExW.
  if (ours) WndBeingCreated() = this;
  HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Restores the outer pending object, so a window created inside another window's creation keeps
  // the right binding.
  if (ours) WndBeingCreated() = outer;
  if (!hWnd) {
    // A window refused in WM_CREATE has already been destroyed (and PostNcDestroy called).
    if (m_hWnd) Detach();
    return FALSE;
  }
  // A class of another procedure is routed through the framework once it exists.
  if (!ours && !SubclassWindow(hWnd)) return FALSE;
  // Fails unless this object ended up bound to the new window.
  return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  // A mapped object hears WM_NCDESTROY and is let go (perhaps deleted) there: it is not touched
  // after the call. Any other object just forgets the handle.
  if (FromHandlePermanent(h) == this) return ::DestroyWindow(h);
  BOOL result = ::DestroyWindow(h);
  // A window that survives a failed destroy keeps its handle.
  if (!::IsWindow(h)) m_hWnd = nullptr;
  return result;
}

// ---- messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
  // Walks the children in z-order. With bOnlyPerm, only bound objects are called, directly through
  // AfxCallWndProc rather than SendMessageW.
  for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* wnd = FromHandlePermanent(child)) AfxCallWndProc(wnd, child, message, wParam, lParam);
    } else {
      ::SendMessageW(child, message, wParam, lParam);
    }
    // IsWindow is checked again because the handler may have destroyed the child.
    if (bDeep && ::IsWindow(child)) SendMessageToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A message no map entry handles falls to default processing.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    // A handled command reports 1; an unhandled one goes to default processing.
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Notifications without a header or source window are left to default processing.
    if (!hdr || !hdr->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
    if (pResult) *pResult = result;
    return TRUE;
  }
  if (message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (message == WM_REFLECT_BASE + WM_NOTIFY && !hdr) return FALSE;
    // A reflected command's code is the notification code in the high word of WPARAM; a reflected
    // notification uses the header's code.
    UINT code = message == WM_REFLECT_BASE + WM_COMMAND ? HIWORD(static_cast<DWORD>(wParam)) : hdr->code;
    LRESULT dummy = 0;
    AFX_NOTIFY notify{pResult ? pResult : &dummy, hdr};
    // Searches this class's map, then each base map. The first Reflect entry matching the message
    // and code wins, and a non-zero result means handled.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
      // Each entry table ends at an entry with a null handler.
      for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
        if (e->kind != AfxMapKind::Reflect || e->nMessage != message || e->nCode != code) continue;
        AFX_CALL call{message, wParam, lParam, 0, nullptr, &notify};
        return e->pfn(this, call) != 0;
      }
    }
    return FALSE;
  }
  // A child's drawing and colour requests go to the child first.
  if (message == WM_DRAWITEM && lParam) {
    // A child that handles its own reflected request ends processing here; otherwise the parent's
    // map entry runs.
    if (ReflectLastMsg(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem, pResult)) return TRUE;
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && lParam) {
    if (ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult)) return TRUE;
  } else if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam) {
    if (ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult)) return TRUE;
  }
  // For an ordinary message, the first matching map entry runs, and its return value becomes the
  // message result.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
  if (!entry) return FALSE;
  AFX_CALL call{message, wParam, lParam, 0, nullptr, nullptr};
  result = entry->pfn(this, call);
  if (pResult) *pResult = result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window falls back to its original procedure instead of the system default.
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Uses the message being processed, as saved by AfxCallWndProc, not fresh arguments.
  const MSG& msg = WndCurrentMessage();
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(static_cast<DWORD>(wParam));
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(static_cast<DWORD>(wParam));
  // Menus and accelerators send no control handle.
  if (!hWndCtrl) {
    // A command from a menu or an accelerator runs only when its update handler leaves it enabled.
    WndGateCmdUI state;
    state.m_nID = nID;
    // The update query travels the normal command route; a command no update handler answers stays
    // enabled.
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command is swallowed: TRUE is returned and no handler runs.
    if (!state.m_bEnabled) return TRUE;
    nCode = CN_COMMAND;
  } else {
    // A control's own reflected handler takes precedence over the parent's command map.
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectLastMsg(hdr->hwndFrom, pResult)) return TRUE;
  LRESULT dummy = 0;
  AFX_NOTIFY notify{pResult ? pResult : &dummy, hdr};
  // The code packs the notification code in the low word and WM_NOTIFY in the high word, so
  // command maps can tell a notification from a command with the same ID.
  return OnCmdMsg(static_cast<UINT>(hdr->idFrom), static_cast<int>(MAKELONG(hdr->code & 0xFFFF, WM_NOTIFY)), &notify,
                  nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (!child) return FALSE;
  // Copied by value, because the child's handling may dispatch other messages that overwrite the
  // static.
  const MSG msg = WndCurrentMessage();
  return child->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORMSGBOX:
      // Re-dispatched on the child as WM_REFLECT_BASE plus the message. Reflected commands and
      // notifications match Reflect entries by code; the others go through the child's regular map
      // lookup.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
      return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Climbs from the message's window through its parents, stopping after hWndStop or after the
  // first window that is not a child.
  for (HWND h = pMsg->hwnd; h;) {
    if (CWnd* wnd = FromHandlePermanent(h)) {
      if (wnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (h == hWndStop || !::IsWindow(h) || !(::GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
    h = ::GetParent(h);
  }
  return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
  // Only keyboard and mouse messages can be dialog navigation.
  if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
      (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
    return FALSE;
  return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return zurerer::ui::DialogMessage(m_hWnd, lpMsg); }

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  // Posts WM_NULL only while the loop runs, to wake a pump blocked on an empty queue so it sees
  // the cleared flag.
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
  }
}

int CWnd::RunModalLoop(DWORD) {
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  MSG msg;
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    // While the queue is empty, sends WM_KICKIDLE with rising counts until the window returns 0.
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!ContinueModal()) goto done;
      if (!SendMessage(WM_KICKIDLE, 0, idleCount++)) idle = FALSE;
    }
    do {
      if (!ContinueModal()) goto done;
      // WM_QUIT ends the modal loop with -1 and is posted again, so the outer loop ends too.
      if (!AfxPumpMessage()) {
        ::PostQuitMessage(0);
        m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      if (!ContinueModal()) goto done;
      const MSG* last = AfxGetLastPumpedMessage();
      // The same idle-reset rule as CWinThread::IsIdleMessage.
      if (last->message != WM_TIMER && last->message != WM_PAINT && last->message != WM_NULL) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
done:
  m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

void CWnd::OnUpdateCmdUI(CCmdTarget*, BOOL) {}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CCmdUI state;
    state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
    // The wrapper lets DoUpdate act on the child window.
    state.m_pOther = FromHandle(child);
    // A bound control updates itself first; then pTarget is asked about the control by its ID.
    if (CWnd* perm = FromHandlePermanent(child)) perm->OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Only buttons are disabled for want of a handler; other controls have no command of their own.
    BOOL disable = bDisableIfNoHndler && (::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
    state.DoUpdate(pTarget, disable);
  }
}

// ---- tree ----

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}
CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  // A window with no owner reports its parent.
  return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
  ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (h && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return FromHandle(h);
}
CWnd* CWnd::GetParentFrame() const { return GetParentFrameWnd(); }
CFrameWnd* CWnd::GetParentFrameWnd() const {
  for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
    CWnd* wnd = FromHandlePermanent(h);
    // The first bound CFrameWnd among the ancestors wins; climbing stops after the first ancestor
    // that is not a child.
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(wnd);
    if (!(::GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(zurerer::ui::NextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(zurerer::ui::NextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

// ---- state and geometry ----

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetStyle();
  DWORD next = (style & ~dwRemove) | dwAdd;
  // An unchanged style returns FALSE and skips SetWindowPos.
  if (style == next) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(next));
  // Non-zero nFlags, such as SWP_FRAMECHANGED, are applied through a SetWindowPos that neither
  // moves nor sizes, so the new style takes effect.
  if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetExStyle();
  DWORD next = (style & ~dwRemove) | dwAdd;
  if (style == next) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(next));
  if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
  int length = ::GetWindowTextLengthW(m_hWnd);
  // Holds one extra character for the terminator; the text is then trimmed to the count actually
  // copied.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  int got = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  rString = CString(text);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), lpszString); }
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  HWND item = ::GetDlgItem(m_hWnd, nID);
  if (!item) return 0;
  // A stack wrapper that is never bound reads the item's text; its destructor leaves the window
  // alone.
  CWnd(item).GetWindowText(rString);
  return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString text;
  if (bSigned)
    text.Format(u"%d", static_cast<int>(nValue));
  else
    text.Format(u"%u", nValue);
  SetDlgItemText(nID, text);
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString text;
  GetDlgItemText(nID, text);
  // Surrounding whitespace is trimmed before parsing; a failed parse returns 0 and sets *lpTrans
  // to FALSE.
  text.Trim();
  long long value = 0;
  bool ok = zurerer::ui::ParseDialogInteger(text, bSigned, &value);
  if (lpTrans) *lpTrans = ok;
  return ok ? static_cast<UINT>(value) : 0;
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  return item ? ::SendMessageW(item, message, wParam, lParam) : 0;
}
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      ::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CRect area;
  HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
  // A child is centred over its parent, any other window over its owner. A missing, hidden or
  // minimised target falls back to the work area.
  if (!center) center = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  if (center && ::IsWindowVisible(center) && !::IsIconic(center))
    ::GetWindowRect(center, &area);
  else
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  CRect rect;
  ::GetWindowRect(m_hWnd, &rect);
  // Example: a work area 1000 wide from 0 and a window 200 wide give x = 0 + (1000 - 200) / 2 =
  // 400.
  int x = area.left + (area.Width() - rect.Width()) / 2;
  int y = area.top + (area.Height() - rect.Height()) / 2;
  if (GetStyle() & WS_CHILD) {
    POINT pt{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &pt);
    x = pt.x;
    y = pt.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- painting ----

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::InvalidateRgn(HRGN hRgn, BOOL bErase) { ::InvalidateRgn(m_hWnd, hRgn, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
// Returns a temporary CDC wrapper; ReleaseDC frees the DC and forgets the wrapper.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) {
  if (!pDC) return 0;
  int result = ::ReleaseDC(m_hWnd, pDC->m_hDC);
  CDC::ForgetTemp(pDC);
  return result;
}
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw)); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}
CFont* CWnd::GetFont() const {
  auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  // Wraps the font handle through the GDI object map.
  return font ? static_cast<CFont*>(CGdiObject::FromHandle(font)) : nullptr;
}
int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// ---- scroll bars ----

// A window's own bars live with the window system (drawn in the non-client area); the framework
// only forwards.
BOOL CWnd::SetScrollInfo(int nBar, LPCSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  // Only the window's own horizontal and vertical bars are handled; SB_CTL and other values fail.
  if (!lpScrollInfo || (nBar != SB_HORZ && nBar != SB_VERT)) return FALSE;
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (!lpScrollInfo || (nBar != SB_HORZ && nBar != SB_VERT)) return FALSE;
  // An unset fMask takes nMask.
  if (!lpScrollInfo->fMask) lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar) const {
  if (nBar != SB_HORZ && nBar != SB_VERT) return 0;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_hWnd, nBar, &si)) return 0;
  // Clamped so an empty or inverted range reports 0.
  return std::max(WndScrollLimitOf(si), 0);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// There are no separate scroll-bar controls; callers use the window's own bars.
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

// ---- data exchange ----

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- default handlers ----

int CWnd::OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  // The table holds only the terminator entry, so lookups move on to CCmdTarget's map.
  static const AFX_MSGMAP_ENTRY entries[] = {{AfxMapKind::Message, 0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

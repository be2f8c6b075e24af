// Message maps. The macros keep the framework's spellings; every entry holds a small thunk that
// casts the target to the class that declared the map and calls the handler by name with the
// arguments unpacked from the message, so the compiler checks each handler's real signature and
// no member-function pointer is ever cast.
#pragma once

#include "framework/ui/AfxWinConstants.h"

class CCmdTarget;
class CCmdUI;

// Command codes of OnCmdMsg besides control notification codes.
constexpr int CN_COMMAND = 0;
// Stored as nCode in UpdateUI entries after a cast to UINT, so it is compared there as the
// all-ones value.
constexpr int CN_UPDATE_COMMAND_UI = -1;
// WM_NOTIFY travels through OnCmdMsg as MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY as pExtra.
struct AFX_NOTIFY {
  // Where the handler writes the notification's result; notify thunks pass it straight to the
  // member function.
  LRESULT* pResult;
  // The notification header that notify thunks hand to the handler ahead of pResult.
  NMHDR* pNMHDR;
};
// Asks OnCmdMsg whether a handler exists without calling it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// What a thunk gets: the message and, for commands, what routing unpacked.
struct AFX_CALL {
  // The raw message and its two parameters; message thunks unpack wParam and lParam themselves.
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // The id that routing matched; range and _EX thunks pass it on to the handler.
  UINT nID;
  // Read only by UpdateUI thunks, which pass it to the handler.
  CCmdUI* pCmdUI;
  // Notify, NotifyEx and notify-reflect thunks dereference it, so it must be set for those
  // entries.
  AFX_NOTIFY* pNotify;
};
using AFX_THUNK = LRESULT (*)(CCmdTarget* target, AFX_CALL& call);

// Picks which fields of AFX_MSGMAP_ENTRY an entry matches on, as noted beside each kind.
enum class AfxMapKind : BYTE {
  Message,     // a window message (nMessage)
  Registered,  // a registered window message (*pnRegistered)
  Command,     // WM_COMMAND with notification code nCode, ids nID..nLastID
  CommandEx,   // as Command, but the handler answers whether it handled it (FALSE routes on)
  UpdateUI,    // the update query of commands nID..nLastID
  Notify,      // WM_NOTIFY with code nCode from controls nID..nLastID
  NotifyEx,    // as Notify, answering whether it was handled
  Reflect,     // a notification reflected to the child (nMessage, nCode); answers whether handled
};

// One row of a map. Fields a kind does not use are 0 or null, and single-id entries store the same
// value in nID and nLastID, so every id entry is an inclusive range; ON_COMMAND_RANGE(100, 104, f)
// covers five ids.
struct AFX_MSGMAP_ENTRY {
  AfxMapKind kind;
  // For Message and Reflect entries this is the message matched; command and notify entries store
  // WM_COMMAND or WM_NOTIFY here.
  UINT nMessage;
  // CN_COMMAND for plain commands, CN_UPDATE_COMMAND_UI cast to UINT for update queries, otherwise
  // the control's notification code.
  UINT nCode;
  UINT nID;
  UINT nLastID;
  // Set only by the registered forms; the number is read through the pointer, so matching uses
  // whatever the variable holds when a message arrives, not its value at static initialisation.
  const UINT* pnRegistered;
  // Null only in the terminating entry that END_MESSAGE_MAP writes.
  AFX_THUNK pfn;
};

// A class's map: its entries plus a way to reach the base class's map, so a lookup can walk from
// derived to base.
struct AFX_MSGMAP {
  // A function rather than the base map's address, so it can sit in a static initialiser while the
  // base's map is itself built on its first call.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  // The array runs up to the entry whose pfn is null.
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Ends in private:, so whatever follows the macro in the class body is private; the override
// requires a base that declares GetMessageMap virtual.
#define DECLARE_MESSAGE_MAP()                               \
 protected:                                                 \
  static const AFX_MSGMAP* GetThisMessageMap();             \
  const AFX_MSGMAP* GetMessageMap() const override;         \
                                                            \
 private:

// GetMessageMap returns this class's static map. The ThisClass and TheBaseClass aliases are what
// the thunks and END_MESSAGE_MAP use, and the entries written up to END_MESSAGE_MAP become the
// static array's initialisers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }         \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                         \
    using ThisClass = theClass;                                                             \
    using TheBaseClass = baseClass;                                                         \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Closes the array with a terminator whose null pfn ends a walk, then builds the map once, as a
// function-local static tying these entries to the base class's map function.
#define END_MESSAGE_MAP()                                                     \
  {AfxMapKind::Message, 0, 0, 0, 0, nullptr, nullptr}                         \
  }                                                                           \
  ;                                                                           \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                         \
  }

// The entry forms. `T` in a thunk is the class whose map holds the entry.
#define AFX_THUNK_OF(body) \
  [](CCmdTarget* afxTarget, AFX_CALL& afxCall) -> LRESULT { \
    ThisClass* afxThis = static_cast<ThisClass*>(afxTarget); \
    (void)afxCall;                                        \
    body                                                  \
  }
// Each thunk is a lambda without captures, so it converts to the plain AFX_THUNK pointer. Its
// static_cast assumes the target really is a ThisClass object, and calling the handler by name
// lets the compiler check its signature against the unpacked arguments.
#define AFX_MESSAGE_ENTRY(msg, body) {AfxMapKind::Message, (msg), 0, 0, 0, nullptr, AFX_THUNK_OF(body)},

// The handler receives wParam and lParam untouched, and its LRESULT is returned unchanged.
#define ON_MESSAGE(message, memberFxn) \
  AFX_MESSAGE_ENTRY(message, return afxThis->memberFxn(afxCall.wParam, afxCall.lParam);)
// Matched through pnRegistered; nMessage stays 0.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                         \
  {AfxMapKind::Registered, 0, 0, 0, 0, &(nMessageVariable),                        \
   AFX_THUNK_OF(return afxThis->memberFxn(afxCall.wParam, afxCall.lParam);)},
// The handler's result is not used; the thunk answers 0.
#define ON_THREAD_MESSAGE(message, memberFxn) \
  AFX_MESSAGE_ENTRY(message, afxThis->memberFxn(afxCall.wParam, afxCall.lParam); return 0;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
  {AfxMapKind::Registered, 0, 0, 0, 0, &(nMessageVariable),        \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.wParam, afxCall.lParam); return 0;)},

// The handler takes no arguments, and TRUE reports the command handled.
#define ON_COMMAND(id, memberFxn) \
  {AfxMapKind::Command, WM_COMMAND, CN_COMMAND, (id), (id), nullptr, AFX_THUNK_OF(afxThis->memberFxn(); return TRUE;)},
// Passes the matched id, so one handler can serve every id from id to idLast.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                        \
  {AfxMapKind::Command, WM_COMMAND, CN_COMMAND, (id), (idLast), nullptr, \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.nID); return TRUE;)},
// The handler's bool becomes the answer, and FALSE lets routing keep looking.
#define ON_COMMAND_EX(id, memberFxn)                                 \
  {AfxMapKind::CommandEx, WM_COMMAND, CN_COMMAND, (id), (id), nullptr, \
   AFX_THUNK_OF(return afxThis->memberFxn(afxCall.nID) ? TRUE : FALSE;)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                       \
  {AfxMapKind::CommandEx, WM_COMMAND, CN_COMMAND, (id), (idLast), nullptr, \
   AFX_THUNK_OF(return afxThis->memberFxn(afxCall.nID) ? TRUE : FALSE;)},
// Passes afxCall.pCmdUI, which routing fills in for update queries.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                     \
  {AfxMapKind::UpdateUI, WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id), nullptr, \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.pCmdUI); return TRUE;)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                           \
  {AfxMapKind::UpdateUI, WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (idLast), nullptr, \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.pCmdUI); return TRUE;)},
// A control notification is WM_COMMAND carrying the notification code in nCode instead of
// CN_COMMAND; ON_BN_CLICKED and the other shorthands below expand to this.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {AfxMapKind::Command, WM_COMMAND, (wNotifyCode), (id), (id), nullptr, AFX_THUNK_OF(afxThis->memberFxn(); return TRUE;)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)              \
  {AfxMapKind::Command, WM_COMMAND, (wNotifyCode), (id), (idLast), nullptr, \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.nID); return TRUE;)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// The single-id form passes only the header and the result pointer, not nID.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                              \
  {AfxMapKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), (id), (id), nullptr,       \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.pNotify->pNMHDR, afxCall.pNotify->pResult); return TRUE;)},
// The range form puts the matched id ahead of the header and result pointer.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                          \
  {AfxMapKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), (id), (idLast), nullptr,             \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.nID, afxCall.pNotify->pNMHDR, afxCall.pNotify->pResult); return TRUE;)},
// Unlike ON_NOTIFY, it passes nID and forwards the handler's bool, so FALSE routes on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                           \
  {AfxMapKind::NotifyEx, WM_NOTIFY, static_cast<UINT>(wNotifyCode), (id), (id), nullptr,                     \
   AFX_THUNK_OF(return afxThis->memberFxn(afxCall.nID, afxCall.pNotify->pNMHDR, afxCall.pNotify->pResult) \
                           ? TRUE : FALSE;)},

// Reflected notifications arrive at the child as WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY; the
// thunk answers whether the child handled it (the _EX forms let the parent handle it too).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                   \
  {AfxMapKind::Reflect, WM_REFLECT_BASE + WM_COMMAND, (wNotifyCode), 0, 0, nullptr, \
   AFX_THUNK_OF(afxThis->memberFxn(); return TRUE;)},
// Reflect entries keep nID and nLastID at 0 and match only on nMessage and nCode; here the
// handler's bool is returned as the answer.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                \
  {AfxMapKind::Reflect, WM_REFLECT_BASE + WM_COMMAND, (wNotifyCode), 0, 0, nullptr, \
   AFX_THUNK_OF(return afxThis->memberFxn() ? TRUE : FALSE;)},
// Differs from the command reflections above only in the WM_NOTIFY offset and in passing the
// header and result pointer.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                       \
  {AfxMapKind::Reflect, WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,     \
   AFX_THUNK_OF(afxThis->memberFxn(afxCall.pNotify->pNMHDR, afxCall.pNotify->pResult); return TRUE;)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                  \
  {AfxMapKind::Reflect, WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,   \
   AFX_THUNK_OF(return afxThis->memberFxn(afxCall.pNotify->pNMHDR, afxCall.pNotify->pResult) ? TRUE : FALSE;)},

// Window messages with their unpacked arguments.
#define AFX_PT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
// lParam carries the CREATESTRUCTW pointer, and OnCreate's return becomes the message result.
#define ON_WM_CREATE() \
  AFX_MESSAGE_ENTRY(WM_CREATE, return afxThis->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(afxCall.lParam));)
#define ON_WM_DESTROY() AFX_MESSAGE_ENTRY(WM_DESTROY, afxThis->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_MESSAGE_ENTRY(WM_NCDESTROY, afxThis->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_MESSAGE_ENTRY(WM_CLOSE, afxThis->OnClose(); return 0;)
// The type comes from wParam, and width and height from the low and high words of lParam; lParam
// 0x01E00280 gives width 640 and height 480.
#define ON_WM_SIZE()                                                                                   \
  AFX_MESSAGE_ENTRY(WM_SIZE, afxThis->OnSize(static_cast<UINT>(afxCall.wParam), LOWORD(afxCall.lParam), \
                                             HIWORD(afxCall.lParam)); return 0;)
// GET_X_LPARAM and GET_Y_LPARAM sign-extend each word, so positions left of or above the origin
// arrive negative, unlike the LOWORD values in ON_WM_SIZE.
#define ON_WM_MOVE() \
  AFX_MESSAGE_ENTRY(WM_MOVE, afxThis->OnMove(GET_X_LPARAM(afxCall.lParam), GET_Y_LPARAM(afxCall.lParam)); return 0;)
#define ON_WM_PAINT() AFX_MESSAGE_ENTRY(WM_PAINT, afxThis->OnPaint(); return 0;)
#define ON_WM_NCPAINT() AFX_MESSAGE_ENTRY(WM_NCPAINT, afxThis->OnNcPaint(); return 0;)
// The DC is wrapped from wParam by CDC::FromHandle, and the handler's answer becomes the message
// result.
#define ON_WM_ERASEBKGND() \
  AFX_MESSAGE_ENTRY(WM_ERASEBKGND, return afxThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(afxCall.wParam)));)
// Shared by both scroll messages. The request code comes from LOWORD(wParam), and the position
// from HIWORD cast to short, so 0xFFFF arrives as -1. The scroll-bar window comes from lParam.
#define AFX_SCROLL_ENTRY(msg, fn)                                                                    \
  AFX_MESSAGE_ENTRY(msg, afxThis->fn(LOWORD(afxCall.wParam), static_cast<short>(HIWORD(afxCall.wParam)), \
                                     CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)));       \
                    return 0;)
// Both bars use the same entry shape; only the message and the handler name differ.
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
// The delta is the signed high word of wParam, so 0xFF88 gives -120; the key state is the low
// word, and the point comes from lParam through AFX_PT_OF.
#define ON_WM_MOUSEWHEEL()                                                                       \
  AFX_MESSAGE_ENTRY(WM_MOUSEWHEEL,                                                                \
                    return afxThis->OnMouseWheel(LOWORD(afxCall.wParam),                          \
                                                 static_cast<short>(HIWORD(afxCall.wParam)),       \
                                                 AFX_PT_OF(afxCall.lParam));)
// Shared by the mouse move and button messages: key flags come from wParam and a sign-extended
// point from lParam.
#define AFX_MOUSE_ENTRY(msg, fn) \
  AFX_MESSAGE_ENTRY(msg, afxThis->fn(static_cast<UINT>(afxCall.wParam), AFX_PT_OF(afxCall.lParam)); return 0;)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// Shared by the key and character messages: the code comes from wParam, the repeat count from the
// low word of lParam and the flags from its high word.
#define AFX_KEY_ENTRY(msg, fn)                                                                         \
  AFX_MESSAGE_ENTRY(msg, afxThis->fn(static_cast<UINT>(afxCall.wParam), LOWORD(afxCall.lParam),          \
                                     HIWORD(afxCall.lParam)); return 0;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The hit-test code and the mouse message are the low and high words of lParam, and the handler's
// answer is returned.
#define ON_WM_SETCURSOR()                                                                             \
  AFX_MESSAGE_ENTRY(WM_SETCURSOR, return afxThis->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam)), \
                                                              LOWORD(afxCall.lParam), HIWORD(afxCall.lParam));)
// The window comes from wParam and the point from lParam with sign extension, so positions left of
// or above the primary screen stay negative.
#define ON_WM_CONTEXTMENU()                                                                              \
  AFX_MESSAGE_ENTRY(WM_CONTEXTMENU, afxThis->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam)), \
                                                           AFX_PT_OF(afxCall.lParam)); return 0;)
// The popup menu comes from wParam, and the index and system-menu flag from the low and high words
// of lParam.
#define ON_WM_INITMENUPOPUP()                                                                         \
  AFX_MESSAGE_ENTRY(WM_INITMENUPOPUP,                                                                 \
                    afxThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(afxCall.wParam)), \
                                             LOWORD(afxCall.lParam), HIWORD(afxCall.lParam));          \
                    return 0;)
// The timer id comes from wParam.
#define ON_WM_TIMER() AFX_MESSAGE_ENTRY(WM_TIMER, afxThis->OnTimer(static_cast<UINT_PTR>(afxCall.wParam)); return 0;)
// One macro writes four entries, one per control-colour message, each passing its own CTLCOLOR_
// code so a single handler serves them all; the returned pointer is reinterpret_cast to LRESULT.
#define ON_WM_CTLCOLOR()                                                                                 \
  AFX_MESSAGE_ENTRY(WM_CTLCOLOREDIT, return reinterpret_cast<LRESULT>(afxThis->OnCtlColor(               \
                        CDC::FromHandle(reinterpret_cast<HDC>(afxCall.wParam)),                          \
                        CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)), CTLCOLOR_EDIT));)     \
  AFX_MESSAGE_ENTRY(WM_CTLCOLORSTATIC, return reinterpret_cast<LRESULT>(afxThis->OnCtlColor(             \
                        CDC::FromHandle(reinterpret_cast<HDC>(afxCall.wParam)),                          \
                        CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)), CTLCOLOR_STATIC));)   \
  AFX_MESSAGE_ENTRY(WM_CTLCOLORBTN, return reinterpret_cast<LRESULT>(afxThis->OnCtlColor(                \
                        CDC::FromHandle(reinterpret_cast<HDC>(afxCall.wParam)),                          \
                        CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)), CTLCOLOR_BTN));)      \
  AFX_MESSAGE_ENTRY(WM_CTLCOLORDLG, return reinterpret_cast<LRESULT>(afxThis->OnCtlColor(                \
                        CDC::FromHandle(reinterpret_cast<HDC>(afxCall.wParam)),                          \
                        CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)), CTLCOLOR_DLG));)
// The handler's code becomes the message result.
#define ON_WM_GETDLGCODE() AFX_MESSAGE_ENTRY(WM_GETDLGCODE, return static_cast<LRESULT>(afxThis->OnGetDlgCode());)
// The window losing focus comes from wParam through CWnd::FromHandle.
#define ON_WM_SETFOCUS() \
  AFX_MESSAGE_ENTRY(WM_SETFOCUS, afxThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam))); return 0;)
#define ON_WM_KILLFOCUS() \
  AFX_MESSAGE_ENTRY(WM_KILLFOCUS, afxThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam))); return 0;)
#define ON_WM_SHOWWINDOW() \
  AFX_MESSAGE_ENTRY(WM_SHOWWINDOW, afxThis->OnShowWindow(static_cast<BOOL>(afxCall.wParam), static_cast<UINT>(afxCall.lParam)); return 0;)
// The state comes from LOWORD(wParam), the minimized flag from HIWORD(wParam) and the other window
// from lParam.
#define ON_WM_ACTIVATE()                                                                           \
  AFX_MESSAGE_ENTRY(WM_ACTIVATE, afxThis->OnActivate(LOWORD(afxCall.wParam),                       \
                                                     CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam)), \
                                                     static_cast<BOOL>(HIWORD(afxCall.wParam))); return 0;)
// The top-level window comes from wParam, the hit-test code and mouse message from lParam's words,
// and the handler's answer is returned.
#define ON_WM_MOUSEACTIVATE()                                                                            \
  AFX_MESSAGE_ENTRY(WM_MOUSEACTIVATE, return afxThis->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam)), \
                                                                      LOWORD(afxCall.lParam), HIWORD(afxCall.lParam));)
#define ON_WM_NCACTIVATE() \
  AFX_MESSAGE_ENTRY(WM_NCACTIVATE, return afxThis->OnNcActivate(static_cast<BOOL>(afxCall.wParam));)
#define ON_WM_CANCELMODE() AFX_MESSAGE_ENTRY(WM_CANCELMODE, afxThis->OnCancelMode(); return 0;)
#define ON_WM_SYSCOLORCHANGE() AFX_MESSAGE_ENTRY(WM_SYSCOLORCHANGE, afxThis->OnSysColorChange(); return 0;)
#define ON_WM_QUERYNEWPALETTE() AFX_MESSAGE_ENTRY(WM_QUERYNEWPALETTE, return afxThis->OnQueryNewPalette();)
#define ON_WM_PALETTECHANGED() \
  AFX_MESSAGE_ENTRY(WM_PALETTECHANGED, afxThis->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.wParam))); return 0;)
// TRUE is returned after the handler, telling the sender the item was drawn.
#define ON_WM_DRAWITEM()                                                                                  \
  AFX_MESSAGE_ENTRY(WM_DRAWITEM, afxThis->OnDrawItem(static_cast<int>(afxCall.wParam),                    \
                                                     reinterpret_cast<LPDRAWITEMSTRUCT>(afxCall.lParam)); return TRUE;)
#define ON_WM_CAPTURECHANGED() \
  AFX_MESSAGE_ENTRY(WM_CAPTURECHANGED, afxThis->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(afxCall.lParam))); return 0;)
#define ON_WM_DROPFILES() \
  AFX_MESSAGE_ENTRY(WM_DROPFILES, afxThis->OnDropFiles(reinterpret_cast<HDROP>(afxCall.wParam)); return 0;)
// The WINDOWPOS pointer comes from lParam; the changing form below gets the same pointer, so that
// handler can edit the position before it takes effect.
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MESSAGE_ENTRY(WM_WINDOWPOSCHANGED, afxThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(afxCall.lParam)); return 0;)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_MESSAGE_ENTRY(WM_WINDOWPOSCHANGING, afxThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(afxCall.lParam)); return 0;)
// The handler may change the MINMAXINFO limits in place through the pointer.
#define ON_WM_GETMINMAXINFO() \
  AFX_MESSAGE_ENTRY(WM_GETMINMAXINFO, afxThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(afxCall.lParam)); return 0;)
// The handler's hit-test code is returned; the point comes from lParam sign-extended.
#define ON_WM_NCHITTEST() AFX_MESSAGE_ENTRY(WM_NCHITTEST, return afxThis->OnNcHitTest(AFX_PT_OF(afxCall.lParam));)
#define ON_WM_NCMOUSEMOVE() \
  AFX_MESSAGE_ENTRY(WM_NCMOUSEMOVE, afxThis->OnNcMouseMove(static_cast<UINT>(afxCall.wParam), AFX_PT_OF(afxCall.lParam)); return 0;)
#define ON_WM_NCLBUTTONDOWN() \
  AFX_MESSAGE_ENTRY(WM_NCLBUTTONDOWN, afxThis->OnNcLButtonDown(static_cast<UINT>(afxCall.wParam), AFX_PT_OF(afxCall.lParam)); return 0;)
// The moving or sizing rectangle (screen coordinates) may be changed in place; the handled message
// answers TRUE.
#define ON_WM_MOVING() \
  AFX_MESSAGE_ENTRY(WM_MOVING, afxThis->OnMoving(static_cast<UINT>(afxCall.wParam), reinterpret_cast<LPRECT>(afxCall.lParam)); return TRUE;)
// Behaves as ON_WM_MOVING does, answering TRUE after the handler.
#define ON_WM_SIZING() \
  AFX_MESSAGE_ENTRY(WM_SIZING, afxThis->OnSizing(static_cast<UINT>(afxCall.wParam), reinterpret_cast<LPRECT>(afxCall.lParam)); return TRUE;)
#define ON_WM_ENTERSIZEMOVE() AFX_MESSAGE_ENTRY(WM_ENTERSIZEMOVE, afxThis->OnEnterSizeMove(); return 0;)
#define ON_WM_EXITSIZEMOVE() AFX_MESSAGE_ENTRY(WM_EXITSIZEMOVE, afxThis->OnExitSizeMove(); return 0;)
#define ON_WM_MOUSELEAVE() AFX_MESSAGE_ENTRY(WM_MOUSELEAVE, afxThis->OnMouseLeave(); return 0;)
// WM_HELP goes to OnHelpInfo, and its BOOL is returned.
#define ON_WM_HELPINFO() \
  AFX_MESSAGE_ENTRY(WM_HELP, return afxThis->OnHelpInfo(reinterpret_cast<HELPINFO*>(afxCall.lParam));)
// lParam is passed whole, not split into words.
#define ON_WM_SYSCOMMAND() \
  AFX_MESSAGE_ENTRY(WM_SYSCOMMAND, afxThis->OnSysCommand(static_cast<UINT>(afxCall.wParam), afxCall.lParam); return 0;)
// wParam becomes the activation flag and lParam is cast to DWORD, the other application's thread
// id.
#define ON_WM_ACTIVATEAPP() \
  AFX_MESSAGE_ENTRY(WM_ACTIVATEAPP, afxThis->OnActivateApp(static_cast<BOOL>(afxCall.wParam), static_cast<DWORD>(afxCall.lParam)); return 0;)

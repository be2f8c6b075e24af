// The state the window system owns: classes, the window tree, z-order, focus, capture, timers, the
// message queue and the key-state table. Internal to platform/window; callers use WinUser.h.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/window/Backend.h"
#include "platform/window/WinUser.h"
#include "platform/window/controls/ScrollBarCore.h"

namespace zurerer::window {

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window; nullptr for a top-level window
  HWND owner = nullptr;   // the owner of a top-level window
  std::vector<HWND> children;  // front first
  RECT rect{};                 // in the parent's client coordinates (screen for top-level)
  RECT normalRect{};           // the restored rectangle while minimised or maximised
  bool minimized = false;
  bool maximized = false;
  std::u16string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<std::pair<std::u16string, HANDLE>> props;
  bool destroying = false;
  bool redrawOff = false;  // WM_SETREDRAW FALSE: invalidation is ignored until it is turned back on

  // Painting: the update region in client coordinates.
  gdi::Region update;
  bool eraseNeeded = false;
  bool frameNeeded = false;
  bool internalPaint = false;

  // Layering and shape.
  bool useAlpha = false;
  BYTE alpha = 255;
  bool useColorKey = false;
  COLORREF colorKey = 0;
  HRGN windowRegion = nullptr;

  // Top-level windows: the retained back buffer (empty while hidden) and its damage.
  PixelImage buffer;
  std::vector<RECT> damage;

  bool trackLeave = false;
  bool acceptFiles = false;

  // The WS_HSCROLL and WS_VSCROLL bars (index SB_HORZ, SB_VERT): range 0 to 100 until set.
  controls::ScrollModel scrollBars[2]{{0, 100}, {0, 100}};

  // Icons set with WM_SETICON (not owned).
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;

  // The room the window procedure took from the client area in WM_NCCALCSIZE, beyond the frame
  // and the bars (a control drawing a button of its own beside its text, say).
  RECT clientInset{};
};

// One message waiting in the queue, with the global key state it was generated under (hook
// messages only).
struct QueuedMessage {
  MSG msg{};
  std::shared_ptr<std::array<BYTE, 256>> globalKeys;
};

struct CrossThreadSend {
  MSG msg{};
  std::promise<LRESULT> result;
};

// A key that only the file defining Owner can cut: a writer taking Badge<Owner> can be called
// only from there, so that the state it writes has that one writer.
template <typename Owner>
class Badge {
  friend Owner;
  Badge() = default;
};

// Activation and the keyboard focus: the active top-level window of ours, the focus window (inside
// the active one) and whether another program's window is in front. Written by Focus.cpp alone.
class FocusKey;
class FocusState {
 public:
  HWND Active() const { return active_; }
  HWND Focus() const { return focus_; }
  bool OtherProgramActive() const { return otherProgramActive_; }
  void SetActive(Badge<FocusKey>, HWND hwnd) { active_ = hwnd; }
  void SetFocus(Badge<FocusKey>, HWND hwnd) { focus_ = hwnd; }
  void SetOtherProgramActive(Badge<FocusKey>, bool on) { otherProgramActive_ = on; }
  // A window being destroyed loses the focus where it is the window or inside it, without messages.
  void DropFocusWithin(HWND hwnd);
  // A destroyed window is neither active nor focused.
  void Forget(HWND hwnd);

 private:
  HWND active_ = nullptr;
  HWND focus_ = nullptr;
  bool otherProgramActive_ = false;
};

// The window that has the mouse capture. Written by Input.cpp alone (SetCapture, ReleaseCapture).
class CaptureKey;
class CaptureState {
 public:
  HWND Window() const { return capture_; }
  void Set(Badge<CaptureKey>, HWND hwnd) { capture_ = hwnd; }
  // A destroyed window has no capture (its grab was released before it went).
  void Forget(HWND hwnd) {
    if (capture_ == hwnd) capture_ = nullptr;
  }

 private:
  HWND capture_ = nullptr;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

// The window timers, run off the window system's clock (Timers.cpp).
class TimerTable {
 public:
  // Sets or resets a timer; the id it goes by (one of its own for a timer without a window).
  UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool Kill(HWND hwnd, UINT_PTR id);
  // The WM_TIMER of the timer due first for the filter (nullptr: any), which then starts over.
  bool TakeDue(HWND filter, MSG& msg);
  // How long until the next timer is due (INFINITE: none, or the fake clock stands still).
  DWORD NextDelay() const;
  // A destroyed window's timers go with it.
  void Forget(HWND hwnd);
  const std::vector<Timer>& All() const { return timers_; }

 private:
  std::vector<Timer> timers_;
};

// Pointer clicks and the window under the pointer, for double clicks and WM_MOUSELEAVE (Input.cpp).
class ClickTracker {
 public:
  // A press of a client button message on target at a screen point and time: whether it makes a
  // double click (for a class that takes them), kept as the last press either way.
  bool Press(HWND target, UINT button, DWORD now, POINT screen, bool takesDoubleClicks);
  HWND LastClickWindow() const { return lastClickWindow_; }
  // The window under the pointer at the last mouse message; setting it answers the one before.
  HWND MouseWindow() const { return mouseWindow_; }
  HWND EnterWindow(HWND hwnd) { return std::exchange(mouseWindow_, hwnd); }
  // A destroyed window is no longer clicked or under the pointer.
  void Forget(HWND hwnd);

 private:
  HWND lastClickWindow_ = nullptr;
  UINT lastClickButton_ = 0;
  DWORD lastClickTime_ = 0;
  POINT lastClickPoint_{};
  bool lastClickWasDouble_ = false;
  HWND mouseWindow_ = nullptr;
};

// The key-state tables (KeyState.cpp): ours, as of the input message being processed, and the
// global keyboard as the display reports it. A hook message is handled under the global keyboard it
// was seen with, which GetKeyState then reads in place of ours.
class KeyState {
 public:
  using Table = std::array<BYTE, 256>;
  const Table& Ours() const { return handlingUnder_ ? *handlingUnder_ : ours_; }
  const Table& Global() const { return global_; }
  bool GlobalDown(int vk) const { return (global_[static_cast<std::size_t>(vk & 0xFF)] & 0x80) != 0; }
  // Whether the key of the last raw event was down before it (a key message's repeat flag).
  bool KeyWasDown() const { return keyWasDown_; }
  // A raw event of the display: the global table follows its key or button, and a left or right
  // modifier sets the generic one.
  void FeedGlobal(const RawEvent& e);
  // An input message taken from the queue: our table follows its key or button.
  void TakeInput(const MSG& m);
  // A hook message taken from the queue, with the global keyboard it was seen with.
  void TakeHook(const MSG& m, std::shared_ptr<Table> keys);
  // Handles a message (through handle) under the global keyboard it was seen with when it is the
  // hook message taken last; that keyboard is kept no longer than the message is handled.
  LRESULT Handle(const MSG& m, const std::function<LRESULT()>& handle);

 private:
  Table ours_{};
  Table global_{};
  const Table* handlingUnder_ = nullptr;
  std::shared_ptr<Table> lastHookKeys_;
  MSG lastHookMsg_{};
  bool keyWasDown_ = false;
};

// The strips along the screen's edges that our windows reserve (written through ReserveScreenStrip
// and forgotten with the window's surface), left out of the work area.
class ReservedStrips {
 public:
  void Set(HWND hwnd, const RECT* strip);
  void Forget(HWND hwnd);
  RECT LeaveOut(RECT area, SIZE screen) const;

 private:
  std::map<HWND, RECT> strips_;
};

// The UI thread's message queue, written by MessageQueue.cpp alone (through Edit): posted messages
// and cross-thread sends (from any thread, under the mutex, with a descriptor that wakes the UI
// thread), and on the UI thread the raw events not yet routed, the input messages routed to
// windows, a pending quit and the message being processed.
class QueueKey;
class MessageQueue {
 public:
  struct Data {
    std::mutex mutex;
    std::deque<QueuedMessage> posted;
    std::deque<std::shared_ptr<CrossThreadSend>> crossSends;
    int wakeFd = -1;
    std::deque<RawEvent> raw;
    std::deque<QueuedMessage> input;
    bool quitPending = false;
    int quitCode = 0;
    MSG current{};
  };

  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  Data& Edit(Badge<QueueKey>) { return d_; }
  // The message GetMessage returned last.
  const MSG& Current() const { return d_.current; }
  // A raw event of our own making (the motion of a pointer we moved), routed as the display's are.
  void PushRaw(const RawEvent& event);
  // A destroyed window's input and posted messages go with it.
  void Forget(HWND hwnd);

 private:
  Data d_;
};

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();

  HandleTable<Window> windows{HandleKind::Window};
  std::vector<std::shared_ptr<WindowClass>> classes;
  HWND desktop = nullptr;
  std::vector<HWND> topLevels;  // front first

  FocusState activation;
  CaptureState capture;
  // Told after the windows when the desktop reports a new work area (the desk bars).
  void (*workAreaListener)() = nullptr;

  MessageQueue queue;
  std::thread::id uiThread;
  DWORD uiThreadId = 0;
  TimerTable timers;

  KeyState keys;
  ClickTracker clicks;

  Backend* backend = nullptr;
  ReservedStrips strips;
};

WindowSystem& Sys();
Window* GetWnd(HWND hwnd);

// Shared helpers between the files of this folder.
LRESULT CallWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
bool IsVisibleChain(HWND hwnd);
RECT WindowRectScreen(HWND hwnd);
RECT ClientRectScreen(HWND hwnd);
// The width of the outermost frame a style gives: the sizing border, the dialog frame or the
// one-pixel border (0 for none).
int OuterFrameWidth(DWORD style, DWORD exStyle);
// The outer frame, the 3-D edges inside it and the caption.
RECT NonClientEdges(DWORD style, DWORD exStyle);
// The non-client edges of a window with the room its WS_HSCROLL/WS_VSCROLL bars take; the whole
// non-client area adds the window procedure's own client inset to that.
RECT DefaultNonClientArea(const Window& w);
RECT NonClientArea(const Window& w);
// Draws a window's own scroll bars (and the corner between them) in its non-client area.
void PaintNonClientScrollBars(HWND hwnd);
void RestackBackend();
// Asks the window procedure for its client area (WM_NCCALCSIZE) and keeps the room it takes.
void CalcClientInset(HWND hwnd);
void InvalidateUnderChild(HWND child);
void ReleaseCaptureOf(HWND hwnd);
// A window's surface and state are going: every owner of window state forgets it.
void ForgetWindow(HWND hwnd);
void ReleaseBackBuffer(Window& w);
void EnsureBackBuffer(Window& w);
void UpdateSurfaceShape(Window& w);
void ActivateWindow(HWND hwnd, WPARAM how);
// What the desktop changed (the Surface*, ForeignActivated and WorkAreaChanged raw events), applied
// as the same change made by the user would be, without asking the display for it again.
void ApplyDesktopActivation(const RawEvent& event);
void ApplyDesktopChange(const RawEvent& event);
void PostInput(const MSG& msg);
void ProcessRawEvent(const RawEvent& event);
void DrainBackend();
bool FindPaintMessage(HWND filter, MSG& msg);
void PresentAll();
DWORD WindowTime();
void NotifyHookMessage(const MSG& msg, const std::shared_ptr<std::array<BYTE, 256>>& keys);
bool RunIdleStep();
// Whether a step script is running and can reach a modal loop started now.
bool StepsRunning();
HWND HitTestScreen(POINT screen, LRESULT* hit);
bool WindowRegionContains(const Window& w, int x, int y);
void FeedHookBridge(const RawEvent& event, WPARAM mouseKeys);
void ForgetHookWindow(HWND hwnd);
void DeliverDrag(const RawEvent& event, WPARAM mouseKeys);
void ForgetDropTarget(HWND hwnd);
// Tells the display again whether drags may come to the window's top-level (after the window moved
// to another top-level or became one).
void ShowDropWish(HWND hwnd);
void PumpPendingSends();
void DeliverTrayButton(const RawEvent& event);
// The name a window message or clipboard format was first registered under, or empty; the number
// of a name registered already (compared without case), or 0.
std::u16string RegisteredName(UINT id);
UINT RegisteredId(const std::u16string& name);

LRESULT WindowIconMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
void ShowSurfaceIcon(const Window& w);

}  // namespace zurerer::window

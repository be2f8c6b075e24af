// The UI thread's message queue: sent, posted, input, quit, paint and timer messages in that order
// of priority; posting and sending from other threads; registered message names.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace zurerer::window {

// The one writer of the message queue.
class QueueKey {
 public:
  static Badge<QueueKey> Cut() { return Badge<QueueKey>(); }
};

// The wake descriptor is a non-blocking eventfd counter. QueueWake adds to it so that a poll in
// QueueWait returns, and QueueClearWake empties it. If eventfd fails, wakeFd is negative and both
// helpers skip it.
MessageQueue::MessageQueue() { d_.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

MessageQueue::~MessageQueue() {
  if (d_.wakeFd >= 0) ::close(d_.wakeFd);
}

// Raw events are appended without taking the mutex; only posted and crossSends are changed under
// it in this file.
void MessageQueue::PushRaw(const RawEvent& event) { d_.raw.push_back(event); }

// Drops queued input and posted messages addressed to hwnd. Raw events, cross-thread sends, a
// pending quit, paint and timers are left alone. The posted list needs the mutex because other
// threads post into it.
void MessageQueue::Forget(HWND hwnd) {
  // Input already routed to the window is dropped with it.
  auto& input = d_.input;
  input.erase(std::remove_if(input.begin(), input.end(), [&](const QueuedMessage& q) { return q.msg.hwnd == hwnd; }),
              input.end());
  std::lock_guard<std::mutex> lock(d_.mutex);
  auto& posted = d_.posted;
  posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const QueuedMessage& q) { return q.msg.hwnd == hwnd; }),
               posted.end());
}

}  // namespace zurerer::window

namespace {

// Only QueueKey can make the Badge that Edit asks for, so every helper here reaches
// MessageQueue::Data through this one function.
MessageQueue::Data& QueueData() { return Sys().queue.Edit(QueueKey::Cut()); }

constexpr DWORD kQueueErrorInvalidWindow = 1400;
constexpr DWORD kQueueErrorTimeout = 1460;
// True on a thread while PumpPendingSends runs a message sent from another thread, and read back
// by InSendMessage. The value is saved and restored around each call, so a nested send leaves the
// outer value in place.
thread_local bool tlsInCrossSend = false;

bool QueueOnUiThread() { return std::this_thread::get_id() == Sys().uiThread; }

void QueueWake() {
  std::uint64_t one = 1;
  // A failed write is ignored. A second wake before the counter is read just adds to it.
  if (QueueData().wakeFd >= 0) (void)!::write(QueueData().wakeFd, &one, sizeof(one));
}

void QueueClearWake() {
  std::uint64_t value;
  // One read of an eventfd returns the whole count and resets it to zero, so several wakes are
  // cleared at once. Because of EFD_NONBLOCK, the read fails rather than blocks when the count is
  // already zero.
  if (QueueData().wakeFd >= 0) (void)!::read(QueueData().wakeFd, &value, sizeof(value));
}

// A filter of -1 matches only messages with no window (thread messages). Any other non-null filter
// matches that window and its descendants. A null filter matches all messages. A range of 0,0
// means any message; otherwise both ends are inclusive.
bool QueueMatches(const MSG& m, HWND filter, UINT low, UINT high) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter) {
    if (m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  }
  if (low == 0 && high == 0) return true;
  return m.message >= low && m.message <= high;
}

// Takes the first match in queue order. When removing, the message's global key snapshot goes to
// keys.TakeHook, and input messages go to TakeInput, before the entry is erased. A peek only
// copies the message out.
bool QueueTake(std::deque<QueuedMessage>& queue, MSG* out, HWND filter, UINT low, UINT high, bool remove,
               bool isInput) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!QueueMatches(it->msg, filter, low, high)) continue;
    *out = it->msg;
    if (remove) {
      WindowSystem& sys = Sys();
      if (it->globalKeys) sys.keys.TakeHook(it->msg, it->globalKeys);
      if (isInput) sys.keys.TakeInput(it->msg);
      queue.erase(it);
    }
    return true;
  }
  return false;
}

// One pass over the queue; false when nothing matched.
bool QueueFetch(MSG* msg, HWND filter, UINT low, UINT high, bool remove) {
  // Sends from other threads are handled before anything is fetched, so a blocked sender does not
  // wait behind posted traffic. DrainBackend then moves pending backend events into raw.
  PumpPendingSends();
  DrainBackend();
  // Raw input is routed one event at a time, when it is due, so that capture and focus changes
  // made while handling one event apply to the next. Routing may post messages.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(QueueData().mutex);
      if (QueueTake(QueueData().posted, msg, filter, low, high, remove, false)) return true;
    }
    if (QueueTake(QueueData().input, msg, filter, low, high, remove, true)) return true;
    // The loop ends only when posted and input hold no match and raw is empty. Each routed event
    // may add to either queue, and the next pass checks them again.
    if (QueueData().raw.empty()) break;
    RawEvent e = std::move(QueueData().raw.front());
    QueueData().raw.pop_front();
    ProcessRawEvent(e);
  }
  // Quit is a flag, not a queue entry. It is reported only after posted and input have no match,
  // and several PostQuitMessage calls give one WM_QUIT with the last code. A peek without remove
  // leaves the flag set.
  if (QueueData().quitPending && (low == 0 && high == 0 ? true : (WM_QUIT >= low && WM_QUIT <= high))) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(QueueData().quitCode), 0, WindowTime(), {}};
    if (remove) QueueData().quitPending = false;
    return true;
  }
  // WM_PAINT and WM_TIMER are made up on demand, last, and only when the filter range includes
  // them.
  if ((low == 0 && high == 0) || (WM_PAINT >= low && WM_PAINT <= high))
    if (FindPaintMessage(filter, *msg)) return true;
  if ((low == 0 && high == 0) || (WM_TIMER >= low && WM_TIMER <= high))
    if (Sys().timers.TakeDue(filter, *msg)) return true;
  return false;
}

bool QueueHasWork() {
  std::lock_guard<std::mutex> lock(QueueData().mutex);
  // Pending paints and timers do not count here; callers bound their wait by the timers' NextDelay
  // instead.
  return !QueueData().posted.empty() || !QueueData().crossSends.empty() || !QueueData().input.empty() || !QueueData().raw.empty();
}

// Blocks until a descriptor is readable, a post arrives or the timeout passes. Returns the index
// of the readable descriptor, count for queue work, -1 for a timeout.
int QueueWait(const int* descriptors, DWORD count, DWORD milliseconds) {
  WindowSystem& sys = Sys();
  std::vector<pollfd> fds;
  // Caller descriptors take indexes 0..count-1, followed by the wake descriptor and then the
  // backend's descriptor if it has one.
  for (DWORD i = 0; i < count; ++i) fds.push_back(pollfd{descriptors[i], POLLIN, 0});
  fds.push_back(pollfd{QueueData().wakeFd, POLLIN, 0});
  int backendFd = sys.backend->EventDescriptor();
  if (backendFd >= 0) fds.push_back(pollfd{backendFd, POLLIN, 0});
  // INFINITE maps to poll's -1 (no timeout). Larger finite waits are capped so they fit in an int.
  int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
  int n = ::poll(fds.data(), fds.size(), timeout);
  // A poll error is reported the same way as a timeout.
  if (n <= 0) return -1;
  for (DWORD i = 0; i < count; ++i)
    if (fds[i].revents & POLLIN) return static_cast<int>(i);
  // This point is reached when only the wake or backend descriptor (or an error state) fired. If a
  // caller descriptor fired first, the wake count is left set, and the next wait returns at once.
  QueueClearWake();
  return static_cast<int>(count);
}

// The pointer position is read only on the UI thread; posts from other threads keep a zero point.
// Only those other threads need to wake the UI thread, which otherwise sees the post on its next
// fetch.
bool QueuePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
               std::shared_ptr<std::array<BYTE, 256>> keys = nullptr) {
  WindowSystem& sys = Sys();
  QueuedMessage q;
  q.msg = MSG{hwnd, message, wParam, lParam, WindowTime(), {}};
  if (QueueOnUiThread()) q.msg.pt = sys.backend->PointerPosition();
  q.globalKeys = std::move(keys);
  {
    std::lock_guard<std::mutex> lock(QueueData().mutex);
    QueueData().posted.push_back(std::move(q));
  }
  if (!QueueOnUiThread()) QueueWake();
  return true;
}

}  // namespace

namespace zurerer::window {

// Input goes into its own list, not posted, so every posted message is fetched before any input
// message.
void PostInput(const MSG& msg) { QueueData().input.push_back(QueuedMessage{msg, nullptr}); }

void NotifyHookMessage(const MSG& msg, const std::shared_ptr<std::array<BYTE, 256>>& keys) {
  QueuePost(msg.hwnd, msg.message, msg.wParam, msg.lParam, keys);
}

// Each send is popped under the lock and then run without it, so the handler may post or send
// again. Setting the promise releases the sender blocked in future.get() or wait_for. Sends queued
// while a handler ran are handled in the same loop.
void PumpPendingSends() {
  for (;;) {
    std::shared_ptr<CrossThreadSend> send;
    {
      std::lock_guard<std::mutex> lock(QueueData().mutex);
      if (QueueData().crossSends.empty()) return;
      send = QueueData().crossSends.front();
      QueueData().crossSends.pop_front();
    }
    bool outer = tlsInCrossSend;
    tlsInCrossSend = true;
    LRESULT r = CallWindow(send->msg.hwnd, send->msg.message, send->msg.wParam, send->msg.lParam);
    tlsInCrossSend = outer;
    send->result.set_value(r);
  }
}

void DrainBackend() {
  std::vector<RawEvent> events;
  Sys().backend->TakeEvents(events);
  for (RawEvent& e : events) QueueData().raw.push_back(std::move(e));
}

}  // namespace zurerer::window

namespace {

// One table for window messages and clipboard formats, as on the platform. The number derives
// from the name so that another process of ours finds the same number for the same name.
struct RegisteredNames {
  // byName is keyed by the lower-case name and byId holds the spelling first registered, so one
  // number serves every casing of a name.
  std::mutex mutex;
  std::map<std::u16string, UINT> byName;  // by the lower-case name
  std::map<UINT, std::u16string> byId;    // the name as first registered
};

std::u16string RegisteredKey(const std::u16string& name) {
  std::u16string key = name;
  for (char16_t& c : key) c = WideToLower(c);
  return key;
}

RegisteredNames& Registered() {
  static RegisteredNames names;
  return names;
}

}  // namespace

std::u16string zurerer::window::RegisteredName(UINT id) {
  RegisteredNames& r = Registered();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.byId.find(id);
  // An id that was never registered gives an empty string.
  return found == r.byId.end() ? std::u16string() : found->second;
}

UINT zurerer::window::RegisteredId(const std::u16string& name) {
  RegisteredNames& r = Registered();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.byName.find(RegisteredKey(name));
  // An unknown name gives 0, which RegisterWindowMessageW never hands out.
  return found == r.byName.end() ? 0 : found->second;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  // Null, empty and integer-resource values (a number passed in the pointer) are rejected.
  if (!name || IS_INTRESOURCE(name) || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key = RegisteredKey(name);
  RegisteredNames& r = Registered();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.byName.find(key);
  if (found != r.byName.end()) return found->second;
  // The id comes from a hash of the lower-case key, taken modulo 0x3FFF, so it lies in
  // 0xC000..0xFFFE. If the id is already taken, the next one is tried, wrapping from 0xFFFE back
  // to 0xC000.
  std::uint32_t hash = 2166136261u;
  for (char16_t c : key) hash = (hash ^ c) * 16777619u;
  UINT id = 0xC000 + hash % 0x3FFF;
  while (r.byId.count(id)) id = id == 0xFFFE ? 0xC000 : id + 1;
  r.byName[key] = id;
  r.byId[id] = name;
  return id;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& sys = Sys();
  if (hwnd == HWND_BROADCAST) {
    // topLevels is copied because a handler may create or destroy windows during the broadcast. A
    // broadcast always returns 0.
    std::vector<HWND> tops = sys.topLevels;
    for (HWND h : tops) SendMessageW(h, message, wParam, lParam);
    return 0;
  }
  if (!GetWnd(hwnd)) {
    SetLastError(kQueueErrorInvalidWindow);
    return 0;
  }
  // On the UI thread the window procedure runs directly. From any other thread the message is
  // queued, the UI thread is woken, and the caller blocks with no time limit until
  // PumpPendingSends sets the result.
  if (QueueOnUiThread()) return CallWindow(hwnd, message, wParam, lParam);
  auto send = std::make_shared<CrossThreadSend>();
  send->msg = MSG{hwnd, message, wParam, lParam, 0, {}};
  auto future = send->result.get_future();
  {
    std::lock_guard<std::mutex> lock(QueueData().mutex);
    QueueData().crossSends.push_back(send);
  }
  QueueWake();
  return future.get();
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
  if (!GetWnd(hwnd)) {
    SetLastError(kQueueErrorInvalidWindow);
    return 0;
  }
  if (QueueOnUiThread()) {
    LRESULT r = CallWindow(hwnd, message, wParam, lParam);
    if (result) *result = static_cast<DWORD_PTR>(r);
    return 1;
  }
  auto send = std::make_shared<CrossThreadSend>();
  send->msg = MSG{hwnd, message, wParam, lParam, 0, {}};
  auto future = send->result.get_future();
  {
    std::lock_guard<std::mutex> lock(QueueData().mutex);
    QueueData().crossSends.push_back(send);
  }
  QueueWake();
  // On a timeout the send stays queued and still runs later, but result is not written and 0 is
  // returned. A completed send returns 1.
  if (future.wait_for(std::chrono::milliseconds(timeout)) != std::future_status::ready) {
    SetLastError(kQueueErrorTimeout);
    return 0;
  }
  LRESULT r = future.get();
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& sys = Sys();
  if (hwnd == HWND_BROADCAST) {
    // The window tree belongs to the UI thread.
    if (!QueueOnUiThread()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    for (HWND h : sys.topLevels) QueuePost(h, message, wParam, lParam);
    return TRUE;
  }
  // A null hwnd is allowed and becomes a thread message, which GetMessageW with a -1 filter can
  // pick out.
  if (hwnd && !sys.windows.Contains(hwnd)) {
    SetLastError(kQueueErrorInvalidWindow);
    return FALSE;
  }
  return QueuePost(hwnd, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the UI thread's id is accepted, because there is one queue.
  if (threadId != Sys().uiThreadId) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return QueuePost(nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  // Sets the flag only; the quit is picked up by the next fetch.
  QueueData().quitPending = true;
  QueueData().quitCode = exitCode;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // A null MSG gives -1, the error return, even though the type is BOOL.
  if (!msg) return -1;
  for (;;) {
    if (QueueFetch(msg, hwnd, filterMin, filterMax, true)) {
      // The removed message becomes current, which GetMessagePos and GetMessageTime read.
      QueueData().current = *msg;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // Before blocking, drawing is presented and an idle step may run; if a step ran, the loop
    // fetches again rather than sleeping.
    PresentAll();
    if (RunIdleStep()) continue;
    // Blocks only when nothing is queued, waiting at most until the next timer is due.
    if (!QueueHasWork()) QueueWait(nullptr, 0, Sys().timers.NextDelay());
  }
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  if (QueueFetch(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) {
    // current changes only when the message is removed.
    if (removeFlags & PM_REMOVE) QueueData().current = *msg;
    return TRUE;
  }
  PresentAll();
  return FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  for (;;) {
    // Returns as soon as any message is ready, leaving it in the queue.
    if (QueueFetch(&msg, nullptr, 0, 0, false)) return TRUE;
    PresentAll();
    if (RunIdleStep()) continue;
    if (!QueueHasWork()) QueueWait(nullptr, 0, Sys().timers.NextDelay());
  }
}

DWORD MsgWaitForDescriptors(const int* descriptors, DWORD count, DWORD milliseconds, DWORD) {
  MSG msg;
  // WAIT_OBJECT_0 + count stands for "a message is ready"; lower values name the caller's readable
  // descriptor. The last parameter is not used.
  if (QueueFetch(&msg, nullptr, 0, 0, false)) return WAIT_OBJECT_0 + count;
  PresentAll();
  DWORD delay = std::min(milliseconds, Sys().timers.NextDelay());
  int r = QueueWait(descriptors, count, delay);
  if (r >= 0 && static_cast<DWORD>(r) < count) return WAIT_OBJECT_0 + static_cast<DWORD>(r);
  // A wait that woke for queue work, or a timeout after which a timer fell due, still reports a
  // message.
  if (r >= 0 || QueueFetch(&msg, nullptr, 0, 0, false)) return WAIT_OBJECT_0 + count;
  return WAIT_TIMEOUT;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // F1 asks for help: the window gets WM_KEYF1 next, which DefWindowProc turns into WM_HELP.
  if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F1)) {
    QueuedMessage q;
    q.msg = MSG{msg->hwnd, WM_KEYF1, 0, 0, msg->time, msg->pt};
    std::lock_guard<std::mutex> lock(QueueData().mutex);
    // Generated messages go to the front of posted, so they are fetched next, ahead of earlier
    // posts.
    QueueData().posted.push_front(std::move(q));
    return TRUE;
  }
  // A display with an input method sends the characters itself.
  if (Sys().backend->ReportsTypedText()) return FALSE;
  int vk = static_cast<int>(msg->wParam);
  // The high bit of GetKeyState means the key is held; the low bit means the toggle (caps lock) is
  // on.
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 0x0001) != 0;
  char16_t ch = 0;
  if (vk >= 'A' && vk <= 'Z') {
    // With control held a letter gives a control code, so Ctrl+C gives 3. Otherwise shift != caps
    // picks upper case; Shift with caps lock on gives lower case.
    if (control) ch = static_cast<char16_t>(vk - 'A' + 1);
    else ch = static_cast<char16_t>((shift != caps) ? vk : vk - 'A' + 'a');
  } else if (vk >= '0' && vk <= '9') {
    static const char16_t shifted[] = u")!@#$%^&*(";
    // Digits use this fixed shifted row, so Shift+2 gives '@'. Numpad digits ignore shift.
    ch = shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    ch = static_cast<char16_t>('0' + vk - VK_NUMPAD0);
  } else {
    struct KeyChar {
      int vk;
      char16_t plain;
      char16_t shifted;
    };
    static const KeyChar table[] = {
        {VK_SPACE, u' ', u' '},     {VK_RETURN, u'\r', u'\r'},  {VK_BACK, 8, 8},
        {VK_TAB, u'\t', u'\t'},     {VK_ESCAPE, 27, 27},        {VK_OEM_1, u';', u':'},
        {VK_OEM_PLUS, u'=', u'+'},  {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},
        {VK_OEM_4, u'[', u'{'},     {VK_OEM_5, u'\\', u'|'},    {VK_OEM_6, u']', u'}'},
        {VK_OEM_7, u'\'', u'"'},    {VK_MULTIPLY, u'*', u'*'},  {VK_ADD, u'+', u'+'},
        {VK_SUBTRACT, u'-', u'-'},  {VK_DECIMAL, u'.', u'.'},   {VK_DIVIDE, u'/', u'/'},
    };
    for (const KeyChar& k : table)
      if (k.vk == vk) ch = shift ? k.shifted : k.plain;
  }
  // Keys with no character, such as arrows or function keys, post nothing and return FALSE.
  if (!ch) return FALSE;
  QueuedMessage q;
  // A system key down becomes WM_SYSCHAR; the key message's lParam is kept.
  q.msg = MSG{msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam, msg->time, msg->pt};
  std::lock_guard<std::mutex> lock(QueueData().mutex);
  QueueData().posted.push_front(std::move(q));
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  WindowSystem& sys = Sys();
  // A timer message carrying a callback in lParam calls the callback directly, with no check that
  // hwnd is still alive.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), WindowTime());
    return 0;
  }
  if (!GetWnd(msg->hwnd)) return 0;
  // A hook message is handled under the global keyboard state it was seen with.
  return sys.keys.Handle(*msg, [&] { return CallWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam); });
}

DWORD GetMessagePos() {
  const MSG& m = QueueData().current;
  // Each coordinate is cut to 16 bits; a negative x keeps its sign when read back as a signed
  // short.
  return MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(QueueData().current.time); }

// Reports only sends that came from another thread.
BOOL InSendMessage() { return tlsInCrossSend ? TRUE : FALSE; }

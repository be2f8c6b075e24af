/*
 * Lets a second run of the program reach the first through a Unix socket in the user's runtime
 * folder. StartInstanceChannel binds the socket, creates a hidden window on the calling thread and
 * starts a listener thread that serves one connection at a time from the same user. Each request
 * (header, then UTF-16 text) is posted to the hidden window, carried out when that thread's
 * message loop dispatches it, and answered while the listener waits. InstanceChannel is the client
 * side: a successful find fixes the window that later send and front requests on that connection
 * act on.
 */
#include "platform/services/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/Threads.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"

namespace zurerer::services {
namespace {

// A request: kind, a, b, the length of the text in UTF-16 units, the text. An answer: ok, result.
constexpr UINT kInstanceFind = 1;
constexpr UINT kInstanceSend = 2;
constexpr UINT kInstanceFront = 3;
// At most 32768 UTF-16 units, i.e. 65536 bytes of text per request.
constexpr std::uint32_t kInstanceMaxText = 32768;
// Each poll in InstanceIo waits at most 10 seconds for the peer.
constexpr int kInstanceIoMs = 10000;
constexpr UINT kInstanceRequestMessage = WM_APP + 0x3A1;

// 24 bytes with b at offset 8; both ends are this same code, so the layout matches on both sides.
struct InstanceHeader {
  std::uint32_t kind;
  std::uint32_t a;
  std::uint64_t b;
  std::uint32_t textUnits;
  std::uint32_t reserved;
};

struct InstanceAnswer {
  std::uint32_t ok;
  std::uint32_t reserved;
  std::int64_t result;
};

// Empty when there is no runtime folder; InstanceFillAddress then fails, so nothing is bound or
// connected.
std::string InstanceSocketPath() {
  std::string folder = UserRuntimeFolder();
  return folder.empty() ? std::string() : folder + "/zurerer-instance.sock";
}

bool InstanceFillAddress(sockaddr_un& addr, const std::string& path) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The path must leave room for its terminating zero inside sun_path.
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Both the server and the client require the process at the other end to run under our user id.
bool InstancePeerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// Whole reads and writes with a deadline per call, so a silent peer never holds us.
bool InstanceIo(int fd, void* data, std::size_t size, bool write) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    pollfd pfd{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
    // A timeout, an error or an interrupted poll all end the transfer with false.
    if (::poll(&pfd, 1, kInstanceIoMs) <= 0) return false;
    // MSG_NOSIGNAL makes a closed peer an error return instead of SIGPIPE.
    ssize_t n = write ? ::send(fd, p, size, MSG_NOSIGNAL) : ::recv(fd, p, size, 0);
    // A read of 0 means the peer closed; short transfers just loop, e.g. a 24-byte header arriving
    // as 10 and 14 bytes.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Lives on the listener thread's stack; the user-interface thread reaches it only through the
// waiting map, and found points at InstanceServe's per-connection window.
struct InstanceRequest {
  InstanceHeader header{};
  std::u16string text;
  HWND* found = nullptr;  // the connection's window
  InstanceAnswer answer{};
  bool done = false;
};

// The mutex guards waiting, nextId and each request's done flag; connection is atomic because
// StopInstanceChannel reads it from another thread, and the stopFd pipe wakes the listener's poll.
struct InstanceServer {
  std::mutex mutex;
  std::condition_variable settled;
  std::atomic<bool> stop{false};
  int listenFd = -1;
  std::atomic<int> connection{-1};
  int stopFd[2] = {-1, -1};
  HWND window = nullptr;
  std::thread listener;
  std::map<LPARAM, InstanceRequest*> waiting;
  LPARAM nextId = 1;
  std::u16string handedOver;
};

InstanceServer& Server() {
  static InstanceServer server;
  return server;
}

struct InstanceFindSearch {
  UINT message;
  UINT timeout;
  HWND found;
};

BOOL InstanceFindProc(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<InstanceFindSearch*>(param);
  // Skips our own hidden window, so a running instance never finds itself.
  if (hwnd == Server().window) return TRUE;
  DWORD_PTR result = 0;
  // Only a window that answers the registered message with that same value counts;
  // SMTO_ABORTIFHUNG and the timeout bound each window's cost, e.g. a = 500 allows 500 ms per
  // window, and returning FALSE stops at the first match.
  if (SendMessageTimeoutW(hwnd, search->message, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, search->timeout, &result) &&
      result == search->message) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// On the user-interface thread.
void InstanceCarryOut(InstanceRequest& r) {
  HWND& found = *r.found;
  switch (r.header.kind) {
    case kInstanceFind: {
      // A message that cannot be registered gives 0: no search, and the answer's ok stays 0.
      InstanceFindSearch search{RegisterWindowMessageW(r.text.c_str()), r.header.a, nullptr};
      if (search.message) EnumWindows(InstanceFindProc, reinterpret_cast<LPARAM>(&search));
      found = search.found;
      r.answer.ok = found != nullptr;
      break;
    }
    case kInstanceSend: {
      UINT message = r.header.a;
      // Only WM_COMMAND and WM_USER through 0x7FFF pass; anything else is refused with ok 0.
      bool allowed = message == WM_COMMAND || (message >= WM_USER && message <= 0x7FFF);
      if (!allowed || !IsWindow(found)) break;
      // The text is readable through HandedOverPath only while the target handles the message; it
      // is cleared right after.
      Server().handedOver = r.text;
      r.answer.result = SendMessageW(found, message, static_cast<WPARAM>(r.header.b), 0);
      Server().handedOver.clear();
      r.answer.ok = 1;
      break;
    }
    case kInstanceFront:
      if (!IsWindow(found)) break;
      SetForegroundWindow(found);
      // A minimised window is also restored after being brought forward.
      if (IsIconic(found)) ShowWindow(found, SW_RESTORE);
      r.answer.ok = 1;
      break;
    default:
      break;
  }
}

LRESULT InstanceWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kInstanceRequestMessage) return DefWindowProcW(hwnd, message, wParam, lParam);
  InstanceServer& server = Server();
  InstanceRequest* request = nullptr;
  {
    std::lock_guard<std::mutex> lock(server.mutex);
    auto it = server.waiting.find(lParam);
    // A request already given up after a stop has left the map, so its late message does nothing.
    if (it == server.waiting.end()) return 0;
    request = it->second;
  }
  // Carried out without the lock, so the listener can keep waiting on the mutex meanwhile.
  InstanceCarryOut(*request);
  {
    std::lock_guard<std::mutex> lock(server.mutex);
    // Set under the mutex so the waiter's predicate cannot miss the notification.
    request->done = true;
  }
  server.settled.notify_all();
  return 0;
}

// On the listener thread: hands the request to the user-interface thread and waits for it.
bool InstanceForward(InstanceRequest& request) {
  InstanceServer& server = Server();
  LPARAM id;
  {
    std::lock_guard<std::mutex> lock(server.mutex);
    id = server.nextId++;
    // Ids count up from 1, so each posted message names exactly one request.
    server.waiting[id] = &request;
  }
  PostMessageW(server.window, kInstanceRequestMessage, 0, id);
  std::unique_lock<std::mutex> lock(server.mutex);
  // Wakes when the request is done or a stop began; on a stop it returns false and the connection
  // is dropped.
  server.settled.wait(lock, [&] { return request.done || server.stop; });
  // Erased before returning so the map never keeps a pointer to the caller's dead request.
  server.waiting.erase(id);
  return request.done;
}

void InstanceServe(int fd) {
  // Starts null, so send or front requests before a successful find fail IsWindow; a later find
  // replaces it.
  HWND found = nullptr;
  for (;;) {
    InstanceRequest request;
    request.found = &found;
    if (!InstanceIo(fd, &request.header, sizeof request.header, false)) return;
    // Oversized text ends the connection before anything is allocated.
    if (request.header.textUnits > kInstanceMaxText) return;
    request.text.resize(request.header.textUnits);
    // Two bytes per unit: 5 units are read as 10 bytes.
    if (!request.text.empty() && !InstanceIo(fd, request.text.data(), request.text.size() * 2, false)) return;
    if (!InstanceForward(request)) return;
    if (!InstanceIo(fd, &request.answer, sizeof request.answer, true)) return;
  }
}

void InstanceListen() {
  InstanceServer& server = Server();
  while (!server.stop) {
    pollfd fds[2] = {{server.listenFd, POLLIN, 0}, {server.stopFd[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop pipe being readable ends the listener even if a connection is also waiting.
    if (fds[1].revents) return;
    int fd = ::accept4(server.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // One connection at a time: a second instance lives only for a moment.
    server.connection = fd;
    // A peer under another user id is closed without a byte read.
    if (InstancePeerIsUs(fd)) InstanceServe(fd);
    server.connection = -1;
    ::close(fd);
  }
}

}  // namespace

// True when already started; false when another instance answers, which tells the caller it is the
// second run.
bool StartInstanceChannel() {
  InstanceServer& server = Server();
  if (server.listenFd >= 0) return true;
  std::string path = InstanceSocketPath();
  sockaddr_un addr;
  if (!InstanceFillAddress(addr, path)) return false;
  {
    InstanceChannel probe;
    // The probe comes before the unlink so a live server's socket is never removed; a leftover
    // file goes only when nobody answers.
    if (probe.Connect()) return false;
  }
  ::unlink(path.c_str());  // left by a run that ended without closing it
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // umask 0077 during bind leaves the socket file usable only by our user; the old mask is
  // restored at once.
  mode_t old = ::umask(0077);
  bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old);
  if (!bound || ::listen(fd, 4) != 0 || ::pipe2(server.stopFd, O_CLOEXEC) != 0) {
    ::close(fd);
    return false;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = InstanceWindowProc;
  wc.lpszClassName = u"ZurererInstanceChannel";
  RegisterClassW(&wc);
  server.window = CreateWindowExW(0, u"ZurererInstanceChannel", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  nullptr, nullptr);
  // listenFd is set last; its being non-negative is what both start and stop test.
  server.listenFd = fd;
  server.stop = false;
  server.listener = std::thread(InstanceListen);
  return true;
}

void StopInstanceChannel() {
  InstanceServer& server = Server();
  if (server.listenFd < 0) return;
  {
    std::lock_guard<std::mutex> lock(server.mutex);
    // Setting stop under the mutex and notifying wakes an InstanceForward still waiting for the
    // user-interface thread.
    server.stop = true;
  }
  server.settled.notify_all();
  char one = 1;
  (void)!::write(server.stopFd[1], &one, 1);
  // Only the reading side is shut, which wakes a listener waiting for the next request: an answer
  // it is writing (the one to the request that ended the program) still reaches the other side.
  int connection = server.connection;
  if (connection >= 0) ::shutdown(connection, SHUT_RD);
  // Joined before the descriptors close, so the listener never polls a closed or reused
  // descriptor.
  server.listener.join();
  ::close(server.listenFd);
  ::close(server.stopFd[0]);
  ::close(server.stopFd[1]);
  server.listenFd = server.stopFd[0] = server.stopFd[1] = -1;
  ::unlink(InstanceSocketPath().c_str());
  DestroyWindow(server.window);
  server.window = nullptr;
}

// A copy; non-empty only while a send request is being dispatched.
std::u16string HandedOverPath() { return Server().handedOver; }

InstanceChannel::~InstanceChannel() {
  if (socket_ >= 0) ::close(socket_);
}

bool InstanceChannel::Connect() {
  if (socket_ >= 0) return true;
  sockaddr_un addr;
  if (!InstanceFillAddress(addr, InstanceSocketPath())) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The server must also run under our user id, or the connection is dropped.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !InstancePeerIsUs(fd)) {
    ::close(fd);
    return false;
  }
  socket_ = fd;
  return true;
}

bool InstanceChannel::Request(UINT kind, UINT a, std::uint64_t b, const std::u16string& text, LRESULT* result) {
  if (socket_ < 0 || text.size() > kInstanceMaxText) return false;
  InstanceHeader header{kind, a, b, static_cast<std::uint32_t>(text.size()), 0};
  InstanceAnswer answer{};
  bool sent = InstanceIo(socket_, &header, sizeof header, true) &&
              (text.empty() || InstanceIo(socket_, const_cast<char16_t*>(text.data()), text.size() * 2, true)) &&
              InstanceIo(socket_, &answer, sizeof answer, false);
  // Any failed transfer closes the socket, so later requests fail until Connect succeeds again.
  if (!sent) {
    ::close(socket_);
    socket_ = -1;
    return false;
  }
  // The result is written even when ok is 0; the return value is ok alone.
  if (result) *result = static_cast<LRESULT>(answer.result);
  return answer.ok != 0;
}

bool InstanceChannel::FindWindow(LPCWSTR name, UINT timeoutPerWindow) {
  if (!name || !*name) return false;
  // The timeout applies to each window asked, not to the whole search.
  return Request(kInstanceFind, timeoutPerWindow, 0, name, nullptr);
}

bool InstanceChannel::Send(UINT message, WPARAM wParam, LPCWSTR path, LRESULT* result) {
  // A null path sends no text at all.
  return Request(kInstanceSend, message, wParam, path ? std::u16string(path) : std::u16string(), result);
}

// Acts on the window found by the last successful find on this connection.
bool InstanceChannel::BringToFront() { return Request(kInstanceFront, 0, 0, {}, nullptr); }

}  // namespace zurerer::services

// The single-instance channel between two runs of the program by the same user: a Unix socket in
// the user's private runtime folder. The running instance listens; a second one connects, finds the
// running instance's window that answers a registered message, sends it a command (with a path
// handed over) and brings it to the front. Each side checks that the other is the same user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace zurerer::services {

// The running instance: listens from now on. Requests are carried out on the calling (user
// interface) thread while it dispatches its messages. False when the socket cannot be made or
// another instance already listens.
bool StartInstanceChannel();
void StopInstanceChannel();

// While a message sent with a path is handled: that path; empty otherwise.
std::u16string HandedOverPath();

// The second instance.
class InstanceChannel {
 public:
  InstanceChannel() = default;
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;
  ~InstanceChannel();

  // False when no instance of this user listens.
  bool Connect();
  // Sends the registered message `name` to each top-level window of the running instance (waiting
  // at most `timeoutPerWindow` ms for each); true when one answers with the message's own id: that
  // window receives what follows.
  bool FindWindow(LPCWSTR name, UINT timeoutPerWindow);
  // SendMessageW(window, message, wParam, 0) in the running instance, with `path` (may be NULL)
  // readable there through HandedOverPath(). Only WM_COMMAND and the program's own messages
  // (WM_USER to 0x7FFF) are carried. False when the channel failed or the message was refused.
  bool Send(UINT message, WPARAM wParam, LPCWSTR path, LRESULT* result);
  // SetForegroundWindow on the window, and ShowWindow(SW_RESTORE) when it is iconic.
  bool BringToFront();

 private:
  bool Request(UINT kind, UINT a, std::uint64_t b, const std::u16string& text, LRESULT* result);
  int socket_ = -1;
};

}  // namespace zurerer::services

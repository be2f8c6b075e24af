// The one private X server and test client of a test process, made before the window system and
// ended after it.
#pragma once

#include <functional>
#include <string>

#include "platform/window/WinUser.h"
#include "tests/e2e/XTestClient.h"
#include "tests/e2e/XvfbSession.h"

namespace e2e {

struct Session {
  XvfbSession server;
  XTestClient client;
  std::string error;
  bool up = false;
  bool compositor = false;  // a compositing manager blends windows
};

// ZURERER_E2E_DESKTOP names what runs on the server besides us: "openbox" (a window manager) or
// "picom" (a compositor, XRender back end); empty for a bare server.

Session& TheSession();

// Registers a plain window class of the procedure under the name, once per process; false when
// it cannot be registered.
bool EnsureWindowClass(const char16_t* name, WNDPROC proc);
// Runs our message loop until done() holds, for at most limitMs of real time; false when it never did.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000);
void PumpFor(int ms);
// Writes the screen to $TMPDIR/<test name>.png when the running test has failed, and says where.
void SaveScreenIfFailed();

}  // namespace e2e

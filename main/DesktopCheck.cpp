/*
 * Decides from environment variables alone whether an X display can be reached, with a separate
 * message for Wayland sessions.
 */
#include "main/DesktopCheck.h"

#include <cstdlib>
#include <string_view>

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty value counts as unset, so DISPLAY= still yields a message.
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string MissingDesktopLine() {
  const char* backend = std::getenv("ZURERER_BACKEND");
  if ((backend && std::string_view(backend) == "headless") || Set("DISPLAY")) return {};
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if (Set("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland"))
    return "zurerer: this Wayland session offers no X11 (DISPLAY is not set); an X11 session with XInput2 is "
           "needed (Xorg, or XWayland).";
  return "zurerer: no X display (DISPLAY is not set); an X11 session with XInput2 is needed.";
}

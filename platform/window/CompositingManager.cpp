/*
 * Asks the display back end whether a compositing manager runs.
 */
#include "platform/window/CompositingManager.h"

#include "platform/window/WindowSystem.h"

namespace zurerer::window {

bool CompositingManagerRuns() { return Sys().backend->CompositorRunning(); }

}  // namespace zurerer::window

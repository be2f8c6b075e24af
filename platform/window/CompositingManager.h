// Whether a compositing manager runs on the screen. Without one, see-through drawing (a window's
// constant alpha, its colour key) shows opaque, though colour-keyed pixels still let clicks
// through; the program can say so.
#pragma once

namespace zurerer::window {

bool CompositingManagerRuns();

}  // namespace zurerer::window

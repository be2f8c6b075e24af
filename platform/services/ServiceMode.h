// Which implementation serves the desktop services: the logging fakes (the headless back end, as
// with ZURERER_BACKEND=headless) or the real ones (GStreamer, ALSA, the opener, the runtime socket).
#pragma once

namespace zurerer::services {

// True when the fakes serve the calls: ZURERER_BACKEND=headless, unless a test chose otherwise.
bool FakeServices();

}  // namespace zurerer::services

// Reading another program's selection (the clipboard, a drag's data): the owner is asked for one
// target and its answer is taken whole, also when it comes in pieces (INCR), within bounded waits.
// The answers arrive on one window of ours; other events stay queued for the event loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

struct _XDisplay;

namespace zurerer::window {

struct X11SelectionData {
  unsigned long type = 0;  // the data's type (an atom)
  int format = 0;          // 8, 16 or 32: the size of its items in bits
  // The items, 16- and 32-bit ones as 2 and 4 bytes each, low byte first.
  std::vector<BYTE> bytes;
};

class X11SelectionReader {
 public:
  // `window` receives the answers and must select PropertyChangeMask.
  X11SelectionReader(_XDisplay* display, unsigned long window);

  // The data of `selection` as `target`, asked for at `time` (0: the current time). Fails when the
  // owner refuses, a piece takes longer than two seconds to come, the time `end` passes or the
  // data grows beyond maxBytes.
  bool Read(unsigned long selection, unsigned long target, unsigned long time,
            std::chrono::steady_clock::time_point end, std::size_t maxBytes, X11SelectionData& out);

 private:
  _XDisplay* display_;
  unsigned long window_;
  unsigned long property_;
};

}  // namespace zurerer::window

// Shared pieces of the board list and picker tests: a visible host window that records the messages
// its popups post to it, screen colours, and queue draining.
#pragma once

#include <vector>

#include "framework/ui/CWnd.h"

namespace popuptest {

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted& other) const = default;
};

// A visible popup window at (x, y) of the given size; messages from WM_USER up are recorded.
class Host : public CWnd {
 public:
  Host(int x, int y, int cx, int cy);
  ~Host() override;
  std::vector<Posted> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The screen pixel at (x, y) as a COLORREF (0x00BBGGRR).
COLORREF ScreenColor(int x, int y);

// Handles what is queued now (quit messages included) and paints what is pending.
void Settle();

}  // namespace popuptest

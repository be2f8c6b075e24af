// Shared pieces of the kit tests: a top-level window that records the commands it receives,
// screen colours in COLORREF form, and queue draining between tests.
#pragma once

#include <ostream>
#include <vector>

#include "framework/ui/CWnd.h"

// Texts print as text in test failures.
void PrintTo(const CString& text, std::ostream* os);

namespace kittest {

// A visible popup window at (x, y) of the given size whose WM_COMMANDs are recorded.
class CommandHost : public CWnd {
 public:
  CommandHost(int x, int y, int cx, int cy);
  ~CommandHost() override;
  std::vector<UINT> commands;
  std::vector<UINT> notifications;  // WM_NOTIFY codes
  std::vector<UINT> scrolls;        // WM_HSCROLL codes

 protected:
  // Records every command after the control that sent it has seen it reflected.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The screen pixel at (x, y) as a COLORREF (0x00BBGGRR).
COLORREF ScreenColor(int x, int y);

// Handles what is queued now (quit messages included) and paints what is pending.
void Settle();

}  // namespace kittest

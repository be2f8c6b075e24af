/*
 * Matches a key or character message against a copied accelerator table, sending WM_COMMAND for
 * the first matching entry. Key-downs compare Ctrl, Shift and Alt with the keys held; characters
 * compare only Alt.
 */
#include "platform/window/Accelerators.h"

#include <vector>

namespace {

// The high bit of GetKeyState is set while the key is down.
bool AccelKeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

bool AccelEntryMatches(const ACCEL& entry, const MSG& msg) {
  const bool alt = AccelKeyHeld(VK_MENU);
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != (msg.wParam & 0xFFFF)) return false;
    return ((entry.fVirt & FCONTROL) != 0) == AccelKeyHeld(VK_CONTROL) &&
           ((entry.fVirt & FSHIFT) != 0) == AccelKeyHeld(VK_SHIFT) && ((entry.fVirt & FALT) != 0) == alt;
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    if ((entry.fVirt & FVIRTKEY) || entry.key != (msg.wParam & 0xFFFF)) return false;
    // A WM_SYSCHAR counts as Alt held even when the key state says otherwise.
    return ((entry.fVirt & FALT) != 0) == (alt || msg.message == WM_SYSCHAR);
  }
  return false;
}

}  // namespace

int TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg || !table || !IsWindow(hwnd)) return 0;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
      msg->message != WM_SYSCHAR)
    return 0;
  // A null buffer asks only for the number of entries.
  const int count = CopyAcceleratorTableW(table, nullptr, 0);
  if (count <= 0) return 0;
  std::vector<ACCEL> entries(static_cast<std::size_t>(count));
  const int copied = CopyAcceleratorTableW(table, entries.data(), count);
  // Uses the count actually copied, which may be smaller than the first answer.
  for (int i = 0; i < copied; ++i) {
    if (!AccelEntryMatches(entries[static_cast<std::size_t>(i)], *msg)) continue;
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(entries[static_cast<std::size_t>(i)].cmd, 1), 0);
    return 1;
  }
  return 0;
}

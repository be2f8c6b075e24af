// Translating key messages through an accelerator table into WM_COMMAND.
#pragma once

#include "platform/resource/Accelerators.h"
#include "platform/window/WinUser.h"

// A key-down (WM_KEYDOWN, WM_SYSKEYDOWN) matches the virtual-key entries whose Ctrl, Shift and Alt
// flags equal the keys held now; a character (WM_CHAR, WM_SYSCHAR) matches the character entries
// whose Alt flag equals the Alt key held. The first match is sent to `hwnd` as WM_COMMAND with the
// command in the low word and 1 in the high word, and the message counts as handled (nonzero).
// There is no menu bar, so no menu item can block a command.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg);

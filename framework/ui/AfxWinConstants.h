// The framework's private messages. The window system's dialog, control, scroll-bar and
// notification constants come with platform/window/DialogConstants.h.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/window/DialogConstants.h"
#include "platform/window/WinUser.h"

// The framework's private messages.
constexpr UINT WM_SIZEPARENT = 0x0361;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_KICKIDLE = 0x036A;
// A child's notification reflected back to the child: WM_REFLECT_BASE + the parent's message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

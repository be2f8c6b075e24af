// The test side of the desktop services: choosing the fakes or the real services, and what each
// fake records or lets a test script.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::services::testing {

// Real services (true) or the fakes (false) from now on, whatever ZURERER_BACKEND says.
void UseRealServices(bool real);

// Programs started (argument vectors), as the fakes record them instead of starting them.
std::vector<std::vector<std::string>> SpawnedPrograms();
void ClearSpawnedPrograms();

// The real media player's audio sink element (e.g. "fakesink", which keeps time without a sound
// card); empty for the desktop's default.
void SetMediaAudioSink(const std::string& factory);

// The fake media player: lengths by file (a file without one does not open), every command in
// order ("open <path>", "play <from> <to>", "pause", "close"), and the
// passing of time for the files that play (a play that reaches its end finishes).
void SetFakeMediaLength(const std::string& path, DWORD milliseconds);
void AdvanceFakeMedia(DWORD milliseconds);
std::vector<std::string> FakeMediaLog();
void ClearFakeMedia();

// The fake mixer: present or not, its volume range and value; SetFakeMixerVolume is a change made by
// another program (the open mixers' windows hear of it), FakeMixerVolume what the program set.
void SetFakeMixer(bool present, DWORD minimum, DWORD maximum, DWORD value);
void SetFakeMixerVolume(DWORD value);
DWORD FakeMixerVolume();

// The fake tray: present or not (without it NIM_ADD fails), the icons shown, and a click on one (its
// window gets the callback message with the id and the mouse message).
struct FakeTrayIcon {
  HWND hwnd;
  UINT id;
  UINT callbackMessage;
  HICON icon;
  std::u16string tip;
};
void SetFakeTrayPresent(bool present);
std::vector<FakeTrayIcon> FakeTrayIcons();
bool ClickFakeTrayIcon(HWND hwnd, UINT id, UINT mouseMessage);

}  // namespace zurerer::services::testing

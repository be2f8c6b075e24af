// The media control interface over MediaPlayer: device ids, the flags of each command, and the
// notifications, which belong to the device and not to the player.
#include <sys/stat.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/WideString.h"
#include "platform/services/MediaPlayer.h"
#include "platform/services/Multimedia.h"
#include "platform/services/ServiceMode.h"
#include "platform/window/WinUser.h"

namespace zurerer::services {
namespace {

// What a play with MCI_NOTIFY or MCI_WAIT waits for. Shared with the player's end handler, which
// may run on another thread after the device has gone.
struct MediaPlayRun {
  std::mutex mutex;
  std::condition_variable ended;
  // Set by the end handler or by MediaSettleRun; whichever runs first takes the notification, and
  // the other finds it gone.
  bool done = false;
  HWND notify = nullptr;  // set while a notification is owed
};

struct MediaDevice {
  std::unique_ptr<MediaPlayer> player;
  // The current play, or null when none is pending.
  std::shared_ptr<MediaPlayRun> run;
};

struct MediaDevices {
  std::map<MCIDEVICEID, MediaDevice> open;
  // Where the search for a fresh id starts, so a closed id is not handed out again at once.
  MCIDEVICEID next = 1;
};

MediaDevices& MediaDeviceTable() {
  static MediaDevices devices;
  return devices;
}

// Ends the current run without its end: a notification owed is sent with `outcome`.
void MediaSettleRun(MCIDEVICEID id, MediaDevice& device, WPARAM outcome) {
  if (!device.run) return;
  HWND notify = nullptr;
  {
    std::lock_guard<std::mutex> lock(device.run->mutex);
    notify = device.run->notify;
    device.run->notify = nullptr;
    device.run->done = true;
  }
  device.run->ended.notify_all();
  if (notify) PostMessageW(notify, MM_MCINOTIFY, outcome, static_cast<LPARAM>(id));
  // The device forgets the run here. The end handler keeps its own reference and later finds done
  // set, so it posts nothing.
  device.run.reset();
}

MCIERROR MediaOpen(DWORD_PTR flags, MCI_OPEN_PARMSW* parms) {
  if (!parms) return MCIERR_MISSING_PARAMETER;
  if (!(flags & MCI_OPEN_ELEMENT) || !parms->lpstrElementName || !*parms->lpstrElementName)
    return MCIERR_UNSUPPORTED_FUNCTION;
  // Only regular files: a path naming a pipe or a device would hang the decoder.
  std::string path = ToUtf8(parms->lpstrElementName);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return MCIERR_FILE_NOT_FOUND;
  // Chooses the player by service mode; the device is registered only after the file opened.
  std::unique_ptr<MediaPlayer> player = FakeServices() ? MakeFakeMediaPlayer() : MakeGstMediaPlayer();
  if (MCIERROR err = player->Open(path)) return err;
  MediaDevices& devices = MediaDeviceTable();
  MCIDEVICEID id = devices.next;
  while (id == 0 || devices.open.count(id)) ++id;
  devices.next = id + 1;
  devices.open[id].player = std::move(player);
  parms->wDeviceID = id;
  return 0;
}

MCIERROR MediaPlay(MCIDEVICEID id, MediaDevice& device, DWORD_PTR flags, MCI_PLAY_PARMS* parms) {
  // parms is needed only when a flag reads it, so a bare MCI_WAIT may pass null.
  if ((flags & (MCI_FROM | MCI_TO | MCI_NOTIFY)) && !parms) return MCIERR_MISSING_PARAMETER;
  DWORD length = device.player->Length();
  DWORD from = (flags & MCI_FROM) ? parms->dwFrom : device.player->Position();
  DWORD to = (flags & MCI_TO) ? parms->dwTo : length;
  // Example: for a 5000 ms file, from 6000 is out of range, and so is from 3000 to 2000. A from
  // equal to to is allowed and ends at once.
  if (from > length || to > length || from > to) return MCIERR_OUTOFRANGE;
  MediaSettleRun(id, device, MCI_NOTIFY_SUPERSEDED);
  auto run = std::make_shared<MediaPlayRun>();
  if (flags & MCI_NOTIFY) run->notify = reinterpret_cast<HWND>(parms->dwCallback);
  device.run = run;
  // The handler holds the run, not the device, so it stays valid after the device is closed. It
  // reports success or failure only if the run is not already settled.
  MCIERROR err = device.player->Play(from, to, [run, id](bool reachedEnd) {
    HWND notify = nullptr;
    {
      std::lock_guard<std::mutex> lock(run->mutex);
      if (run->done) return;
      run->done = true;
      notify = run->notify;
      run->notify = nullptr;
    }
    run->ended.notify_all();
    if (notify)
      PostMessageW(notify, MM_MCINOTIFY, reachedEnd ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_FAILURE,
                   static_cast<LPARAM>(id));
  });
  if (err) {
    device.run.reset();
    return err;
  }
  // Returns when the play ends or the run is settled; an empty range has already set done inside
  // Play.
  if (flags & MCI_WAIT) {
    std::unique_lock<std::mutex> lock(run->mutex);
    run->ended.wait(lock, [&] { return run->done; });
  }
  return 0;
}

MCIERROR MediaStatus(MediaDevice& device, DWORD_PTR flags, MCI_STATUS_PARMS* parms) {
  // Only length and position are served, both in milliseconds from the player.
  if (!parms || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  switch (parms->dwItem) {
    case MCI_STATUS_LENGTH:
      parms->dwReturn = device.player->Length();
      return 0;
    case MCI_STATUS_POSITION:
      parms->dwReturn = device.player->Position();
      return 0;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

}  // namespace
}  // namespace zurerer::services

MCIERROR mciSendCommandW(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  using namespace zurerer::services;
  // Open is the only message that needs no open device id.
  if (message == MCI_OPEN) return MediaOpen(flags, reinterpret_cast<MCI_OPEN_PARMSW*>(parameters));
  MediaDevices& devices = MediaDeviceTable();
  auto it = devices.open.find(id);
  if (it == devices.open.end()) return MCIERR_INVALID_DEVICE_ID;
  MediaDevice& device = it->second;
  auto* generic = reinterpret_cast<MCI_GENERIC_PARMS*>(parameters);
  switch (message) {
    case MCI_STATUS:
      return MediaStatus(device, flags, reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
    case MCI_PLAY:
      return MediaPlay(id, device, flags, reinterpret_cast<MCI_PLAY_PARMS*>(parameters));
    case MCI_PAUSE:
    case MCI_STOP: {
      // Pause and stop behave the same: the pending play is aborted and the player holds its
      // position.
      MediaSettleRun(id, device, MCI_NOTIFY_ABORTED);
      MCIERROR err = device.player->Pause();
      if (!err && (flags & MCI_NOTIFY) && generic)
        PostMessageW(reinterpret_cast<HWND>(generic->dwCallback), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL,
                     static_cast<LPARAM>(id));
      return err;
    }
    case MCI_CLOSE: {
      MediaSettleRun(id, device, MCI_NOTIFY_ABORTED);
      // Erasing destroys the player; the close's own notification follows.
      devices.open.erase(it);
      if ((flags & MCI_NOTIFY) && generic)
        PostMessageW(reinterpret_cast<HWND>(generic->dwCallback), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL,
                     static_cast<LPARAM>(id));
      return 0;
    }
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

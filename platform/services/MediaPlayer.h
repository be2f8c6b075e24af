// One open media device: a player of one file. GStreamer plays for real; the fake follows a script.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/Multimedia.h"

namespace zurerer::services {

class MediaPlayer {
 public:
  // Called at most once per Play, on any thread, when playback reached its end (true) or failed.
  using EndHandler = std::function<void(bool reachedEnd)>;

  virtual ~MediaPlayer() = default;
  // Prepares the file and waits until its length is known.
  virtual MCIERROR Open(const std::string& path) = 0;
  // Milliseconds.
  virtual DWORD Length() = 0;
  virtual DWORD Position() = 0;
  virtual MCIERROR Play(DWORD from, DWORD to, EndHandler onEnd) = 0;
  // Holds at the current position.
  virtual MCIERROR Pause() = 0;
};

std::unique_ptr<MediaPlayer> MakeGstMediaPlayer();
std::unique_ptr<MediaPlayer> MakeFakeMediaPlayer();

}  // namespace zurerer::services

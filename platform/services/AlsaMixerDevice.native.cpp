// The real mixer: ALSA's simple mixer element "Master" (playback volume) of card N. A watch thread
// waits on the mixer's descriptors and reports every change of the element.
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/services/MixerDevice.h"

namespace zurerer::services {
namespace {

// mutex_ serializes ALSA calls made by callers with those made by the watch thread. Open must
// succeed before any other member is used.
class AlsaMixerDevice final : public MixerDevice {
 public:
  // Writing to the eventfd wakes the watch thread's poll, and the join comes before the descriptor
  // and mixer are closed, so the thread has finished with them.
  ~AlsaMixerDevice() override {
    if (stopFd_ >= 0) {
      std::uint64_t one = 1;
      (void)!::write(stopFd_, &one, sizeof one);
    }
    if (watch_.joinable()) watch_.join();
    if (stopFd_ >= 0) ::close(stopFd_);
    if (mixer_) snd_mixer_close(mixer_);
  }

  bool Open(UINT index) {
    std::string card = "hw:" + std::to_string(index);
    char* name = nullptr;
    // The card's name is optional; without it name_ keeps u"Mixer". ALSA hands the string over to
    // be released with free.
    if (snd_card_get_name(static_cast<int>(index), &name) == 0 && name) {
      name_ = FromUtf8(name);
      free(name);
    }
    // On a failed step, mixer_ stays set and the destructor closes it.
    if (snd_mixer_open(&mixer_, 0) < 0) return false;
    if (snd_mixer_attach(mixer_, card.c_str()) < 0 || snd_mixer_selem_register(mixer_, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer_) < 0)
      return false;
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, "Master");
    master_ = snd_mixer_find_selem(mixer_, id);
    // An element without playback volume, or with an inverted range, is dropped. Open still
    // succeeds, and HasVolume then reports false.
    if (master_ && snd_mixer_selem_has_playback_volume(master_)) {
      snd_mixer_selem_get_playback_volume_range(master_, &min_, &max_);
      if (max_ < min_) master_ = nullptr;
    } else {
      master_ = nullptr;
    }
    return true;
  }

  std::u16string Name() override { return name_; }
  bool HasVolume() override { return master_ != nullptr; }
  // Volumes are offsets from min_. For a range of -20..80 the maximum is 100, and a raw 30 reads
  // as 50.
  DWORD VolumeMaximum() override { return master_ ? static_cast<DWORD>(max_ - min_) : 0; }

  bool GetVolume(DWORD* value) override {
    std::lock_guard<std::mutex> lock(mutex_);
    long v = 0;
    // Only the front-left channel is read, while SetVolume writes every channel.
    if (!master_ || snd_mixer_selem_get_playback_volume(master_, SND_MIXER_SCHN_FRONT_LEFT, &v) < 0) return false;
    *value = static_cast<DWORD>(v - min_);
    return true;
  }

  bool SetVolume(DWORD value) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return master_ && snd_mixer_selem_set_playback_volume_all(master_, min_ + static_cast<long>(value)) >= 0;
  }

  void Watch(std::function<void()> changed) override {
    // Only one watch thread ever starts; later calls are ignored.
    if (!master_ || watch_.joinable()) return;
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) return;
    watch_ = std::thread([this, changed = std::move(changed)] {
      for (;;) {
        std::vector<pollfd> fds;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          // The mixer's descriptors are fetched fresh on each pass, under the lock. The stop
          // eventfd is appended last, so fds.back() is always it.
          int n = snd_mixer_poll_descriptors_count(mixer_);
          fds.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
          if (n > 0) snd_mixer_poll_descriptors(mixer_, fds.data(), static_cast<unsigned>(n));
        }
        fds.push_back(pollfd{stopFd_, POLLIN, 0});
        // An interrupted poll loops again; any other poll error ends the thread.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        if (fds.back().revents) return;
        bool seen = false;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          // The callback runs after the lock is released. std::mutex is not recursive, so a
          // callback that calls GetVolume would otherwise deadlock.
          seen = snd_mixer_handle_events(mixer_) > 0;
        }
        if (seen) changed();
      }
    });
  }

 private:
  std::mutex mutex_;
  snd_mixer_t* mixer_ = nullptr;
  snd_mixer_elem_t* master_ = nullptr;
  long min_ = 0;
  long max_ = 0;
  std::u16string name_ = u"Mixer";
  std::thread watch_;
  int stopFd_ = -1;
};

}  // namespace

UINT AlsaMixerCount() {
  UINT count = 0;
  int card = -1;
  while (snd_card_next(&card) == 0 && card >= 0) ++count;
  return count;
}

std::unique_ptr<MixerDevice> OpenAlsaMixer(UINT index) {
  auto device = std::make_unique<AlsaMixerDevice>();
  // The index names the card "hw:<index>". A failed Open gives null.
  if (!device->Open(index)) return nullptr;
  return device;
}

}  // namespace zurerer::services

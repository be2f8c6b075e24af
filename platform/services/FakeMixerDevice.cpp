/*
 * Provides a single scripted mixer for tests. The script holds presence, the raw minimum, maximum
 * and current value, and the set of open devices, all under one recursive mutex. Devices report
 * volumes as offsets from the minimum. Every change made through SetVolume or SetFakeMixerVolume
 * runs the watch callback of each open device synchronously, while the lock is held.
 */
#include <mutex>
#include <set>

#include "platform/services/MixerDevice.h"
#include "platform/services/ServicesTesting.h"

namespace zurerer::services {
namespace {

class FakeMixerDevice;

struct FakeMixerScript {
  // The mutex is recursive so that watch callbacks, which run with it held, can call GetVolume or
  // the testing functions.
  std::recursive_mutex mutex;
  bool present = true;
  DWORD minimum = 0;
  DWORD maximum = 65535;
  DWORD value = 32768;
  std::set<FakeMixerDevice*> open;
};

FakeMixerScript& FakeMixer() {
  static FakeMixerScript script;
  return script;
}

class FakeMixerDevice final : public MixerDevice {
 public:
  FakeMixerDevice() {
    std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
    FakeMixer().open.insert(this);
  }
  ~FakeMixerDevice() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
    FakeMixer().open.erase(this);
  }
  std::u16string Name() override { return u"Fake Mixer"; }
  bool HasVolume() override { return true; }
  DWORD VolumeMaximum() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
    // For example, minimum 100 and maximum 600 give 500, and a stored value of 350 reads as 250.
    return FakeMixer().maximum - FakeMixer().minimum;
  }
  bool GetVolume(DWORD* value) override {
    std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
    *value = FakeMixer().value - FakeMixer().minimum;
    return true;
  }
  bool SetVolume(DWORD value) override {
    // The change goes through the testing setter, so every open device's watcher hears it,
    // including this device's.
    testing::SetFakeMixerVolume(value + FakeMixer().minimum);
    return true;
  }
  void Watch(std::function<void()> changed) override {
    std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
    // A later Watch call replaces the earlier callback.
    changed_ = std::move(changed);
  }
  void Changed() {
    if (changed_) changed_();
  }

 private:
  std::function<void()> changed_;
};

}  // namespace

UINT FakeMixerCount() {
  std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
  // A present mixer counts as exactly one device.
  return FakeMixer().present ? 1 : 0;
}

std::unique_ptr<MixerDevice> OpenFakeMixer(UINT index) {
  // Only index 0 opens, and only while the mixer is present.
  if (index >= FakeMixerCount()) return nullptr;
  return std::make_unique<FakeMixerDevice>();
}

namespace testing {

void SetFakeMixer(bool present, DWORD minimum, DWORD maximum, DWORD value) {
  std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
  FakeMixer().present = present;
  FakeMixer().minimum = minimum;
  FakeMixer().maximum = maximum;
  // Changing the script this way notifies no watcher, unlike SetFakeMixerVolume.
  FakeMixer().value = value;
}

void SetFakeMixerVolume(DWORD value) {
  std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
  FakeMixer().value = value;
  for (FakeMixerDevice* device : FakeMixer().open) device->Changed();
}

DWORD FakeMixerVolume() {
  std::lock_guard<std::recursive_mutex> lock(FakeMixer().mutex);
  return FakeMixer().value;
}

}  // namespace testing
}  // namespace zurerer::services

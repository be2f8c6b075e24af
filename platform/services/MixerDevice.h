// One sound card's mixer as the mixer functions see it: a name and its speaker volume, whose range
// starts at 0. ALSA serves it for real; the fake follows a script.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

namespace zurerer::services {

class MixerDevice {
 public:
  virtual ~MixerDevice() = default;
  virtual std::u16string Name() = 0;
  virtual bool HasVolume() = 0;
  virtual DWORD VolumeMaximum() = 0;
  virtual bool GetVolume(DWORD* value) = 0;
  virtual bool SetVolume(DWORD value) = 0;
  // From now until the device goes, `changed` is called (on any thread) after every change of the
  // volume, whoever made it.
  virtual void Watch(std::function<void()> changed) = 0;
};

UINT AlsaMixerCount();
std::unique_ptr<MixerDevice> OpenAlsaMixer(UINT index);
UINT FakeMixerCount();
std::unique_ptr<MixerDevice> OpenFakeMixer(UINT index);

}  // namespace zurerer::services

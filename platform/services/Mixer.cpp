// The mixer functions over MixerDevice: one destination line (the speakers) with one volume control.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/services/MixerDevice.h"
#include "platform/services/Multimedia.h"
#include "platform/services/ServiceMode.h"
#include "platform/window/WinUser.h"

namespace zurerer::services {
namespace {

// Id of the only line, the speaker destination; callers must give it back wherever a line id is
// asked.
constexpr DWORD kMixerSpeakerLine = 0xFFFF0000;
// Id of the only control, the volume; it is also the LPARAM of change messages.
constexpr DWORD kMixerVolumeControl = 1;
constexpr DWORD kMixerControlUniform = 0x00000001;

// One open handle: the device index and the device it owns, which is destroyed with the table
// entry.
struct OpenMixer {
  UINT device = 0;
  std::unique_ptr<MixerDevice> mixer;
};

// Mixers are driver instances: their handles share the module kind.
HandleTable<OpenMixer>& MixerTable() {
  static HandleTable<OpenMixer> table(HandleKind::Module);
  return table;
}

// Fake or ALSA devices are chosen by service mode, here and in MixerOpenDevice.
UINT MixerCount() { return FakeServices() ? FakeMixerCount() : AlsaMixerCount(); }

std::unique_ptr<MixerDevice> MixerOpenDevice(UINT index) {
  return FakeServices() ? OpenFakeMixer(index) : OpenAlsaMixer(index);
}

MixerDevice* MixerFromObject(HMIXEROBJ object, DWORD flags) {
  // Only the handle form of the object is accepted, so a mixer id passed as an object fails as an
  // invalid handle.
  if ((flags & MIXER_OBJECTF_HMIXER) != MIXER_OBJECTF_HMIXER) return nullptr;
  OpenMixer* open = MixerTable().Get(object);
  return open ? open->mixer.get() : nullptr;
}

void MixerCopyName(WCHAR* dst, std::size_t size, const std::u16string& text) {
  // Truncates to size - 1 characters and always terminates: a 40-character name in a 32-character
  // field keeps 31. size must be at least 1.
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(dst, text.data(), n * sizeof(WCHAR));
  dst[n] = 0;
}

MMRESULT MixerCheckDetails(const MIXERCONTROLDETAILS* details) {
  // Checks the pointers, that there is at least one channel, and that each element can hold an
  // unsigned value. The control must be the volume one.
  if (!details || !details->paDetails || details->cChannels == 0 ||
      details->cbDetails < sizeof(MIXERCONTROLDETAILS_UNSIGNED))
    return MMSYSERR_INVALPARAM;
  if (details->dwControlID != kMixerVolumeControl) return MIXERR_INVALCONTROL;
  return MMSYSERR_NOERROR;
}

}  // namespace
}  // namespace zurerer::services

UINT mixerGetNumDevs() { return zurerer::services::MixerCount(); }

MMRESULT mixerGetDevCapsW(UINT_PTR mixerId, MIXERCAPSW* caps, UINT capsSize) {
  using namespace zurerer::services;
  if (!caps) return MMSYSERR_INVALPARAM;
  std::u16string name;
  // Accepts an open handle or a device index. For an index, a device is opened only to read its
  // name and is closed on return.
  if (zurerer::services::OpenMixer* open = MixerTable().Get(reinterpret_cast<void*>(mixerId))) {
    name = open->mixer->Name();
  } else if (mixerId < MixerCount()) {
    std::unique_ptr<MixerDevice> device = MixerOpenDevice(static_cast<UINT>(mixerId));
    if (!device) return MMSYSERR_NODRIVER;
    name = device->Name();
  } else {
    return MMSYSERR_BADDEVICEID;
  }
  MIXERCAPSW full{};
  MixerCopyName(full.szPname, 32, name);
  full.cDestinations = 1;
  // Copies at most capsSize bytes, so a caller with a shorter structure gets its prefix.
  std::memcpy(caps, &full, std::min<std::size_t>(capsSize, sizeof full));
  return MMSYSERR_NOERROR;
}

MMRESULT mixerOpen(LPHMIXER mixer, UINT mixerId, DWORD_PTR callback, DWORD_PTR, DWORD flags) {
  using namespace zurerer::services;
  if (!mixer) return MMSYSERR_INVALPARAM;
  *mixer = nullptr;
  // Only the callback kind bits decide; anything other than no callback or a window is refused.
  DWORD kind = flags & 0x00070000;
  if (kind != CALLBACK_NULL && kind != CALLBACK_WINDOW) return MMSYSERR_INVALFLAG;
  HWND window = reinterpret_cast<HWND>(callback);
  if (kind == CALLBACK_WINDOW && !IsWindow(window)) return MMSYSERR_INVALPARAM;
  if (mixerId >= MixerCount()) return MMSYSERR_BADDEVICEID;
  auto open = std::make_unique<zurerer::services::OpenMixer>();
  open->device = mixerId;
  open->mixer = MixerOpenDevice(mixerId);
  if (!open->mixer) return MMSYSERR_NODRIVER;
  MixerDevice* device = open->mixer.get();
  // The handle is made before the watch is set up so that the watch can post it with each volume
  // change.
  HMIXER handle = static_cast<HMIXER>(MixerTable().Add(std::move(open)));
  if (kind == CALLBACK_WINDOW) {
    device->Watch([window, handle] {
      PostMessageW(window, MM_MIXM_CONTROL_CHANGE, reinterpret_cast<WPARAM>(handle), kMixerVolumeControl);
    });
  }
  *mixer = handle;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) {
  using namespace zurerer::services;
  // The device (and its watch) goes before the handle is refused to anyone else.
  return MixerTable().Remove(mixer) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT mixerGetLineInfoW(HMIXEROBJ object, MIXERLINEW* line, DWORD flags) {
  using namespace zurerer::services;
  MixerDevice* device = MixerFromObject(object, flags);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (!line) return MMSYSERR_INVALPARAM;
  switch (flags & MIXER_GETLINEINFOF_QUERYMASK) {
    case MIXER_GETLINEINFOF_DESTINATION:
      if (line->dwDestination != 0) return MIXERR_INVALLINE;
      break;
    case MIXER_GETLINEINFOF_LINEID:
      if (line->dwLineID != kMixerSpeakerLine) return MIXERR_INVALLINE;
      break;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
      if (line->dwComponentType != MIXERLINE_COMPONENTTYPE_DST_SPEAKERS) return MIXERR_INVALLINE;
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  DWORD cb = line->cbStruct;
  DWORD_PTR user = line->dwUser;
  *line = MIXERLINEW{};
  line->cbStruct = cb;
  line->dwUser = user;
  line->dwLineID = kMixerSpeakerLine;
  line->fdwLine = MIXERLINE_LINEF_ACTIVE;
  line->dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  line->cChannels = 1;
  // A device without volume reports a line with no controls.
  line->cControls = device->HasVolume() ? 1 : 0;
  MixerCopyName(line->szShortName, 16, u"Master");
  MixerCopyName(line->szName, 64, u"Master");
  MixerCopyName(line->Target.szPname, 32, device->Name());
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControlsW(HMIXEROBJ object, MIXERLINECONTROLSW* controls, DWORD flags) {
  using namespace zurerer::services;
  MixerDevice* device = MixerFromObject(object, flags);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (!controls || !controls->pamxctrl || controls->cbmxctrl < sizeof(MIXERCONTROLW)) return MMSYSERR_INVALPARAM;
  switch (flags & MIXER_GETLINECONTROLSF_QUERYMASK) {
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
    case MIXER_GETLINECONTROLSF_ALL:
      if (controls->dwLineID != kMixerSpeakerLine) return MIXERR_INVALLINE;
      // Both forms return the single volume control; when asking by type, any other type is
      // refused.
      if ((flags & MIXER_GETLINECONTROLSF_QUERYMASK) == MIXER_GETLINECONTROLSF_ONEBYTYPE &&
          controls->dwControlType != MIXERCONTROL_CONTROLTYPE_VOLUME)
        return MIXERR_INVALCONTROL;
      break;
    case MIXER_GETLINECONTROLSF_ONEBYID:
      if (controls->dwControlID != kMixerVolumeControl) return MIXERR_INVALCONTROL;
      // When asking by id, the line is filled in for the caller.
      controls->dwLineID = kMixerSpeakerLine;
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  // Checked after the query, so a malformed query still reports its own error.
  if (!device->HasVolume()) return MIXERR_INVALCONTROL;
  // Only the first element of the caller's array is written.
  MIXERCONTROLW& control = *controls->pamxctrl;
  control = MIXERCONTROLW{};
  control.cbStruct = sizeof(MIXERCONTROLW);
  control.dwControlID = kMixerVolumeControl;
  control.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  control.fdwControl = kMixerControlUniform;
  MixerCopyName(control.szShortName, 16, u"Volume");
  MixerCopyName(control.szName, 64, u"Master Volume");
  control.Bounds.dwMinimum = 0;
  control.Bounds.dwMaximum = device->VolumeMaximum();
  // Every integer volume is a step: a maximum of 100 gives a range of 0 to 100 in 100 steps.
  control.Metrics.cSteps = device->VolumeMaximum();
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetControlDetailsW(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags) {
  using namespace zurerer::services;
  MixerDevice* device = MixerFromObject(object, flags);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (MMRESULT err = MixerCheckDetails(details)) return err;
  DWORD value = 0;
  if (!device->GetVolume(&value)) return MMSYSERR_ERROR;
  auto* bytes = static_cast<BYTE*>(details->paDetails);
  // The same value goes to every channel at a stride of cbDetails: two channels of 4 bytes fill
  // bytes 0 and 4.
  for (DWORD channel = 0; channel < details->cChannels; ++channel)
    std::memcpy(bytes + channel * details->cbDetails, &value, sizeof value);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerSetControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags) {
  using namespace zurerer::services;
  MixerDevice* device = MixerFromObject(object, flags);
  if (!device) return MMSYSERR_INVALHANDLE;
  if (MMRESULT err = MixerCheckDetails(details)) return err;
  DWORD value = 0;
  // Only the first channel's value is read; a value above the maximum is refused, not clamped.
  std::memcpy(&value, details->paDetails, sizeof value);
  if (value > device->VolumeMaximum()) return MIXERR_INVALVALUE;
  return device->SetVolume(value) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

// Virtual keys from X key symbols.
#pragma once

namespace zurerer::window {

// The virtual key of a key whose unshifted symbol in the active layout is baseKeysym; letters and
// digits follow the layout (the key labelled Z is 'Z' on any layout). Keys whose symbol says
// nothing (punctuation of another layout) fall back to the key's position on a US keyboard,
// given as an evdev key code. 0 when the key has no virtual key.
int VirtualKeyFor(unsigned long baseKeysym, unsigned keycode);

// Whether a key with this unshifted symbol is AltGr: the third-level shift (or the older mode
// switch) of the layouts that have one.
bool IsAltGrKeysym(unsigned long baseKeysym);

}  // namespace zurerer::window

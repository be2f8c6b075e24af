// Accelerator tables: loaded from RT_ACCELERATOR resources or made from an array. Translating
// keys with them (TranslateAcceleratorW) belongs to the window system, which reads a table with
// CopyAcceleratorTableW.
#pragma once

#include "platform/base/WinTypes.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

// The table of the resource. Loading the same resource again gives the same handle while it lives.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
// With `entries` NULL, the number of entries; otherwise copies at most `count` and returns how many.
int CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);

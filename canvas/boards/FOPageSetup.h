// The page-setup record a board keeps: its printer's mode and names blocks (movable global memory,
// owned), the units flags, the paper size, the minimum margins and the margins. Also the few facts of
// the printer mode block that the board reads and writes, and the standard paper sizes.
#pragma once

#include "platform/base/WinTypes.h"

struct FOPageSetup {
  HGLOBAL hDevMode = nullptr;
  HGLOBAL hDevNames = nullptr;
  DWORD Flags = 0;
  POINT ptPaperSize{0, 0};
  RECT rtMinMargin{0, 0, 0, 0};
  RECT rtMargin{0, 0, 0, 0};
  LPARAM lCustData = 0;
};

// Page-setup flags.
enum : DWORD {
  PSD_MINMARGINS = 0x00000001,
  PSD_MARGINS = 0x00000002,
  PSD_INTHOUSANDTHSOFINCHES = 0x00000004,
  PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008,
};

// Byte offsets in a printer mode block (the wide layout), and its field bits.
enum : UINT {
  FO_DEVMODE_SIZE_OFFSET = 68,
  FO_DEVMODE_EXTRA_OFFSET = 70,
  FO_DEVMODE_FIELDS_OFFSET = 72,
  FO_DEVMODE_ORIENTATION_OFFSET = 76,
  FO_DEVMODE_PAPERSIZE_OFFSET = 78,
  FO_DEVMODE_PAPERLENGTH_OFFSET = 80,
  FO_DEVMODE_PAPERWIDTH_OFFSET = 82,
  // A loaded mode block keeps this much of the stored mode, then the driver's extra bytes.
  FO_DEVMODE_BASE_SIZE = 212,
};
enum : DWORD { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8 };

// Names blocks larger than this come only from damaged files.
constexpr DWORD kFOMaxDevNamesSize = 64 * 1024;

// The portrait size of a standard paper number 1-41 in the unit its standard states it in (4:
// thousandths of an inch, 8: hundredths of a millimetre). FALSE for other numbers.
BOOL FOStandardPaperSize(int paper, DWORD& unit, SIZE& size);

// Unit, paper size from a mode block: from its paper length and width when both are set, else from
// its paper number and orientation. FALSE without a usable block.
BOOL FOGetPaperSizeFromDevMode(HGLOBAL devMode, DWORD& unit, SIZE& size);

// A byte copy of a global block; NULL for NULL or a block that cannot be locked.
HGLOBAL FOCopyGlobalHandle(HGLOBAL block);

/*
 * Derives paper units and sizes from a fixed table of standard paper numbers or from a printer
 * mode block, and makes byte copies of global memory blocks.
 */
#include "canvas/boards/FOPageSetup.h"

#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

namespace {

// unit holds the page-setup unit flag value: 4 is thousandths of an inch and 8 is hundredths of a
// millimetre.
struct PageSetupPaper {
  DWORD unit;
  LONG width;
  LONG height;
};

// Paper numbers 1-41 in order: inch sizes in thousandths of an inch, metric ones in hundredths of a mm.
constexpr PageSetupPaper kPageSetupPapers[] = {
    {4, 8500, 11000},  {4, 8500, 11000},  {4, 11000, 17000}, {4, 17000, 11000}, {4, 8500, 14000},
    {4, 5500, 8500},   {4, 7250, 10500},  {8, 29700, 42000}, {8, 21000, 29700}, {8, 21000, 29700},
    {8, 14800, 21000}, {8, 25000, 35400}, {8, 18200, 25700}, {4, 8500, 13000},  {8, 21500, 27500},
    {4, 10000, 14000}, {4, 11000, 17000}, {4, 8500, 11000},  {4, 3875, 8875},   {4, 4125, 9500},
    {4, 4500, 10375},  {4, 4750, 11000},  {4, 5000, 11500},  {4, 17000, 22000}, {4, 22000, 34000},
    {4, 34000, 44000}, {8, 11000, 22000}, {8, 16200, 22900}, {8, 32400, 45800}, {8, 22900, 32400},
    {8, 11400, 16200}, {8, 11400, 22900}, {8, 25000, 35300}, {8, 17600, 25000}, {8, 17600, 12500},
    {8, 11000, 23000}, {4, 3875, 7500},   {4, 3625, 6500},   {4, 14875, 11000}, {4, 8500, 12000},
    {4, 8500, 13000},
};
// The lookup indexes the table by paper minus 1, so the entry count has to match the range it
// accepts.
static_assert(sizeof(kPageSetupPapers) / sizeof(kPageSetupPapers[0]) == 41, "paper numbers 1-41");

}  // namespace

BOOL FOStandardPaperSize(int paper, DWORD& unit, SIZE& size) {
  // Out of range, unit and size are left untouched.
  if (paper < 1 || paper > 41) return FALSE;
  const PageSetupPaper& p = kPageSetupPapers[paper - 1];
  unit = p.unit;
  size = SIZE{p.width, p.height};
  return TRUE;
}

BOOL FOGetPaperSizeFromDevMode(HGLOBAL devMode, DWORD& unit, SIZE& size) {
  // The block must reach the end of the two-byte paper width field, the last field read, so it
  // needs at least 84 bytes.
  if (devMode == nullptr || GlobalSize(devMode) < FO_DEVMODE_PAPERWIDTH_OFFSET + 2) return FALSE;
  const BYTE* mode = static_cast<const BYTE*>(GlobalLock(devMode));
  if (mode == nullptr) return FALSE;
  // The fields are read as little-endian values at fixed offsets, independent of how the structure
  // is laid out in memory.
  const DWORD fields = zurerer::ReadLe32(mode + FO_DEVMODE_FIELDS_OFFSET);
  const short orientation = static_cast<short>(zurerer::ReadLe16(mode + FO_DEVMODE_ORIENTATION_OFFSET));
  const short paper = static_cast<short>(zurerer::ReadLe16(mode + FO_DEVMODE_PAPERSIZE_OFFSET));
  const short length = static_cast<short>(zurerer::ReadLe16(mode + FO_DEVMODE_PAPERLENGTH_OFFSET));
  const short width = static_cast<short>(zurerer::ReadLe16(mode + FO_DEVMODE_PAPERWIDTH_OFFSET));
  // The block is unlocked as soon as the five fields are copied, before any return.
  GlobalUnlock(devMode);

  // Explicit length and width are in tenths of a millimetre, so multiplying by ten gives
  // hundredths; for example, width 2100 becomes 21000.
  if ((fields & DM_PAPERLENGTH) && (fields & DM_PAPERWIDTH)) {
    unit = PSD_INHUNDREDTHSOFMILLIMETERS;
    size = SIZE{width * 10, length * 10};
    return TRUE;
  }
  if (!(fields & DM_PAPERSIZE)) return FALSE;
  // If the paper number is outside 1 to 41, FOStandardPaperSize leaves this default of 8500 by
  // 11000 in thousandths of an inch in place.
  SIZE portrait{8500, 11000};
  unit = PSD_INTHOUSANDTHSOFINCHES;
  FOStandardPaperSize(paper, unit, portrait);
  // Orientation 1 is portrait and 2 is landscape, which swaps the two sides; for example, 8500 by
  // 11000 becomes 11000 by 8500.
  if (orientation == 1) size = portrait;
  else if (orientation == 2) size = SIZE{portrait.cy, portrait.cx};
  else return FALSE;
  return TRUE;
}

HGLOBAL FOCopyGlobalHandle(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  const SIZE_T size = GlobalSize(block);
  const void* source = GlobalLock(block);
  // On lock failure nothing is allocated.
  if (source == nullptr) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (copy != nullptr) {
    void* target = GlobalLock(copy);
    if (target != nullptr) {
      // A zero-size block gives an empty copy without calling memcpy.
      if (size != 0) std::memcpy(target, source, size);
      GlobalUnlock(copy);
    } else {
      // A copy that cannot be locked is freed, so the caller receives NULL rather than an unfilled
      // block.
      GlobalFree(copy);
      copy = nullptr;
    }
  }
  // The source is unlocked on every path after it was locked successfully.
  GlobalUnlock(block);
  return copy;
}
